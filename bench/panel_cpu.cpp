// How much CPU the real panel (offscreen) uses and how often it wakes while it
// idles in REMOTE against qd6250-sim: a sync every 2 s and nothing else to do.
// Measured over 60 s once REMOTE is reached, over all its threads: CPU time as
// the scheduler counts it, wake-ups as voluntary context switches. Printed for
// the whole minute and for each 10 s window (median and range): on a virtual
// machine a single slow wake-up (a cold host core) can take more than all the
// others together, and the windows show whether a figure is typical. Goals:
// under 0.2% of one core and under 10 wake-ups a second.
//
// Over the same windows, the same measure of a bare Qt window that makes only
// the display changes an idle panel must make (the sync caption shown and
// blanked, the answer in a text box, a new meter reading): the toolkit's floor
// on this machine at that moment, beside which the panel's figure is judged.
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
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

struct Idle {
  double cpuSeconds = 0;
  double wallSeconds = 0;
  long long wakeUps = 0;
  std::vector<double> windowPercents;  // sorted
};

// Running processes' use over the same kWindows windows, so both meet the
// same machine; empty when one ended.
std::optional<std::vector<Idle>> MeasureIdle(const std::vector<pid_t>& pids) {
  const auto readAll = [&] {
    std::vector<std::map<std::string, ThreadUse>> uses;
    for (pid_t pid : pids) uses.push_back(ThreadUses(pid));
    return uses;
  };
  std::vector<std::map<std::string, ThreadUse>> windowStart = readAll();
  const std::vector<std::map<std::string, ThreadUse>> idleStart = windowStart;
  const SteadyClock::time_point measured = SteadyClock::now();
  std::vector<Idle> idles(pids.size());
  for (int w = 0; w < kWindows; ++w) {
    const SteadyClock::time_point from = SteadyClock::now();
    ::usleep(static_cast<useconds_t>(kWindowSeconds * 1e6));
    std::vector<std::map<std::string, ThreadUse>> now = readAll();
    const double wall = Since(from);
    for (size_t i = 0; i < pids.size(); ++i) {
      const double cpu = static_cast<double>(UseBetween(windowStart[i], now[i]).cpuNs) / 1e9;
      idles[i].windowPercents.push_back(100 * cpu / wall);
    }
    windowStart = std::move(now);
  }
  for (size_t i = 0; i < pids.size(); ++i) {
    if (idleStart[i].empty() || !fs::exists("/proc/" + std::to_string(pids[i])))
      return std::nullopt;
    const ThreadUse use = UseBetween(idleStart[i], windowStart[i]);
    idles[i].cpuSeconds = static_cast<double>(use.cpuNs) / 1e9;
    idles[i].wakeUps = use.wakeUps;
    idles[i].wallSeconds = Since(measured);
    std::sort(idles[i].windowPercents.begin(), idles[i].windowPercents.end());
  }
  return idles;
}

void PrintIdle(const char* what, const Idle& idle) {
  const std::vector<double>& w = idle.windowPercents;
  std::printf("%s: %.3f s CPU in %.1f s = %.2f%% of one core\n", what, idle.cpuSeconds,
              idle.wallSeconds, 100 * idle.cpuSeconds / idle.wallSeconds);
  std::printf("  per %.0f s window: median %.2f%%, from %.2f%% to %.2f%%\n", kWindowSeconds,
              (w[kWindows / 2 - 1] + w[kWindows / 2]) / 2, w.front(), w.back());
  std::printf("  wake-ups: %lld = %.1f a second\n", idle.wakeUps,
              static_cast<double>(idle.wakeUps) / idle.wallSeconds);
}

// The bare window: what an idle REMOTE panel shows change, and nothing else.
int RunBareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* caption = new QLabel("U");
  caption->setAutoFillBackground(true);
  auto* answer = new QPlainTextEdit;
  answer->setReadOnly(true);
  auto* meter = new QProgressBar;
  for (QWidget* w : std::initializer_list<QWidget*>{caption, answer, meter}) column->addWidget(w);
  window.show();
  int tick = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const bool sync = ++tick % 2 == 0;
    caption->setText(sync ? "U" : "");
    if (!sync) return;
    answer->setPlainText(QString("U<J%1<").arg(8 + tick % 4));
    meter->setValue(8 + tick % 4);
  });
  timer.start(1000);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--bare-window") return RunBareWindow(argc, argv);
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
  Child bare(fs::read_symlink("/proc/self/exe"), {"--bare-window"}, work.Path());
  ::sleep(3);  // its start-up
  const std::optional<std::vector<Idle>> idle = MeasureIdle({panel.Pid(), bare.Pid()});
  if (startUpCpu < 0 || !idle) {
    std::fprintf(stderr, "the panel or the bare Qt window ended early\n");
    return 1;
  }
  std::printf("start-up to REMOTE: %.2f s CPU in %.1f s\n", startUpCpu, startUpWall);
  PrintIdle("idle in REMOTE", (*idle)[0]);
  PrintIdle("meanwhile a bare Qt window making the same display changes", (*idle)[1]);
  return 0;
}
