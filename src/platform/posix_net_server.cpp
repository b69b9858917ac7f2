/*
 * Implements the network seam on non-blocking IPv4 sockets. Listen parses the endpoint and opens
 * the listener. Service accepts newcomers, then for each client flushes its queued output before
 * reading, and every arrival or loss is queued as a NetEvent for TakeEvent. Each client's map
 * entry holds its unsent output, which Send appends to and Write drains as far as the socket takes
 * it. Every connected client is closed through Drop, which queues its Closed event.
 */
#include "platform/posix_net_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace qd {

std::optional<NetEndpoint> ParseNetEndpoint(std::string_view text) {
  NetEndpoint e;
  const std::size_t colon = text.rfind(':');
  std::string_view portText = text;
  if (colon != std::string_view::npos) {
    if (colon == 0) return std::nullopt;
    e.address = std::string(text.substr(0, colon));
    portText = text.substr(colon + 1);
  }
  const auto [end, ec] =
      std::from_chars(portText.data(), portText.data() + portText.size(), e.port);
  if (ec != std::errc{} || end != portText.data() + portText.size() || e.port < 1 || e.port > 65535)
    return std::nullopt;
  // Rewritten before the check because inet_pton accepts only numeric dotted addresses.
  if (e.address == "localhost") e.address = "127.0.0.1";
  in_addr probe{};
  if (inet_pton(AF_INET, e.address.c_str(), &probe) != 1) return std::nullopt;
  return e;
}

PosixNetServer::~PosixNetServer() {
  Close();
}

bool PosixNetServer::Listen(const std::string& endpoint) {
  // A second Listen drops the old listener and all its clients first.
  Close();
  lastError_.clear();
  const std::optional<NetEndpoint> e = ParseNetEndpoint(endpoint);
  if (!e) {
    lastError_ = "not an [address:]port: " + endpoint;
    return false;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    lastError_ = std::strerror(errno);
    return false;
  }
  const int on = 1;
  // Lets a restarted program bind the port again while old connections still linger.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(e->port));
  inet_pton(AF_INET, e->address.c_str(), &addr.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
    lastError_ = endpoint + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  listener_ = fd;
  return true;
}

void PosixNetServer::Close() {
  while (!clients_.empty()) Drop(clients_.begin()->first);
  // Cleared after the drops, so the Closed events they queued are discarded too.
  events_.clear();
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

void PosixNetServer::Accept() {
  // Takes every pending connection until accept reports none left.
  while (listener_ >= 0) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;  // EAGAIN, or a client that left before we took it
    if (clients_.size() >= static_cast<std::size_t>(kMaxNetClients)) {
      ::close(fd);  // full: the newcomer is turned away
      continue;
    }
    const int on = 1;
    // Short answer lines go out at once instead of waiting to be coalesced.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Creates the client's entry with empty pending output.
    clients_[fd];
  }
}

void PosixNetServer::Read(int client) {
  char buffer[kNetReadChunk];
  const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
  if (n > 0) {
    events_.push_back({NetEvent::Kind::Data, client, std::string(buffer, static_cast<size_t>(n))});
  } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
    Drop(client);
  }
}

void PosixNetServer::Write(int client) {
  auto it = clients_.find(client);
  if (it == clients_.end()) return;
  std::string& out = it->second;
  while (!out.empty()) {
    const ssize_t n = ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
    if (n > 0) {
      out.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      // Output waits while the socket is full, but a backlog beyond kMaxNetOutput marks a client
      // that is not reading, and it is dropped.
      if (out.size() > kMaxNetOutput) Drop(client);
      return;
    } else {
      Drop(client);
      return;
    }
  }
}

void PosixNetServer::Drop(int client) {
  auto it = clients_.find(client);
  if (it == clients_.end()) return;
  ::close(client);
  clients_.erase(it);
  events_.push_back({NetEvent::Kind::Closed, client, {}});
}

void PosixNetServer::Service() {
  Accept();
  std::vector<int> fds;
  // Descriptors are copied first because Write or Read may Drop a client and erase it from the map
  // mid-loop.
  for (const auto& [fd, out] : clients_) fds.push_back(fd);
  for (int fd : fds) {
    Write(fd);
    // Read only when Write has not dropped the client.
    if (clients_.count(fd)) Read(fd);
  }
}

std::optional<NetEvent> PosixNetServer::TakeEvent() {
  if (events_.empty()) return std::nullopt;
  NetEvent e = std::move(events_.front());
  events_.pop_front();
  return e;
}

void PosixNetServer::Send(int client, std::string_view bytes) {
  auto it = clients_.find(client);
  if (it == clients_.end()) return;
  it->second.append(bytes);
  Write(client);
}

void PosixNetServer::Disconnect(int client) {
  Write(client);  // the last answer, as far as the socket takes it now
  Drop(client);
}

std::vector<int> PosixNetServer::PollFds() const {
  std::vector<int> fds;
  if (listener_ >= 0) fds.push_back(listener_);
  for (const auto& [fd, out] : clients_) fds.push_back(fd);
  return fds;
}

}  // namespace qd
