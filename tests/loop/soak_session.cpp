/*
 * Runs one soak session. A Soak object builds a LoopRig around the simulated radio and attaches a
 * KeyWatch, a FaultSwitch, a RecoveryWatch and a CatPoller on the CAT port to it. It then writes
 * the settings and list files and hooks its Tick into every yield of the running panel. At each
 * yield Tick measures queue and buffer sizes, runs tasks that are due and, between start-up and
 * wind-down, posts random operator actions, radio faults, front-panel turns and CAT sets. Every
 * random choice comes from one mt19937 seeded with the session's seed. Run then checks caps,
 * growth, partly written files and keying, and returns the figures.
 */
#include "soak_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "cat_poller.h"
#include "keying_watch.h"
#include "panel/frequency_entry.h"
#include "radio_faults.h"
#include "whole_files.h"

namespace qd::test {
namespace {

// Tick posts no random action, fault or CAT set before this many elapsed seconds.
constexpr double kStarted = 15;           // start-up is over well before this
// Wind-down starts this long before the end; for 24 hours that is at 86400 - 120 = 86280 s.
constexpr double kWindDownSeconds = 120;  // faults off, keys let go, dialogs closed
constexpr double kCatPollSeconds = 1;
// One violation is reported per stretch in which the oldest unanswered poll has waited longer than
// this.
constexpr double kCatAnswerSeconds = 2;     // the longest a CAT poll may wait
// After faults go off, RecoveryWatch must report the link whole within this; Tick pushes the
// deadline back while a dialog is open.
constexpr double kRecoverSeconds = 60;      // the link whole again after a fault ends
// CloseForgottenDialogs posts an Unload once a dialog has been shown this long, then restarts that
// dialog's count.
constexpr double kDialogOpenSeconds = 180;  // a dialog still open then is closed
// Interval between checks of the work folder with PartlyWrittenFiles; the first check runs at the
// first yield.
constexpr double kFilesEverySeconds = 60;

// What may not pass these sizes however long the panel runs.
const std::map<std::string, std::size_t> kCaps = {
    {"action queue", 64},     {"timers", 8},           {"radio port input", 4096},
    {"CAT port input", 4096}, {"CAT input tail", 256}, {"CAT sets waiting", 3},
    {"reply buffer", 8192},   {"data box text", 8192}, {"info text", 512},
    {"CAT text shown", 512},  {"channel list", 100},   {"handlers", 400}};

// Picked for 30 % of the front-panel frequency turns in RadioBehaviour; the rest come from
// kInBandFreqs.
const char* const kOutOfBand[] = {"0600000", "2000001", "1000000"};
// Choices for cmbVFOBMode in OperatorAction's case 11.
const char* const kModes[] = {"USB", "LSB", "AME", "CW"};

class Soak {
 public:
  // Members are built in declaration order, so rig_ exists before keys_, faults_, recovery_ and
  // cat_ take it. The firmware type is seed % 3 + 1, for example seed 17 gives 2 + 1 = 3. The CAT
  // poller starts 2 s after the rig's start and polls every kCatPollSeconds.
  Soak(double hours, unsigned seed)
      : hours_(hours),
        random_(seed),
        rig_({.firmwareType = static_cast<int>(seed % 3) + 1}),
        keys_(rig_),
        faults_(rig_, keys_),
        recovery_(rig_),
        cat_(rig_.s.start + 2, kCatPollSeconds) {
    figures_.seed = seed;
    rig_.s.cat.AttachPeer(&cat_);
    WritePortSetup(/*extPtt=*/true);
    WriteFile("CATSetup.txt", {"2", "4800,N,8,1", "comNone", "TS-2000"});
    WriteFile("QD6250ini.txt", {"1000", "1000", "1425000", "USB", "Split Off", "10Hz"});
    std::vector<std::string> list = {"7.074 USB FT8", "7.125 LSB", "7.2 AME", "7.03 CW"};
    // resize pads with empty lines, so the band list has 14 lines. The scan list has 13 lines and
    // then "2" as its fourteenth.
    list.resize(14);
    WriteFile("M40List.txt", list);
    list = {"14.074 USB", "7.125 LSB", "21.2 USB", "3.8 LSB"};
    list.resize(13);
    list.push_back("2");
    WriteFile("ScanFreqs.txt", list);
    rig_.s.windowing.onShowForm = [this](Form& form) { OnDialog(form); };
    rig_.OnYield([this] { Tick(); });
    // KeyWatch counts these five faults as the radio being unheard; Slow, Breaks, Garbage, BadFreq
    // and Flapping do not count.
    keys_.radioUnheard = [this] {
      return faults_.On(RadioFault::Silent) || faults_.On(RadioFault::Drop) ||
             faults_.On(RadioFault::Cut) || faults_.On(RadioFault::Parity) ||
             faults_.On(RadioFault::PortGone);
    };
  }

