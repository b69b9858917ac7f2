/*
 * Holds connections, queued events and outgoing bytes in memory. The test's Connect, ClientSends
 * and ClientLeaves calls queue events that the program drains with TakeEvent in order. Send
 * collects the program's bytes per client until TakeReceived takes them.
 */
#include "support/fake_net_server.h"

namespace qd::test {

// Ids count up from next_ and are never reused, even after a client leaves.
int FakeNetServer::Connect() {
  connected_[next_] = true;
  return next_++;
}

void FakeNetServer::ClientSends(int client, std::string bytes) {
  events_.push_back({NetEvent::Kind::Data, client, std::move(bytes)});
}

void FakeNetServer::ClientLeaves(int client) {
  connected_.erase(client);
  events_.push_back({NetEvent::Kind::Closed, client, {}});
}

std::string FakeNetServer::TakeReceived(int client) {
  // The explicit clear leaves a known empty string after the move.
  std::string s = std::move(received_[client]);
  received_[client].clear();
  return s;
}

bool FakeNetServer::Listen(const std::string& e) {
  endpoint = e;
  listening_ = true;
  return true;
}

void FakeNetServer::Close() {
  listening_ = false;
  connected_.clear();
  events_.clear();
}

std::optional<NetEvent> FakeNetServer::TakeEvent() {
  if (events_.empty()) return std::nullopt;
  NetEvent e = std::move(events_.front());
  events_.pop_front();
  return e;
}

// Bytes for a client that left, was disconnected or was closed are dropped.
void FakeNetServer::Send(int client, std::string_view bytes) {
  if (connected_.count(client)) received_[client].append(bytes);
}

}  // namespace qd::test
