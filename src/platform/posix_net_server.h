// NetServer on plain POSIX sockets: a non-blocking listener and up to
// kMaxNetClients clients, each with bounded input and output buffers, so a
// flood, an endless line or a client that stops reading costs a little memory
// at most and never blocks the program.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/net_server.h"

namespace qd {

constexpr int kMaxNetClients = 8;
// A client whose unsent answers grow beyond this is not reading: it is dropped.
constexpr std::size_t kMaxNetOutput = 64 * 1024;
// Bytes taken from one client per service, so one cannot starve the others.
constexpr std::size_t kNetReadChunk = 4096;

class PosixNetServer : public NetServer {
 public:
  PosixNetServer() = default;
  ~PosixNetServer() override;
  PosixNetServer(const PosixNetServer&) = delete;
  PosixNetServer& operator=(const PosixNetServer&) = delete;

  bool Listen(const std::string& endpoint) override;
  void Close() override;
  bool IsListening() const override { return listener_ >= 0; }
  std::string LastError() const override { return lastError_; }
  void Service() override;
  std::optional<NetEvent> TakeEvent() override;
  void Send(int client, std::string_view bytes) override;
  void Disconnect(int client) override;
  std::vector<int> PollFds() const override;

 private:
  void Accept();
  void Read(int client);
  void Write(int client);
  void Drop(int client);

  int listener_ = -1;
  std::string lastError_;
  std::map<int, std::string> clients_;  // descriptor -> unsent output
  std::deque<NetEvent> events_;
};

}  // namespace qd
