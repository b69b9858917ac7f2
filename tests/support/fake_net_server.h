// A network endpoint in memory for scenario tests: clients connect, send and
// leave when the test says; what the program answers is kept per client.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/net_server.h"

namespace qd::test {

class FakeNetServer : public NetServer {
 public:
  // --- test controls
  int Connect();
  void ClientSends(int client, std::string bytes);
  void ClientLeaves(int client);
  // Everything the program sent the client; taken, so the next call starts afresh.
  std::string TakeReceived(int client);
  bool Connected(int client) const { return connected_.count(client) > 0; }
  std::string endpoint;  // the last one listened on

  // --- NetServer
  bool Listen(const std::string& e) override;
  void Close() override;
  bool IsListening() const override { return listening_; }
  std::string LastError() const override { return ""; }
  void Service() override {}
  std::optional<NetEvent> TakeEvent() override;
  void Send(int client, std::string_view bytes) override;
  void Disconnect(int client) override { connected_.erase(client); }
  std::vector<int> PollFds() const override { return {}; }

 private:
  bool listening_ = false;
  int next_ = 1;
  std::map<int, bool> connected_;
  std::map<int, std::string> received_;
  std::deque<NetEvent> events_;
};

}  // namespace qd::test