  SoakFigures Run() {
    const double end = hours_ * 3600;
    // The max guards short sessions. For 0.01 hours the end is 36 s and end - 120 is negative, so
    // wind-down begins at 15 s. Tick checks wind-down before anything random, so such a session
    // posts no operator action.
    windDown_ = std::max(kStarted, end - kWindDownSeconds);
    end_ = end;
    try {
      // Run gets 30 s past the end, while the Unload goes out 10 s before it. An exception
      // escaping the loop becomes a violation, so the figures are still returned.
      if (!rig_.Run(end + 30)) Violation("the panel did not close at the end");
    } catch (const std::exception& e) {
      Violation(std::string("escaped: ") + e.what());
    }
    // These are appended directly and not through Violation, so they carry no time and are not
    // held to the cap of 50.
    for (const std::string& v : keys_.FinalViolations()) figures_.violations.push_back(v);
    PrintWire();
    for (const std::string& v : PartlyWrittenFiles(rig_.dir.path())) Violation(v);
    // Growth example: a first-half largest of 100 allows a second half of up to 2 * 100 + 256 =
    // 456; 457 is a violation.
    for (const auto& [what, cap] : kCaps) {
      const std::size_t first = figures_.largestFirstHalf[what];
      const std::size_t second = figures_.largestSecondHalf[what];
      if (std::max(first, second) > cap)
        Violation(what + " reached " + std::to_string(std::max(first, second)));
      // Sizes flutter with what happens to arrive at once; growth is a
      // second half well beyond the first.
      if (second > 2 * first + 256)
        Violation(what + " grew from " + std::to_string(first) + " to " + std::to_string(second));
    }
    // Measured on the virtual clock, so this reports simulated hours and not run time.
    figures_.hours = (rig_.s.clock.Now() - rig_.s.start) / 3600;
    figures_.keyings = keys_.keyings;
    figures_.catPolls = cat_.polls;
    figures_.catAnswers = cat_.answers;
    figures_.yields = rig_.s.windowing.yields;
    return figures_;
  }

 private:
  // QD6250_SOAK_WIRE=<from>:<to> (elapsed seconds) prints the radio wire
  // between them, with the operator's actions and the radio's own doings.
  void PrintWire() {
    // Only runs when QD6250_SOAK_WIRE was set at construction.
    if (!wireWindow_) return;
    const auto [from, to] = *wireWindow_;
    std::vector<std::pair<double, std::string>> lines;
    for (const WireEntry& e : rig_.s.radio.Wire()) {
      // Times are made relative to the start to match events_. "> " marks bytes from the program,
      // "< " bytes from the radio.
      const double t = e.time - rig_.s.start;
      if (t >= from && t <= to)
        lines.emplace_back(t, std::string(e.fromProgram ? "> " : "< ") + Visible(e.bytes));
    }
    for (const auto& [t, what] : events_)
      if (t >= from && t <= to) lines.emplace_back(t, "* " + what);
    // The sort is stable, so at equal times wire lines stay ahead of the events added after them.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [t, what] : lines) std::printf("%.3f %s\n", t, what.c_str());
  }

  // "100:200" gives (100, 200) and "100" gives (100, 160). Text that is not a number parses as 0,
  // so "abc" gives (0, 60).
  static std::optional<std::pair<double, double>> WireWindow() {
    const char* window = std::getenv("QD6250_SOAK_WIRE");
    if (!window) return std::nullopt;
    char* rest = nullptr;
    const double from = std::strtod(window, &rest);
    return std::pair(from, *rest == ':' ? std::strtod(rest + 1, nullptr) : from + 60);
  }

  // Events are kept only inside the wire window, so events_ stays small over a long session.
  void Note(const std::string& what) {
    if (wireWindow_ && Elapsed() >= wireWindow_->first && Elapsed() <= wireWindow_->second)
      events_.emplace_back(Elapsed(), what);
  }

