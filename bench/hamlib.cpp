// Station software's view of the panel, measured with Hamlib's own tools
// against the real panel (offscreen) and qd6250-sim: how long `rigctl -m 2014`
// (TS-2000) takes to open over the virtual CAT port, one frequency query
// round trip there ("FA;", what its `f` sends), a whole `rigctl l STRENGTH`
// run and the "SM0;" round trip, and one `f` round trip on the network rig
// port beside the same on `rigctld -m 1` (Hamlib's dummy rig).
// Goals: open under 2 s, `l STRENGTH` under 200 ms, `f` under 100 ms.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_start.h"

namespace {

using namespace qd::blackbox;

constexpr int kRounds = 20;

// Seconds a shell command line took, or -1 when it failed.
double TimeCommand(const std::string& command) {
  const SteadyClock::time_point start = SteadyClock::now();
  const int status = std::system(("timeout 30 " + command + " </dev/null >/dev/null 2>&1").c_str());
  return status == 0 ? Since(start) : -1;
}

// Writes `query` to `fd` and reads until `end` arrives; seconds, or -1.
double RoundTrip(int fd, const std::string& query, char end) {
  const SteadyClock::time_point start = SteadyClock::now();
  if (::write(fd, query.data(), query.size()) != static_cast<ssize_t>(query.size())) return -1;
  std::string got;
  while (got.find(end) == std::string::npos) {
    if (Since(start) > 5) return -1;
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 100);
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) got.append(buffer, static_cast<size_t>(n));
  }
  return Since(start);
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Median of kRounds round trips of `query`, or -1 when one failed.
double MedianRoundTrip(int fd, const std::string& query, char end) {
  std::vector<double> times;
  for (int i = 0; i < kRounds; ++i) {
    const double t = RoundTrip(fd, query, end);
    if (t < 0) return -1;
    times.push_back(t);
  }
  return Median(times);
}

int ConnectLocal(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

double NetworkF(int port) {
  int fd = -1;
  WaitUntil([&] { return (fd = ConnectLocal(port)) >= 0; }, 10);
  if (fd < 0) return -1;
  const double t = MedianRoundTrip(fd, "f\n", '\n');
  ::close(fd);
  return t;
}

void Print(const char* what, double seconds, double goal) {
  if (seconds < 0) {
    std::printf("%-44s failed\n", what);
    return;
  }
  std::printf("%-44s %8.2f ms%s\n", what, seconds * 1000,
              goal > 0 ? (seconds < goal ? "  (goal met)" : "  (over goal)") : "");
}

}  // namespace

int main(int, char** argv) {
  const fs::path bin = BenchBinDir(argv[0]);
  if (bin.empty()) return 2;
  if (std::system("rigctl --version >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "%s: rigctl and rigctld (libhamlib-utils) are needed\n", argv[0]);
    return 2;
  }
  WorkDir work("bench_hamlib");
  if (!work.ok()) return 2;
  Child sim;
  if (!StartSimulator(sim, bin, work)) return 1;
  const std::string link = (work.Path() / "cat").string();
  const int panelPort = 45320 + static_cast<int>(::getpid() % 500);
  const int dummyPort = panelPort + 1;
  Child panel(bin / "qd6250", {"--cat-pty", link, "--rigctld", std::to_string(panelPort)},
              work.Path());
  const std::string ts2000 = "rigctl -m 2014 -s 4800 -r " + link;
  // Ready once the radio has reported and a query is answered.
  if (!WaitUntil([&] { return TimeCommand(ts2000 + " f") >= 0; }, 60)) {
    std::fprintf(stderr, "the panel did not answer rigctl within 60 s\n");
    return 1;
  }
  Child dummy("/usr/bin/rigctld", {"-m", "1", "-T", "127.0.0.1", "-t", std::to_string(dummyPort)},
              work.Path());

  std::vector<double> opens;
  for (int i = 0; i < 5; ++i) opens.push_back(TimeCommand(ts2000));
  Print("rigctl -m 2014 open (median of 5)", Median(opens), 2.0);

  // A rig-control front end's level read: open, SM0;, close, with no retries.
  std::vector<double> strengths;
  for (int i = 0; i < 5; ++i) strengths.push_back(TimeCommand(ts2000 + " l STRENGTH"));
  Print("rigctl -m 2014 l STRENGTH (median of 5)", Median(strengths), 0.2);

  const int cat = ::open(link.c_str(), O_RDWR | O_NOCTTY);
  Print("TS-2000 FA; round trip (median of 20)", cat >= 0 ? MedianRoundTrip(cat, "FA;", ';') : -1,
        0.1);
  Print("TS-2000 SM0; round trip (median of 20)", cat >= 0 ? MedianRoundTrip(cat, "SM0;", ';') : -1,
        0.1);
  if (cat >= 0) ::close(cat);
  Print("network f round trip, panel (median of 20)", NetworkF(panelPort), 0.1);
  Print("network f round trip, rigctld -m 1", NetworkF(dummyPort), 0);
  return 0;
}
