// How fast the panel follows the operator, in real time: the whole panel
// (start-up and main loop, real termios port, real clock, no windows) against
// tools/qd6250-sim in REMOTE with all hundred channels stored, driven by a
// scripted operator at the panel's yields. Prints:
//  - ten knob keys ("i", step 1 kHz) 100 ms apart: for each key, the time until
//    the digits show it (goal: within 50 ms), and the time from the last key
//    until the radio reports the final frequency (goal: within 1 s);
//  - Frequency Select's keystroke echo while its timer keeps the link (goal:
//    under 50 ms);
//  - Load of the hundred channels through the channel dialog (goal: under 35 s).
// Needs qd6250-sim beside this program (or in $QD6250_BIN_DIR).
//
//   bench_tuning_follow
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bench_start.h"
#include "bench_windowing.h"
#include "loop/startup.h"
#include "platform/errors.h"
#include "platform/port_paths.h"
#include "platform/posix_serial_port.h"
#include "platform/real_clock.h"
#include "program/program.h"

namespace {

namespace fs = std::filesystem;
using namespace qd::bench;
using qd::blackbox::Child;
using qd::blackbox::WorkDir;

constexpr int kKeys = 10;
constexpr double kKeySpacing = 0.1;
constexpr int kTypedKeys = 20;
constexpr double kTypeSpacing = 0.15;
constexpr double kGiveUpSeconds = 180;
constexpr double kOperatorLookSeconds = 0.005;

std::string Shown(const qd::frmQD6250& f) {
  std::string digits;
  for (const qd::Button& b : f.cmdF) digits += b.caption;
  return digits;
}

qd::Action Act(const std::string& form, const std::string& control, const std::string& event) {
  qd::Action a;
  a.form = form;
  a.control = control;
  a.event = event;
  return a;
}

// The operator: a list of steps, each run at a yield once its condition holds;
// a step may post actions and measure. The yield sleeps as the panel's does,
// but looks at the script every 5 ms, as a hand that acts on time would.
class ScriptedOperator : public NoWindows {
 public:
  struct Step {
    std::function<bool()> ready;  // when the step may run
    std::function<void()> run;    // posts and notes
  };

  std::vector<Step> steps;
  std::function<void()> everyPump;  // measurements at each yield
  qd::ActionQueue* queue = nullptr;
  Clock::time_point start = Clock::now();

  void Pump(qd::ActionQueue& q, double maxWaitSeconds, std::span<const int> wakeFds) override {
    queue = &q;
    if (Since(start) > kGiveUpSeconds) throw BenchDone{};
    if (everyPump) everyPump();
    while (next_ < steps.size() && steps[next_].ready()) steps[next_++].run();
    if (next_ == steps.size()) throw BenchDone{};
    if (!q.Empty() || maxWaitSeconds <= 0) return;
    const double wait = std::min(maxWaitSeconds, kOperatorLookSeconds);
    std::vector<pollfd> fds;
    for (int fd : wakeFds) fds.push_back({fd, POLLIN, 0});
    ::poll(fds.data(), fds.size(), static_cast<int>(wait * 1000 + 0.999));
  }
  void Repaint() override {
    if (everyPump) everyPump();
  }

 private:
  std::size_t next_ = 0;
};

void PrintTimes(const char* what, std::vector<double> ms, double goal) {
  if (ms.empty()) {
    std::printf("%s: nothing measured\n", what);
    return;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%s ms: median %.2f  worst %.2f  (%zu, goal %.0f)\n", what, ms[ms.size() / 2],
              ms.back(), ms.size(), goal);
}

}  // namespace

