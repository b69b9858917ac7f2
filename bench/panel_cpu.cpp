// How much CPU the real panel (offscreen) uses and how often it wakes while it
// idles in REMOTE against qd6250-sim: a sync every 2 s and nothing else to do.
// Measured over 60 s once REMOTE is reached, over all its threads: CPU time as
// the scheduler counts it, wake-ups as voluntary context switches. Printed for
// the whole minute and for each 10 s window (median and range): on a virtual
// machine a single slow wake-up (a cold host core) can take more than all the
// others together, and the windows show whether a figure is typical. Goals:
// under 0.2% of one core and under 10 wake-ups a second.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_start.h"

namespace {

using namespace qd::blackbox;

constexpr int kWindows = 6;
constexpr double kWindowSeconds = 10;

// User plus system CPU seconds of a running process, or -1.
double CpuSeconds(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Fields from the state (3rd) on; utime and stime are the 14th and 15th.
  for (int i = 3; i < 14 && fields >> field; ++i) {
  }
  long long utime = 0, stime = 0;
  if (!(fields >> utime >> stime)) return -1;
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Per thread: time on a CPU from the scheduler's own nanosecond count (the
// clock-tick figures of /proc/<pid>/stat over- or under-charge a process
// that wakes briefly on timer ticks), and voluntary context switches (each
// one is a sleep that ended).
struct ThreadUse {
  long long cpuNs = 0;
  long long wakeUps = 0;
};

std::map<std::string, ThreadUse> ThreadUses(pid_t pid) {
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  std::map<std::string, ThreadUse> uses;
  for (const fs::directory_entry& task : fs::directory_iterator(tasks, ec)) {
    ThreadUse& use = uses[task.path().filename()];
    std::istringstream(ReadFile(task.path() / "schedstat")) >> use.cpuNs;
    std::istringstream status(ReadFile(task.path() / "status"));
    std::string line;
    while (std::getline(status, line))
      if (line.starts_with("voluntary_ctxt_switches:"))
        use.wakeUps = std::stoll(line.substr(line.find(':') + 1));
  }
  return uses;
}

// Use between two readings; a thread started meanwhile counts from zero.
ThreadUse UseBetween(const std::map<std::string, ThreadUse>& before,
                     const std::map<std::string, ThreadUse>& after) {
  ThreadUse total;
  for (const auto& [thread, use] : after) {
    auto it = before.find(thread);
    const ThreadUse from = it == before.end() ? ThreadUse{} : it->second;
    total.cpuNs += use.cpuNs - from.cpuNs;
    total.wakeUps += use.wakeUps - from.wakeUps;
  }
  return total;
}

}  // namespace

int main(int, char** argv) {
  const fs::path bin = BenchBinDir(argv[0]);
  if (bin.empty()) return 2;
  WorkDir work("panel_cpu");
  if (!work.ok()) return 2;
  Child sim;
  if (!StartSimulator(sim, bin, work)) return 1;
  const fs::path trace = work.Path() / "trace.txt";
  Child panel(bin / "qd6250", {"--trace", trace}, work.Path());
  const SteadyClock::time_point launched = SteadyClock::now();
  if (!WaitUntil([&] { return ReadFile(trace).find("RADIO TX G00") != std::string::npos; }, 60)) {
    std::fprintf(stderr, "the panel did not reach REMOTE within 60 s\n");
    return 1;
  }
  const double startUpCpu = CpuSeconds(panel.Pid());
  const double startUpWall = Since(launched);
  std::map<std::string, ThreadUse> windowStart = ThreadUses(panel.Pid());
  const std::map<std::string, ThreadUse> idleStart = windowStart;
  const SteadyClock::time_point measured = SteadyClock::now();
  std::vector<double> windowPercents;
  for (int w = 0; w < kWindows; ++w) {
    const SteadyClock::time_point from = SteadyClock::now();
    ::usleep(static_cast<useconds_t>(kWindowSeconds * 1e6));
    std::map<std::string, ThreadUse> now = ThreadUses(panel.Pid());
    const double cpu = static_cast<double>(UseBetween(windowStart, now).cpuNs) / 1e9;
    windowPercents.push_back(100 * cpu / Since(from));
    windowStart = std::move(now);
  }
  const ThreadUse idle = UseBetween(idleStart, windowStart);
  const double idleCpu = static_cast<double>(idle.cpuNs) / 1e9;
  const double idleWall = Since(measured);
  if (startUpCpu < 0 || idleStart.empty() || !fs::exists("/proc/" + std::to_string(panel.Pid()))) {
    std::fprintf(stderr, "the panel ended early\n");
    return 1;
  }
  std::sort(windowPercents.begin(), windowPercents.end());
  const double median = (windowPercents[kWindows / 2 - 1] + windowPercents[kWindows / 2]) / 2;
  std::printf("start-up to REMOTE: %.2f s CPU in %.1f s\n", startUpCpu, startUpWall);
  std::printf("idle in REMOTE:     %.3f s CPU in %.1f s = %.2f%% of one core\n", idleCpu, idleWall,
              100 * idleCpu / idleWall);
  std::printf("  per %.0f s window: median %.2f%%, from %.2f%% to %.2f%%\n", kWindowSeconds, median,
              windowPercents.front(), windowPercents.back());
  std::printf("idle wake-ups:      %lld in %.1f s = %.1f a second\n", idle.wakeUps, idleWall,
              static_cast<double>(idle.wakeUps) / idleWall);
  return 0;
}
