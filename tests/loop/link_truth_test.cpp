// What the panel shows is what the radio does: the link indicator follows the
// radio's answers in the main loop, in every dialog and in LOCAL; a silent or
// lost radio's values look stale and take no clicks; refused and unsent
// settings go back to the radio's value.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "link/link_watch.h"
#include "loop_rig.h"
#include "program/events.h"

namespace qd::test {
namespace {

constexpr double kStarted = 12;  // start-up is over well before this
constexpr double kSilentAt = kStarted + 10;

Action InDialog(const std::string& form, Action a) {
  a.form = form;
  return a;
}

bool ShowsNoCom(const frmQD6250& f) {
  return f.lblComStat.caption == "No Com" && f.lblComStat.backColour == colour::kRed;
}

// Notes, at every watch run, the first time the indicator read "No Com" after
// the radio fell silent, whether it ever did before (from `watchFrom`), and
// when the radio was last heard before that.
struct IndicatorLog {
  std::optional<double> firstNoComAfter;
  std::optional<double> noComBefore;  // a false alarm while the radio answered
  double lastHeardBeforeSilence = 0;
};

void Record(LoopRig& rig, IndicatorLog& log, double watchFrom) {
  rig.At(1, [&rig, &log, watchFrom] {
    rig.s.p.watches.push_back([&rig, &log, watchFrom](Program& p) {
      const double t = rig.s.Elapsed();
      if (!log.firstNoComAfter) log.lastHeardBeforeSilence = p.link.LastHeardTime - rig.s.start;
      if (!ShowsNoCom(p.main)) return;
      if (t >= watchFrom && t < kSilentAt && !log.noComBefore) log.noComBefore = t;
      if (t >= kSilentAt && !log.firstNoComAfter) log.firstNoComAfter = t;
    });
  });
}

struct SilentCase {
  const char* name;
  bool local;
  // Opens whatever is to be open when the radio falls silent.
  std::function<void(LoopRig&)> open;
};

void Open(LoopRig& rig, const char* control, const char* form = nullptr,
          const char* inDialog = nullptr) {
  ScriptedWindowing& w = rig.s.windowing;
  w.AtTime(rig.s.start + kStarted, Click(control));
  if (form && inDialog) w.AtTime(rig.s.start + kStarted + 1, InDialog(form, Click(inDialog)));
}

class SilentRadio : public ::testing::TestWithParam<SilentCase> {};

// "Com OK" while the radio answers, "No Com" in red within the named time of
// its silence (judged a watch interval early: a wait of the link runs the
// watch at least that often), and "Com OK" again, without the restart's
// message, once it answers.
TEST_P(SilentRadio, TheIndicatorTurnsRedWithinTheNamedTimeAndBack) {
  const SilentCase& c = GetParam();
  LoopRig rig({.firmwareType = 3, .remote = !c.local});
  WritePortSetup();
  WriteFile("M20List.txt", {"14.074 USB FT8 calling"});
  IndicatorLog log;
  Record(rig, log, kStarted + 3);
  if (c.open) c.open(rig);
  rig.At(kSilentAt, [&] { rig.sim.Radio().MutableFaults().silent = true; });
  rig.At(kSilentAt + 6, [&] { rig.sim.Radio().MutableFaults().silent = false; });
  rig.Run(kSilentAt + 20);

  EXPECT_FALSE(log.noComBefore) << "No Com at " << *log.noComBefore;
  ASSERT_TRUE(log.firstNoComAfter);
  EXPECT_LE(log.lastHeardBeforeSilence, kSilentAt + 0.5);  // what was on its way still came
  EXPECT_LE(*log.firstNoComAfter, log.lastHeardBeforeSilence + kRadioSilentSeconds);
  EXPECT_GE(*log.firstNoComAfter,
            log.lastHeardBeforeSilence + kRadioSilentSeconds - kWatchIntervalSeconds - 1e-6);
  const frmQD6250& f = rig.s.p.main;
  EXPECT_EQ(f.lblComStat.caption, "Com OK");
  EXPECT_EQ(f.lblComStat.backColour, colour::kGreen);
  EXPECT_NE(f.txtInfo.text, kNoSyncResponse);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SilentRadio,
    ::testing::Values(SilentCase{"MainLoop", false, {}}, SilentCase{"Local", true, {}},
                      SilentCase{"FrequencySelect", false, [](LoopRig& r) { Open(r, "cmd20M"); }},
                      SilentCase{"ScanBandsOpen", false,
                                 [](LoopRig& r) { Open(r, "mnuScanBands"); }},
                      SilentCase{"ScanBandsScanning", false,
                                 [](LoopRig& r) {
                                   Open(r, "mnuScanBands", "frmScanBands", "cmd40M");
                                   r.s.windowing.AtTime(
                                       r.s.start + kStarted + 2,
                                       InDialog("frmScanBands", Click("cmdScanUp")));
                                 }},
                      SilentCase{"ScanFreqs", false, [](LoopRig& r) { Open(r, "mnuScanFreqs"); }},
                      SilentCase{"Channels", false, [](LoopRig& r) { Open(r, "mnuChannelSetup"); }},
                      SilentCase{"PortSetup", false, [](LoopRig& r) { Open(r, "mnuPortSetup"); }}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Loss { Silent, PortGone };

struct LossCase {
  const char* name;
  Loss loss;
};

class LostRadio : public ::testing::TestWithParam<LossCase> {};

// While the radio cannot be heard its values are greyed, the meter shows
// nothing, a digit click changes nothing and XMT does not latch; once it is
// back every value is its own again.
TEST_P(LostRadio, ItsValuesLookStaleTakeNoClicksAndComeBack) {
  const LossCase& c = GetParam();
  LoopRig rig({.firmwareType = 3});
  WritePortSetup();
  frmQD6250& f = rig.s.p.main;
  ScriptedWindowing& w = rig.s.windowing;
  std::string digitsWhenLost;
  bool stale = false, meterEmpty = false, xmtLatched = false;
  rig.At(kSilentAt, [&] {
    if (c.loss == Loss::Silent) {
      rig.sim.Radio().MutableFaults().silent = true;
    } else {
      rig.s.radio.SetOpenablePorts({});
      rig.s.radio.LoseDevice(rig.s.clock.Now());
    }
  });
  rig.At(kSilentAt + 4, [&] {
    digitsWhenLost.clear();
    for (const Button& d : f.cmdF) digitsWhenLost += d.caption;
    stale = f.cmdF[3].foreColour == colour::kGreyText &&
            f.cmbMode.foreColour == colour::kGreyText && f.cmbAGC.foreColour == colour::kGreyText &&
            f.lblXMTRCV.backColour == colour::kLightGrey;
    meterEmpty = f.pbMeter.value == 0;
  });
  w.AtTime(rig.s.start + kSilentAt + 4.5, MouseDown("cmdF(4)", 1));
  w.AtTime(rig.s.start + kSilentAt + 4.6, MouseUp("cmdF(4)", 1));
  w.AtTime(rig.s.start + kSilentAt + 5, Click("cmdXmit"));
  rig.At(kSilentAt + 6, [&] {
    std::string digits;
    for (const Button& d : f.cmdF) digits += d.caption;
    EXPECT_EQ(digits, digitsWhenLost);
    xmtLatched = f.cmdXmit.caption != "&XMT ON";
    if (c.loss == Loss::Silent)
      rig.sim.Radio().MutableFaults().silent = false;
    else
      rig.s.radio.SetOpenablePorts({1});
  });
  rig.sim.Radio().TurnFrequency("0712500", rig.s.clock.Now());
  rig.Run(kSilentAt + 30);

  EXPECT_TRUE(stale);
  EXPECT_TRUE(meterEmpty);
  EXPECT_FALSE(xmtLatched);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  EXPECT_EQ(f.cmdXmit.caption, "&XMT ON");
  EXPECT_EQ(f.lblXMTRCV.caption, "Receive");
  EXPECT_EQ(f.lblXMTRCV.backColour, colour::kGreen);
  EXPECT_EQ(f.cmdF[3].foreColour, colour::kButtonText);
  EXPECT_EQ(f.cmbMode.foreColour, colour::kWindowText);
  EXPECT_EQ(f.lblComStat.caption, "Com OK");
  std::string digits;
  for (const Button& d : f.cmdF) digits += d.caption;
  EXPECT_EQ(digits, rig.sim.Radio().State().freq);
  EXPECT_EQ(f.cmbMode.text, "LSB");
  EXPECT_EQ(f.cmbAGC.text, "MED");
}

INSTANTIATE_TEST_SUITE_P(Cases, LostRadio,
                         ::testing::Values(LossCase{"Silent", Loss::Silent},
                                           LossCase{"PortGone", Loss::PortGone}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  int firmware;
  bool local;
  std::function<void(LoopRig&)> act;           // at kStarted
  std::function<std::string(LoopRig&)> shown;  // the box afterwards
  const char* radioValue;                      // what the radio reports there
  const char* info;                            // in txtInfo ("" none asked)
  const char* notSent;                         // a command that must not reach the radio
};

class RefusedSetting : public ::testing::TestWithParam<RefusedCase> {};

// A box never keeps a setting the radio refused or never received.
TEST_P(RefusedSetting, TheBoxReturnsToTheRadiosValue) {
  const RefusedCase& c = GetParam();
  LoopRig rig({.firmwareType = c.firmware, .remote = !c.local});
  WritePortSetup();
  rig.At(kStarted, [&] { c.act(rig); });
  rig.Run(kStarted + 6);

  EXPECT_EQ(c.shown(rig), c.radioValue);
  if (*c.info) {
    EXPECT_NE(rig.s.p.main.txtInfo.text.find(c.info), std::string::npos)
        << rig.s.p.main.txtInfo.text;
  }
  const std::vector<std::string> sent = rig.CommandsSince(kStarted);
  if (*c.notSent) {
    EXPECT_EQ(std::find(sent.begin(), sent.end(), c.notSent), sent.end());
  }
}

void Choose(LoopRig& r, const char* control, const char* text) {
  r.s.windowing.AtTime(r.s.clock.Now(), ChooseText(control, text));
}

// "yes" when the source box shows what the radio reports, else the box's text.
std::string SourceMatchesRadio(LoopRig& r) {
  const sim::RadioState& radio = r.sim.Radio().State();
  const char* names[] = {"", "MIC", "AUDIO2", "PATCH", "OFF/CW"};
  const std::string expected = radio.route == 0 ? "REMOTE" : names[radio.source];
  const std::string& shown = r.s.p.main.cmbSource.text;
  return shown == expected ? "yes" : shown;
}

std::string Digits(LoopRig& r) {
  std::string d;
  for (const Button& b : r.s.p.main.cmdF) d += b.caption;
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSetting,
    ::testing::Values(
        RefusedCase{"AgcOffOnFirmware1", 1, false, [](LoopRig& r) { Choose(r, "cmbAGC", "OFF"); },
                    [](LoopRig& r) { return r.s.p.main.cmbAGC.text; }, "MED", "AGC OFF", "A"},
        RefusedCase{"SourceOffCw", 3, false, [](LoopRig& r) { Choose(r, "cmbSource", "OFF/CW"); },
                    SourceMatchesRadio, "yes", "OFF/CW", "H"},
        RefusedCase{"SourceTypedCw", 3, false, [](LoopRig& r) { Choose(r, "cmbSource", "CW"); },
                    SourceMatchesRadio, "yes", "OFF/CW", "H"},
        RefusedCase{"ModeInLocal", 3, true, [](LoopRig& r) { Choose(r, "cmbMode", "USB"); },
                    [](LoopRig& r) { return r.s.p.main.cmbMode.text; }, "LSB", "LOCAL", "m"},
        RefusedCase{"DigitInLocal", 3, true,
                    [](LoopRig& r) {
                      r.s.windowing.AtTime(r.s.clock.Now(), MouseDown("cmdF(4)", 1));
                      r.s.windowing.AtTime(r.s.clock.Now() + 0.1, MouseUp("cmdF(4)", 1));
                    },
                    Digits, "0712500", "LOCAL", "F0712600"},
        RefusedCase{"BfoOff", 3, false,
                    [](LoopRig& r) {
                      ScriptedWindowing& w = r.s.windowing;
                      const double now = r.s.clock.Now();
                      w.AtTime(now, Click("cmdBFO"));
                      Action down;
                      down.control = "vscBFO";
                      down.event = "Change";
                      down.value = 98;
                      w.AtTime(now + 1, down);
                      w.AtTime(now + 2, Click("cmdBFO"));
                    },
                    [](LoopRig& r) { return r.s.p.main.txtBFO.text; }, "000", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qd::test
