/*
 * Runs the panel program against a simulated radio on a scripted clock. The constructor attaches
 * the simulator as the radio peer, clears the link state and reports only port 1 as present. `Run`
 * installs two hooks in the scripted windowing: one that bounds idle sleeps and one that fires due
 * `At` actions and watches. It then calls `form_Load` until the stop hook ends it. `CommandsSince`
 * reads the simulator's log back in elapsed seconds.
 */
#include "loop_rig.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "loop/startup.h"
#include "platform/errors.h"

namespace qd::test {

TempWorkDir::TempWorkDir() {
  std::filesystem::create_directory(path() + "/run");
  std::filesystem::create_directory(path() + "/ports");
  // The final argument 1 overwrites any existing value, so each instance points both variables at
  // its own subdirectories.
  setenv("XDG_RUNTIME_DIR", (path() + "/run").c_str(), 1);
  setenv("QD6250_PORT_DIR", (path() + "/ports").c_str(), 1);
}

void WriteFile(const std::string& name, const std::vector<std::string>& lines) {
  // Binary mode keeps the written "\r\n" endings from being translated on any platform.
  std::ofstream out(name, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

void WritePortSetup(bool extPtt) {
  WriteFile("PortSetup.txt", {"1", "9600 ,O,7,1", "comNone", extPtt ? "1" : "0"});
}

Action PortSetupAction(const std::string& control, const std::string& event,
                       std::optional<std::string> text) {
  Action a;
  a.form = "frmPortSetup";
  a.control = control;
  a.event = event;
  a.text = std::move(text);
  return a;
}

LoopRig::LoopRig(sim::SimOptions options, double startTimeOfDay)
    : s({.startTimeOfDay = startTimeOfDay, .firmwareType = 0, .openRadioPort = false}),
      sim(std::move(options)) {
  s.AttachRadioPeer(sim);
  // A fresh program knows no port until "PortSetup.txt" or the dialog names one.
  s.p.link = LinkState{};
  s.p.portPresent = [](int n) { return n == 1; };
}

bool LoopRig::Run(double seconds, std::function<bool()> until) {
  // `seconds` counts from the session's start, not from the current clock.
  const double stop = s.start + seconds;
  // An idle yield sleeps no further than the next timed action or the end.
  s.windowing.SetNextDue([this, stop]() -> std::optional<double> {
    double next = stop;
    for (std::optional<double> t : {s.radio.NextDue(), s.cat.NextDue()})
      if (t) next = std::min(next, *t);
    for (const Timed& t : timed_) next = std::min(next, s.start + t.elapsed);
    return next;
  });
  s.windowing.StopWhen([this, stop, until] {
    // Taken out before any runs: an action may add timed actions of its own.
    std::vector<std::function<void()>> due;
    for (auto it = timed_.begin(); it != timed_.end();) {
      // Several actions due at once run in insertion order, at the first stop check at or after
      // their time.
      if (s.Elapsed() >= it->elapsed) {
        due.push_back(std::move(it->action));
        it = timed_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& action : due) action();
    for (auto& watch : watches_) watch();
    // Checked after due actions and watches, so an action timed exactly at the stop still runs.
    return s.clock.Now() >= stop || (until && until());
  });
  try {
    form_Load(s.p);
  } catch (const ScriptEnd&) {
    return false;
  } catch (const ProgramEnd&) {
    return true;
  }
  // A normal return counts as not ended by the program, like a script end; only `ProgramEnd`
  // yields true.
  return false;
}

void LoopRig::At(double elapsed, std::function<void()> action) {
  timed_.push_back({elapsed, std::move(action)});
}

std::vector<std::string> LoopRig::CommandsSince(double elapsed) {
  std::vector<std::string> texts;
  for (const sim::LoggedCommand& c : sim.Radio().Log())
    if (c.time - s.start >= elapsed) texts.push_back(c.text);
  return texts;
}

}  // namespace qd::test