  double Now() const { return rig_.s.clock.Now(); }
  double Elapsed() const { return rig_.s.Elapsed(); }
  double Uniform(double a, double b) { return std::uniform_real_distribution<>(a, b)(random_); }
  // Reduces the raw 32-bit draw modulo n, giving 0 to n-1; n must be positive.
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  Program& P() { return rig_.s.p; }

  // Only the first 50 violations are kept; later ones are dropped without a trace.
  void Violation(const std::string& what) {
    std::ostringstream s;
    s << "at " << Elapsed() << " s: " << what;
    if (figures_.violations.size() < 50) figures_.violations.push_back(s.str());
  }

  // Only actions posted through here are noted and counted in figures_.actions. The direct posts
  // in Tick, WindDown and CloseForgottenDialogs are neither noted nor counted.
  void Post(Action a) {
    Note(a.form + "." + a.control + " " + a.event +
         (a.button ? " " + std::to_string(a.button) : "") + (a.text ? " \"" + *a.text + "\"" : ""));
    P().actions.Post(std::move(a));
    ++figures_.actions;
  }
  // Tasks are keyed by elapsed time; RunLater runs each one at the first yield at or after that
  // time.
  void Later(double seconds, std::function<void()> what) {
    later_.push_back({Elapsed() + seconds, std::move(what)});
  }

  // Order per yield: measure, run due tasks, CAT lateness, files, forgotten dialogs, the final
  // Unload. Wind-down returns before any random action, fault or CAT set is drawn.
  void Tick() {
    const double t = Elapsed();
    Measure(t);
    RunLater(t);
    // The catLate_ latch stops one slow poll from reporting at every yield. It is cleared only
    // once no poll is waiting.
    if (cat_.OldestWait(Now()) > kCatAnswerSeconds && !catLate_) {
      catLate_ = true;
      Violation("a CAT poll waits " + std::to_string(cat_.OldestWait(Now())) + " s");
    }
    if (cat_.Waiting() == 0) catLate_ = false;
    if (t >= nextFiles_) {
      nextFiles_ = t + kFilesEverySeconds;
      for (const std::string& v : PartlyWrittenFiles(rig_.dir.path())) Violation(v);
    }
    CloseForgottenDialogs(t);
    // Posted once, 10 s before the end, so the panel has 40 s to close before Run gives up.
    if (t >= end_ - 10 && !unloadPosted_) {
      unloadPosted_ = true;
      P().actions.Post(Unload());
    }
    if (t >= windDown_) return WindDown();
    if (t < kStarted) return;
    if (t >= nextAction_) {
      OperatorAction();
      // Gaps are uniform from 0.3 s to 8 s, on average 4.15 s.
      nextAction_ = t + Uniform(0.3, 8);
    }
    if (t >= nextRadio_) {
      RadioBehaviour();
      // Gaps between radio doings are uniform from 20 s to 300 s; the first comes at 60 s.
      nextRadio_ = t + Uniform(20, 300);
    }
    if (t >= nextCatSet_) {
      // One of the five strings arrives on the CAT port at once, as though sent by station
      // software.
      const char* sets[] = {"FA00007125000;", "FA00014200000;", "MD1;", "MD2;", "FA00040000000;"};
      const char* set = sets[Below(5)];
      Note(std::string("CAT ") + set);
      rig_.s.cat.ArriveNow(set);
      nextCatSet_ = t + Uniform(5, 60);
    }
    // A dialog's own loop keeps the link alive but leaves reopening a lost
    // port to the main loop: the time to recover counts from its closing.
    if (AnyDialogOpen()) lastDialogOpen_ = t;
    // Example: a check is due at 1000 s, but a dialog was open at 990 s. 1000 - 990 < 60, so the
    // check moves to 990 + 60 = 1050 s.
    if (recoveryDue_ && t >= *recoveryDue_ && t - lastDialogOpen_ < kRecoverSeconds)
      recoveryDue_ = lastDialogOpen_ + kRecoverSeconds;
    // The check is made once and then dropped, whether or not it passed.
    if (recoveryDue_ && t >= *recoveryDue_) {
      if (!recovery_.RecoveredAfter())
        Violation("the link was not whole " + std::to_string(kRecoverSeconds) +
                  " s after the radio answered again");
      recoveryDue_.reset();
    }
  }

