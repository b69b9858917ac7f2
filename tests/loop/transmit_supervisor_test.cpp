// The transmit supervisor against the running panel and the simulated radio:
// whatever loop runs (a held digit, push-to-talk, a dialog, Frequency Select),
// no retune reaches a keyed radio, a released key is answered at once, the
// amplifier's tune carrier keeps its limit, and a transmission ended by the
// radio, the amplifier or the supervisor leaves the buttons showing receive.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "loop_rig.h"
#include "panel/frequency_entry.h"

namespace qd::test {
namespace {

constexpr double kStarted = 12;  // start-up is over well before this

// Frequency and channel commands the radio read while keyed.
std::vector<std::string> RetunesWhileKeyed(LoopRig& rig) {
  std::vector<std::string> out;
  bool keyed = false;
  for (const auto& c : rig.sim.Radio().Log()) {
    if (c.text == "K") keyed = true;
    if (c.text == "U") keyed = false;
    if (keyed && !c.text.empty() && (c.text[0] == 'F' || c.text[0] == 'C')) out.push_back(c.text);
  }
  return out;
}

// Elapsed time of the first sync the radio read at or after `since`.
std::optional<double> FirstSync(LoopRig& rig, const std::string& sync, double since) {
  for (const auto& c : rig.sim.Radio().Log())
    if (c.text == sync && c.time - rig.s.start >= since) return c.time - rig.s.start;
  return std::nullopt;
}

void PressExternalKey(LoopRig& rig, double at, bool pressed) {
  rig.At(at, [&rig, pressed] { rig.s.radio.SetLine('D', !pressed, rig.s.clock.Now()); });
}

// Each way of retuning, tried right after XMT decided to key (or once the
// radio reports transmit): none reaches the radio, the refusal is said, and
// the row shows the radio's frequency.
struct RetuneTry {
  const char* name;
  std::vector<Action> actions;  // at kStarted + after, after the XMT click
  const char* refusal;
  double after = 0.1;
};

class RetuneWhileKeyed : public ::testing::TestWithParam<RetuneTry> {};

TEST_P(RetuneWhileKeyed, NothingRetunesTheKeyedRadio) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  WriteFile("QD6250ini.txt", {"1000", "1000", "0600000", "LSB", "Split Off", "1KHz"});
  ScriptedWindowing& w = rig.s.windowing;
  const double t0 = rig.s.start;
  w.AtTime(t0 + kStarted, Click("cmdXmit"));
  for (const Action& a : GetParam().actions) w.AtTime(t0 + kStarted + GetParam().after, a);
  w.AtTime(t0 + kStarted + 3, MouseUp("cmdF(1)", 1));
  rig.Run(kStarted + 5);

  const frmQD6250& f = rig.s.p.main;
  EXPECT_EQ(RetunesWhileKeyed(rig), std::vector<std::string>{});
  EXPECT_EQ(rig.sim.Radio().State().freq, "0712500");
  EXPECT_TRUE(rig.sim.Radio().State().keyed);
  EXPECT_EQ(f.cmdXmit.caption, "&XMT OFF");
  std::string shown;
  for (const Button& b : f.cmdF) shown += b.caption;
  EXPECT_EQ(shown, "0712500");
  EXPECT_EQ(f.txtInfo.text, std::string(GetParam().refusal) + ": not retuned while transmitting");
  EXPECT_EQ(f.lblInfo.caption.find("Channel"), std::string::npos);  // nothing was recalled
}

INSTANTIATE_TEST_SUITE_P(
    Trials, RetuneWhileKeyed,
    ::testing::Values(RetuneTry{"HeldDigit", {MouseDown("cmdF(1)", 1)}, "VFO A"},
                      RetuneTry{"KnobKey", {KeyDown(kKeyUp)}, "VFO A"},
                      RetuneTry{"DigitOnTheAir", {MouseDown("cmdF(1)", 1)}, "VFO A", 2},
                      RetuneTry{"RadioChannels", {Click("cmdM2V")}, "Channel 00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Supervisor, XmtAndSwapInOnePassDoNotRetuneOutOfBand) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  WriteFile("QD6250ini.txt", {"1000", "1000", "0600000", "LSB", "Split Off", "OFF"});
  ScriptedWindowing& w = rig.s.windowing;
  w.AtTime(rig.s.start + kStarted, Click("cmdXmit"));
  w.AtTime(rig.s.start + kStarted, Click("cmdSwap"));
  rig.Run(kStarted + 4);
  EXPECT_EQ(RetunesWhileKeyed(rig), std::vector<std::string>{});
  EXPECT_EQ(rig.sim.Radio().State().freq, "0712500");
  EXPECT_EQ(rig.s.p.main.cmdVFOB[0].caption + rig.s.p.main.cmdVFOB[1].caption, "06");
}

// A key released while a dialog holds every other loop is answered at once.
TEST(Supervisor, TheExternalKeyReleasedBehindADialogUnkeysAtOnce) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup(/*extPtt=*/true);
  ScriptedWindowing& w = rig.s.windowing;
  PressExternalKey(rig, kStarted, true);
  w.AtTime(rig.s.start + kStarted + 1, Click("mnuHelpAbout"));
  PressExternalKey(rig, kStarted + 3, false);
  bool keyedWhileOpen = false, openAtRelease = false;
  rig.At(kStarted + 2, [&] { keyedWhileOpen = rig.sim.Radio().State().keyed; });
  rig.At(kStarted + 3.6, [&] { openAtRelease = rig.s.p.help.loaded; });
  w.AtTime(rig.s.start + kStarted + 20, Unload("frmHelp"));
  rig.Run(kStarted + 22);

  EXPECT_TRUE(keyedWhileOpen);
  EXPECT_TRUE(openAtRelease);
  const std::optional<double> release = FirstSync(rig, "U", kStarted + 3);
  ASSERT_TRUE(release);
  EXPECT_LT(*release - (kStarted + 3), 0.5);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
}

// Push-to-talk by mouse with a dialog opened meanwhile: the keep-alive goes on
// in the dialog, and the release ends it there.
TEST(Supervisor, PushToTalkHeldAcrossADialogIsKeptAliveAndReleasedThere) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  ScriptedWindowing& w = rig.s.windowing;
  w.AtTime(rig.s.start + kStarted, MouseDown("cmdPTT", 1));
  w.AtTime(rig.s.start + kStarted + 1, Click("mnuHelpAbout"));
  bool keyedLate = false;
  rig.At(kStarted + 9, [&] { keyedLate = rig.sim.Radio().State().keyed; });
  w.AtTime(rig.s.start + kStarted + 10, MouseUp("cmdPTT", 1));
  w.AtTime(rig.s.start + kStarted + 20, Unload("frmHelp"));
  rig.Run(kStarted + 22);

  EXPECT_TRUE(keyedLate);  // not dropped by keep-alives the dialog held back
  const std::optional<double> release = FirstSync(rig, "U", kStarted + 1);
  ASSERT_TRUE(release);
  EXPECT_NEAR(*release, kStarted + 10, 0.5);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
}

// A refused key is a state, not a wait: TUNE OFF is served while the foot
// switch is still down.
TEST(Supervisor, TheFootSwitchPressedDuringTuneDoesNotHoldTheOtherButtons) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup(/*extPtt=*/true);
  ScriptedWindowing& w = rig.s.windowing;
  w.AtTime(rig.s.start + kStarted, Click("cmdTune"));
  PressExternalKey(rig, kStarted + 2, true);
  w.AtTime(rig.s.start + kStarted + 3, Click("cmdTune"));
  PressExternalKey(rig, kStarted + 15, false);
  rig.Run(kStarted + 17);

