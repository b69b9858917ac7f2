// The network seam: a listening TCP endpoint with a few line-oriented clients,
// used without threads. The program takes what clients sent at its yields and
// writes answers back; nothing here waits. PosixNetServer implements it on
// plain sockets; the tests' FakeNetServer in memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

struct NetEvent {
  enum class Kind { Data, Closed };
  Kind kind = Kind::Data;
  int client = 0;     // stable while the client is connected
  std::string bytes;  // Data: what arrived
};

class NetServer {
 public:
  virtual ~NetServer() = default;

  // Listens on "[address:]port" (127.0.0.1 when no address is given). False
  // with LastError() set when the text or the socket refuses.
  virtual bool Listen(const std::string& endpoint) = 0;
  // Stops listening and drops every client.
  virtual void Close() = 0;
  virtual bool IsListening() const = 0;
  virtual std::string LastError() const = 0;

  // Accepts, reads and writes without waiting; queues what happened.
  virtual void Service() = 0;
  virtual std::optional<NetEvent> TakeEvent() = 0;
  // Queues bytes for a client; a client that does not read them is dropped.
  virtual void Send(int client, std::string_view bytes) = 0;
  virtual void Disconnect(int client) = 0;

  // Descriptors to wait on for input, or none.
  virtual std::vector<int> PollFds() const = 0;
};

// Splits "[address:]port" (a numeric IPv4 address or "localhost"); nothing
// for a text that is not one.
struct NetEndpoint {
  std::string address = "127.0.0.1";
  int port = 0;
};
std::optional<NetEndpoint> ParseNetEndpoint(std::string_view text);

}  // namespace qd