int main() {
  const fs::path bin = qd::blackbox::BenchBinDir("bench_tuning_follow");
  if (bin.empty()) return 1;
  WorkDir work("tuning_follow");
  if (!work.ok()) return 1;
  work.WritePortSetup();
  std::vector<std::string> simArgs{"--port-dir", work.Ports(), "--port", "1", "--firmware", "3"};
  for (int n = 0; n < 100; ++n) {
    char channel[32];
    std::snprintf(channel, sizeof channel, "%02d,%07d,%d", n, 700000 + 1000 * n, 1 + n % 4);
    simArgs.push_back("--channel");
    simArgs.push_back(channel);
  }
  Child sim(bin / "qd6250-sim", simArgs, work.Path());
  if (!qd::blackbox::WaitUntil([&] { return fs::is_symlink(work.Ports() / "COM1"); }, 10)) {
    std::fprintf(stderr, "bench_tuning_follow: qd6250-sim did not publish its port\n");
    return 1;
  }
  fs::current_path(work.Path());

  qd::RealClock clock;
  qd::PosixSerialPort radio;
  qd::PosixSerialPort cat;
  clock.AttachPort(&radio, qd::RealClock::Wakes::kWhenAwaited);
  clock.AttachPort(&cat);
  ScriptedOperator op;
  qd::Program p(clock, op, radio, cat);
  p.portPresent = qd::ProbePort;

  // Knob keys: when each was posted, when the digits showed it.
  std::string before;
  std::vector<double> keyAt(kKeys, -1);
  std::vector<double> keyShownMs;
  double lastKeyAt = -1;
  double radioFinalMs = -1;
  auto expectedAfter = [&](int keys) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%07d", std::stoi(before) + 100 * keys);
    return std::string(digits);
  };
  // Frequency Select: when each keystroke was posted and first seen applied.
  std::vector<double> typedAt;
  std::vector<double> echoMs;
  double loadStart = -1;
  double loadSeconds = -1;
  std::size_t loaded = 0;

  op.everyPump = [&] {
    const double now = Since(op.start);
    for (int k = 0; k < kKeys; ++k)
      if (keyAt[k] >= 0 && static_cast<int>(keyShownMs.size()) == k &&
          Shown(p.main) == expectedAfter(k + 1))
        keyShownMs.push_back((now - keyAt[k]) * 1000);
    if (lastKeyAt >= 0 && radioFinalMs < 0 &&
        p.status.Text(qd::vocab::Item::Freq) == "F" + expectedAfter(kKeys))
      radioFinalMs = (now - lastKeyAt) * 1000;
    const std::size_t echoed = p.bandSelect.txtInfo[2].text.size();
    if (p.bandSelect.loaded && echoed > echoMs.size() && echoed <= typedAt.size())
      echoMs.push_back((now - typedAt[echoed - 1]) * 1000);
    if (loadStart >= 0 && loadSeconds < 0 &&
        p.channelSetup.lblProgress.caption.starts_with("Load")) {
      loadSeconds = now - loadStart;
      loaded = p.channelSetup.entries.size();
    }
  };
  auto post = [&](qd::Action a) { op.queue->Post(std::move(a)); };

  // Up in REMOTE and settled, the knob on 1 kHz.
  double ready = -1;
  op.steps.push_back({[&] {
                        if (p.main.ModeText == "REMOTE" && ready < 0) ready = Since(op.start);
                        return ready >= 0 && Since(op.start) > ready + 3;
                      },
                      [&] {
                        qd::Action a = Act("frmQD6250", "cmbStepSize", "Click");
                        a.text = "1KHz";
                        post(a);
                        before = Shown(p.main);
                      }});
  for (int k = 0; k < kKeys; ++k)
    op.steps.push_back({[&, k] { return Since(op.start) >= ready + 4 + k * kKeySpacing; },
                        [&, k] {
                          qd::Action a = Act("frmQD6250", "Form", "KeyDown");
                          a.keyCode = 73;
                          post(a);
                          // From when the hand pressed it, not when a yield took it.
                          keyAt[k] = ready + 4 + k * kKeySpacing;
                          if (k == kKeys - 1) lastKeyAt = keyAt[k];
                        }});
  op.steps.push_back({[&] { return radioFinalMs >= 0 || Since(op.start) > lastKeyAt + 5; },
                      [&] { post(Act("frmQD6250", "cmd40M", "Click")); }});
  for (int i = 0; i < kTypedKeys; ++i)
    op.steps.push_back({[&, i] {
                          return p.bandSelect.loaded &&
                                 (i == 0 ? Since(op.start) > lastKeyAt + 7
                                         : Since(op.start) >= typedAt[0] + i * kTypeSpacing);
                        },
                        [&, i] {
                          qd::Action a = Act("frmBandSelect", "txtInfo(2)", "Change");
                          a.text = std::string(static_cast<std::size_t>(i) + 1, 'a');
                          post(a);
                          typedAt.push_back(i == 0 ? Since(op.start)
                                                   : typedAt[0] + i * kTypeSpacing);
                        }});
  op.steps.push_back({[&] { return echoMs.size() == kTypedKeys || Since(op.start) > 150; },
                      [&] { post(Act("frmBandSelect", "cmdExit", "Click")); }});
  op.steps.push_back({[&] { return !p.bandSelect.loaded; },
                      [&] { post(Act("frmQD6250", "mnuChannelSetup", "Click")); }});
  op.steps.push_back({[&] { return p.channelSetup.loaded; },
                      [&] {
                        post(Act("frmChannelSetup", "cmdLoad", "Click"));
                        loadStart = Since(op.start);
                      }});
  op.steps.push_back({[&] { return loadSeconds >= 0; }, [] {}});

  try {
    qd::form_Load(p);
  } catch (const BenchDone&) {
  } catch (const qd::ProgramEnd&) {
  }
  fs::current_path("/");

  std::printf("panel: %s, firmware type %d\n", p.main.ModeText.c_str(), p.link.FirmwareType);
  PrintTimes("knob key to digits shown", keyShownMs, 50);
  if (radioFinalMs >= 0)
    std::printf("last knob key to the radio on the final frequency ms: %.0f  (goal 1000)\n",
                radioFinalMs);
  else
    std::printf("the radio never reported the final frequency\n");
  PrintTimes("Frequency Select keystroke echo", echoMs, 50);
  if (loadSeconds >= 0)
    std::printf("Load of %zu channels s: %.1f  (goal 35)\n", loaded, loadSeconds);
  else
    std::printf("Load did not finish\n");
  return 0;
}