  // The halves split at hours * 3600 / 2, which is 43200 s for a day.
  void Measure(double t) {
    Program& p = P();
    const bool secondHalf = t >= hours_ * 3600 / 2;
    auto& largest = secondHalf ? figures_.largestSecondHalf : figures_.largestFirstHalf;
    const auto note = [&largest](const char* what, std::size_t size) {
      std::size_t& l = largest[what];
      l = std::max(l, size);
    };
    note("action queue", p.actions.Size());
    note("timers", p.timers.size());
    note("handlers", p.handlers.size());
    // A closed port counts as 0 instead of reading its buffer.
    note("radio port input", p.MSComm1.IsOpen() ? p.MSComm1.InBufferCount() : 0);
    note("CAT port input", p.MSComm2.IsOpen() ? p.MSComm2.InBufferCount() : 0);
    note("CAT input tail", p.cat.CatBuffer.size());
    note("CAT sets waiting", p.cat.CatSets.size());
    note("reply buffer", p.link.ReplyBuffer.size());
    note("data box text", p.main.txtInData.text.size());
    note("info text", p.main.txtInfo.text.size());
    note("CAT text shown", p.main.txtInCat.text.size());
    note("channel list", p.channelSetup.entries.size());
  }

  // A task that schedules another with a zero delay still waits for the next yield, because only
  // the tasks collected here run now.
  void RunLater(double t) {
    // Taken out first: a task may add others.
    std::vector<std::function<void()>> due;
    for (auto it = later_.begin(); it != later_.end();) {
      if (it->first <= t) {
        due.push_back(std::move(it->second));
        it = later_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& task : due) task();
  }

  // Checks the eight dialog forms; the main window is not among them.
  bool AnyDialogOpen() {
    Program& p = P();
    for (const Form* f : {static_cast<Form*>(&p.bandSelect), static_cast<Form*>(&p.scanFreqs),
                          static_cast<Form*>(&p.scanBands), static_cast<Form*>(&p.portSetup),
                          static_cast<Form*>(&p.catSetup), static_cast<Form*>(&p.audioSetup),
                          static_cast<Form*>(&p.channelSetup), static_cast<Form*>(&p.help)})
      if (f->loaded) return true;
    return false;
  }

  // A time of -1 marks a dialog that is not loaded. After an Unload is posted the count restarts
  // at t, so a dialog that stays open is unloaded again at most every 180 s.
  void CloseForgottenDialogs(double t) {
    for (auto& [name, since] : openSince_) {
      Form* form = P().forms.count(name) ? P().forms[name].form : nullptr;
      if (!form || !form->loaded) {
        since = -1;
      } else if (since >= 0 && t - since > kDialogOpenSeconds) {
        P().actions.Post(Unload(name));
        since = t;
      }
    }
  }

  // Called for each form shown. The main window is skipped. Each scheduled action is posted only
  // if the dialog is still loaded when it falls due, so no click lands on a closed dialog. Clicks
  // in a dialog go through InDialog with its name. hold is uniform from 3 s to 60 s.
  void OnDialog(Form& form) {
    const std::string name = form.name;
    if (name == "frmQD6250") return;
    openSince_[name] = Elapsed();
    auto in = [this, name](double after, Action a) {
      Later(after, [this, name, a] {
        if (P().forms.count(name) && P().forms[name].form->loaded) Post(InDialog(name, a));
      });
    };
    const double hold = Uniform(3, 60);
    if (name == "frmBandSelect") {
      // One of Option1(0) to Option1(3).
      in(1, Click("Option1(" + std::to_string(Below(4)) + ")"));
      if (Chance(0.3)) in(2, Click("cmdGetFreq"));
      if (Chance(0.3)) in(3, Click("cmdSort"));
      in(hold, Click("cmdExit"));
    } else if (name == "frmScanBands") {
      in(1, Click(Chance(0.5) ? "cmd40M" : "cmd20M"));
      in(1.5, Click("cmdScanUp"));
      if (Chance(0.3)) in(hold / 2, Click("cmdPauseCont"));
      in(hold, Click("cmdStop"));
      // A scan dialog is unloaded one second after its scan is stopped.
      in(hold + 1, Unload(name));
    } else if (name == "frmScanFreqs") {
      in(1, Click("cmdScan"));
      in(hold, Click("cmdStop"));
      in(hold + 1, Unload(name));
    } else if (name == "frmAudioSetup") {
      if (Chance(0.5)) in(1, Click("cmdSave"));
      if (Chance(0.3)) in(1.5, Click("cmdApply"));
      in(2, Click("cmdExit"));
    } else if (name == "frmChannelSetup") {
      if (Chance(0.2)) in(1, Click("cmdLoad"));
      in(2, Click("cmdOK"));
    } else if (name == "frmCATSetup" || name == "frmPortSetup") {
      in(1, Click("cmdCancel"));
    } else if (name == "frmHelp") {
      in(1, Click("cmdOK"));
    } else {
      // Any other form is unloaded after 2 s.
      in(2, Unload(name));
    }
  }

  // Below(14) gives 0 to 13. Cases 0 and 1 both click a button, so that is 2 in 14. Cases 12 and
  // 13 open a menu, but only while no dialog is open. Each other case is 1 in 14.
  void OperatorAction() {
    Program& p = P();
    const double hold = Uniform(0.1, 3);
    // One mouse: nothing else is clicked while a button is held.
    if (Elapsed() < mouseHeldUntil_) return;
    // Sets mouseHeldUntil_, which skips whole actions until the button is released hold seconds
    // later.
    const auto press = [&](const std::string& control, int button) {
      mouseHeldUntil_ = Elapsed() + hold;
      Post(MouseDown(control, button));
      Later(hold, [this, control, button] { Post(MouseUp(control, button)); });
    };
    // One of the seven digit buttons of a row, for example "cmdF(3)".
    const auto digit = [&](const char* row) {
      return std::string(row) + "(" + std::to_string(Below(7)) + ")";
    };
    const char* buttons[] = {
        "cmdXmit", "cmdTune",  "cmdSwap",     "cmdA2B",        "cmdBFO",     "cmdClipping",
        "cmdMute", "cmdPTTEn", "cmdSideTone", "cmdViewInData", "cmdVOX",     "cmdGetStatus",
        "cmdM2V",  "cmdV2M",   "cmdAmpPwr",   "cmdAmpOpr",     "cmdTuneAmp", "cmdTest"};
    const char* menus[] = {"mnuScanBands", "mnuScanFreqs",    "mnuAudioSetup",
                           "mnuCATSetup",  "mnuChannelSetup", "mnuHelpAbout",
                           "mnuPortSetup", "cmd40M",          "cmd20M"};
    switch (Below(14)) {
      case 0:
      case 1:
        Post(Click(buttons[Below(std::size(buttons))]));
        break;
      case 2:
        press("cmdPTT", 1);
        break;
      case 3:
        press(digit("cmdF"), Chance(0.5) ? 1 : 2);
        break;
      case 4:
        press(digit("cmdVFOB"), Chance(0.5) ? 1 : 2);
        break;
      case 5:
        Post(Click(Chance(0.5) ? "optTXVFO(0)" : "optTXVFO(1)"));
        break;
      case 6: {
        // The first entry of each row names the combo box; the other four are its choices.
        const char* combos[][5] = {{"cmbMode", "USB", "LSB", "AME", "CW"},
                                   {"cmbAGC", "SLOW", "MED", "FAST", "OFF"},
                                   {"cmbDig", "OFF", "PSK", "FSK", "RTTY"},
                                   {"cmbSource", "MIC", "AUDIO2", "PATCH", "REMOTE"},
                                   {"cmbStepSize", "10Hz", "1KHz", "10KHz", "OFF"}};
        const auto& c = combos[Below(5)];
        Post(ChooseText(c[0], c[1 + Below(4)]));
        break;
      }
      case 7: {
        Action a;
        a.control = "Form";
        a.event = "KeyDown";
        a.keyCode = Chance(0.5) ? kKeyUp : kKeyDown;
        Post(a);
        break;
      }
      case 8: {
        ScrollBar& bar = Chance(0.5) ? p.main.vscBFO : p.main.vscRFG;
        Action a;
        a.control = bar.name;
        a.event = "Change";
        // The range covers reversed bounds. With min 0 and max 63 it gives 0 + Below(64), which is
        // 0 to 63; min 63 and max 0 gives the same range.
        a.value = std::min(bar.min, bar.max) + Below(std::abs(bar.max - bar.min) + 1);
        Post(a);
        break;
      }
      case 9:
        Post(Click("optMeter(" + std::to_string(Below(6)) + ")"));
        break;
      case 10:
        Post(Click(Chance(0.5) ? "optChan(0)" : "optChan(1)"));
        // Posts a channel choice and then holds a memory button. The press sets the mouse as held,
        // even though a click was already posted.
        press(Chance(0.5) ? "cmdM(0)" : "cmdM(1)", Chance(0.5) ? 1 : 2);
        break;
      case 11:
        Post(ChooseText("cmbVFOBMode", kModes[Below(4)]));
        break;
      default:
        if (!AnyDialogOpen()) Post(Click(menus[Below(std::size(menus))]));
        break;
    }
  }

  // Below(4): 0 or 1 switches on a fault (half of the time), 2 turns the front-panel frequency, 3
  // turns the mode.
  void RadioBehaviour() {
    sim::SimRadio& radio = rig_.sim.Radio();
    switch (Below(4)) {
      case 0:
      case 1: {
        // Earlier faults are not switched off here, so a new fault can join one still on. The
        // reset drops any recovery check still pending. The task scheduled below switches every
        // fault off, tunes the radio in band, restarts the recovery watch and sets the check 60 s
        // later.
        const RadioFault fault = kAllFaults[static_cast<std::size_t>(Below(kAllFaults.size()))];
        Note(std::string("radio fault: ") + FaultName(fault));
        faults_.Set(fault, true);
        ++figures_.faultPeriods;
        recoveryDue_.reset();
        Later(Uniform(10, 120), [this] {
          Note("radio faults off");
          faults_.AllOff(kInBandFreqs[static_cast<std::size_t>(Below(kInBandFreqs.size()))]);
          recovery_.Start();
          recoveryDue_ = Elapsed() + kRecoverSeconds;
        });
        break;
      }
      case 2: {
        keys_.Unasked();
        const char* freq =
            Chance(0.7) ? kInBandFreqs[static_cast<std::size_t>(Below(5))] : kOutOfBand[Below(3)];
        Note(std::string("radio front panel turned to ") + freq);
        radio.TurnFrequency(freq, Now());
      } break;
      default: {
        keys_.Unasked();
        // Mode 1 to 4.
        const int mode = 1 + Below(4);
        Note("radio front panel mode " + std::to_string(mode));
        radio.TurnMode(mode, Now());
      } break;
    }
  }

  // Runs once. Clearing later_ drops pending fault-offs and dialog clicks. Then faults go off with
  // the radio tuned to "1425000", the PTT mouse is released and every dialog still loaded gets an
  // Unload. After 30 s cmdXmit and cmdTune are clicked when their captions read "&XMT OFF" and
  // "T&UNE OFF".
  void WindDown() {
    if (windingDown_) return;
    windingDown_ = true;
    later_.clear();
    faults_.AllOff("1425000");
    recoveryDue_.reset();
    rig_.s.radio.SetLine('D', true, Now());
    P().actions.Post(MouseUp("cmdPTT", 1));
    for (auto& [name, since] : openSince_)
      if (P().forms.count(name) && P().forms[name].form->loaded) P().actions.Post(Unload(name));
    Later(30, [this] {
      if (P().main.cmdXmit.caption == "&XMT OFF") P().actions.Post(Click("cmdXmit"));
      if (P().main.cmdTune.caption == "T&UNE OFF") P().actions.Post(Click("cmdTune"));
    });
  }

  double hours_;
  std::mt19937 random_;
  LoopRig rig_;
  KeyWatch keys_;
  FaultSwitch faults_;
  RecoveryWatch recovery_;
  CatPoller cat_;
  SoakFigures figures_;
  std::vector<std::pair<double, std::function<void()>>> later_;  // elapsed time, task
  std::map<std::string, double> openSince_;                      // dialog, elapsed time shown
  std::optional<double> recoveryDue_;
  // Read from the environment once, when the Soak is built.
  std::optional<std::pair<double, double>> wireWindow_ = WireWindow();
  std::vector<std::pair<double, std::string>> events_;  // elapsed time, what happened
  double nextAction_ = 0;
  double mouseHeldUntil_ = 0;
  // Far in the past, so no recovery deadline is pushed back before any dialog has been open.
  double lastDialogOpen_ = -1e9;
  double nextRadio_ = 60;
  // The first CAT set arrives at 30 s.
  double nextCatSet_ = 30;
  double nextFiles_ = 0;
  double windDown_ = 0;
  double end_ = 0;
  bool windingDown_ = false;
  bool unloadPosted_ = false;
  bool catLate_ = false;
};

}  // namespace

// Builds a session and runs it; each call gets a fresh rig and a fresh generator.
SoakFigures RunSoak(double hours, unsigned seed) {
  Soak soak(hours, seed);
  return soak.Run();
}

// A value that is not a number gives 0, which is then the seed.
unsigned SoakSeed(unsigned fallback) {
  const char* given = std::getenv("QD6250_SOAK_SEED");
  return given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : fallback;
}

}  // namespace qd::test