  const std::optional<double> release = FirstSync(rig, "U", kStarted + 2);
  ASSERT_TRUE(release);
  EXPECT_LT(*release, kStarted + 4);
  EXPECT_EQ(rig.s.p.main.cmdTune.caption, "T&UNE ON");
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
}

TEST(Supervisor, ARowOfFrequencySelectDoesNotRetuneTheKeyedRadio) {
  LoopRig rig({.firmwareType = 3});
  WritePortSetup();
  WriteFile("M40List.txt", {"7.4 USB outside", "7.2 LSB ragchew"});
  ScriptedWindowing& w = rig.s.windowing;
  const double t0 = rig.s.start;
  w.AtTime(t0 + kStarted, Click("cmdXmit"));
  w.AtTime(t0 + kStarted + 1, Click("cmd40M"));
  w.AtTime(t0 + kStarted + 5, InDialog("frmBandSelect", Click("Option1(0)")));
  bool keyedInBand = false;
  rig.At(kStarted + 8, [&] {
    keyedInBand = rig.sim.Radio().State().keyed && rig.sim.Radio().State().freq == "0712500";
  });
  w.AtTime(t0 + kStarted + 10, InDialog("frmBandSelect", Click("cmdExit")));
  rig.Run(kStarted + 12);

  EXPECT_EQ(RetunesWhileKeyed(rig), std::vector<std::string>{});
  EXPECT_TRUE(keyedInBand);
  EXPECT_EQ(rig.s.p.main.txtInfo.text, "Frequency Select: not retuned while transmitting");
  EXPECT_EQ(rig.sim.Radio().State().freq, "0712500");
}

// The amplifier's tune carrier ends at 20 s while a VFO B digit is held.
TEST(Supervisor, TheAmplifierTuneKeepsItsLimitWhileAVfoBDigitIsHeld) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  rig.At(kStarted, [&] {
    rig.s.p.main.lblAmpTuned.caption = "Start Tune";  // as the amplifier reports it
    rig.s.p.main.requests.tuneAmp = true;
  });
  rig.s.windowing.AtTime(rig.s.start + kStarted + 1, MouseDown("cmdVFOB(5)", 1));
  rig.s.windowing.AtTime(rig.s.start + kStarted + 36, MouseUp("cmdVFOB(5)", 1));
  rig.Run(kStarted + 38);

  const std::optional<double> keyed = FirstSync(rig, "K", kStarted);
  const std::optional<double> released = FirstSync(rig, "U", kStarted + 1);
  ASSERT_TRUE(keyed && released);
  EXPECT_LE(*released - *keyed, 20.5);
  EXPECT_EQ(rig.s.p.main.txtInfo.text, "Timeout: Tune Cancelled");
}

// The amplifier's "tuned" unkeys the radio during XMT: the buttons follow.
TEST(Supervisor, AnAmplifierThatEndsTheTransmissionLeavesTheButtonsShowingReceive) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  ScriptedWindowing& w = rig.s.windowing;
  const double t0 = rig.s.start;
  w.AtTime(t0 + kStarted, Click("cmdAmpPwr"));
  w.AtTime(t0 + kStarted + 5, Click("cmdAmpOpr"));
  rig.At(kStarted + 7, [&] { rig.sim.Radio().TurnFrequency("1426000", rig.s.clock.Now()); });
  w.AtTime(t0 + kStarted + 9, Click("cmdXmit"));
  rig.Run(kStarted + 16);

  const frmQD6250& f = rig.s.p.main;
  EXPECT_EQ(f.lblAmpTuned.caption, "Tuned");
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  EXPECT_EQ(f.cmdXmit.caption, "&XMT ON");
  EXPECT_TRUE(f.cmdXmit.enabled && f.cmdTune.enabled && f.cmdPTT.enabled);
}

}  // namespace
}  // namespace qd::test
