// The radio's channels (digit buttons, M->V, V->M, channel or VFO use) and the
// amplifier's power, operate and tune commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "loop_rig.h"
#include "panel/amplifier.h"
#include "panel/channels.h"
#include "panel/main_window_events.h"
#include "panel/transmit.h"
#include "panel/transmit_supervisor.h"

namespace qd::test {
namespace {

using vocab::Item;

// Shows a channel number on the two channel buttons, tens on cmdM(0) and units on cmdM(1);
// `digits` needs at least two characters.
void ShowChannel(frmQD6250& f, const char* digits) {
  f.cmdM[0].caption = std::string(1, digits[0]);
  f.cmdM[1].caption = std::string(1, digits[1]);
}

TEST(ChannelDigits, AClickStepsOnceAndBeepsAtTheEnds) {
  struct Case {
    const char* from;
    int index;
    int button;
    const char* to;
    // Button 1 steps up and button 2 steps down, by ten on cmdM(0) and by one on cmdM(1). A step
    // that would leave 00..99 keeps the number and beeps once: 95 with the tens up would reach
    // 105. Otherwise the units carry, as 09 becomes 10.
    int beeps;
  } cases[] = {
      {"95", 0, 1, "95", 1}, {"95", 1, 1, "96", 0}, {"00", 0, 2, "00", 1},
      {"00", 1, 2, "00", 1}, {"42", 0, 2, "32", 0}, {"09", 1, 1, "10", 0},
  };
  for (const Case& c : cases) {
    Scenario s;
    RegisterMainWindowHandlers(s.p);
    ShowChannel(s.p.main, c.from);
    const std::string name = "cmdM(" + std::to_string(c.index) + ")";
    // The release is scheduled before the handler is called because the handler keeps stepping
    // until the scripted windowing delivers it. At 0.1 s that is only the first step.
    s.windowing.AtTime(s.start + 0.1, MouseUp(name, c.button));
    cmdM_MouseDown(s.p, c.index, c.button);
    const std::string shown = s.p.main.cmdM[0].caption + s.p.main.cmdM[1].caption;
    EXPECT_EQ(shown, c.to) << c.from << " " << name << " button " << c.button;
    EXPECT_EQ(s.windowing.beeps, c.beeps) << c.from << " " << name;
    EXPECT_EQ(s.radio.Sent(), "") << "in VFO use the digits only change the number";
    // No digit hold is left marked busy once the handler returns.
    EXPECT_FALSE(s.p.main.ChannelDigitBusy);
  }
}

TEST(ChannelDigits, HeldStepsRepeatAndInChannelUseTheChannelGoesOutOnRelease) {
  Scenario s;
  RegisterMainWindowHandlers(s.p);
  ShowChannel(s.p.main, "03");
  // Index 0 is channel use, so the chosen channel is sent to the radio.
  SelectOption(s.p.main.optChan, 0);
  // Held for 1.1 s, the digit takes the first step and then steps at 0.25, 0.5, 0.75 and 1.0 s,
  // which takes 03 to 08.
  s.windowing.AtTime(s.start + 1.1, MouseUp("cmdM(1)", 1));
  cmdM_MouseDown(s.p, 1, 1);
  // One step now and one per 0.25 s held.
  EXPECT_EQ(s.p.main.cmdM[0].caption + s.p.main.cmdM[1].caption, "08");
  // Only the final channel goes out, once, on release: none of C04 to C07 is sent.
  EXPECT_EQ(s.radio.Sent(), "C08\n");
}

TEST(Channels, RecallStoreAndChannelUse) {
  Scenario s;
  frmQD6250& f = s.p.main;
  ShowChannel(f, "07");
  s.p.status[Item::Freq].text = "F1425000";
  s.p.status.FreqWellFormed = true;
  s.p.status[Item::Mode].text = "M2";
  s.p.status[Item::Channel].text = "C07";

  f.requests.v2m = true;
  VfoToMemory(s.p);
  EXPECT_FALSE(f.requests.v2m);
  // The frame is P, the channel digits, the reported frequency without its F and the mode without
  // its M: P 07 1425000 2.
  EXPECT_EQ(s.radio.Sent(), "P0714250002\n");

  f.requests.m2v = true;
  MemoryToVfo(s.p);
  EXPECT_EQ(s.radio.Sent(), "P0714250002\nC07\n");
  EXPECT_EQ(f.lblInfo.caption, "Channel 07");

  // The radio already reports channel 07: choosing channel use sends nothing.
  for (std::size_t i = 0; i < f.cmdF.size(); ++i) f.cmdF[i].caption = std::string(1, "1425000"[i]);
  optChan_Click(s.p, 0);
  EXPECT_TRUE(f.FreqEntryLocked);
  EXPECT_EQ(f.ChannelSavedVfo, "1425000");
  EXPECT_EQ(s.radio.Sent(), "P0714250002\nC07\n");

  // Back to the VFO: its digits, its mode and its frequency come back, once.
  for (Button& b : f.cmdF) b.caption = "0";
  s.p.status[Item::Mode].text = "M1";
  const std::size_t before = s.radio.Sent().size();
  optChan_Click(s.p, 1);
  // The second click on VFO use, already chosen, must add nothing to the wire.
  optChan_Click(s.p, 1);
  EXPECT_FALSE(f.FreqEntryLocked);
  // The digits come back from ChannelSavedVfo and not from the zeroed buttons: the second digit of
  // 1425000 is 4.
  EXPECT_EQ(f.cmdF[1].caption, "4");
  EXPECT_EQ(s.radio.Sent().substr(before), "m\nF1425000\n");  // type 3 steps M1 -> M2
}

TEST(Channels, ChoosingAChannelTheRadioDoesNotReportSendsIt) {
  Scenario s;
  ShowChannel(s.p.main, "12");
  // C-- never equals the shown 12, so choosing channel use has to send C12.
  s.p.status[Item::Channel].text = "C--";
  optChan_Click(s.p, 0);
  EXPECT_EQ(s.radio.Sent(), "C12\n");
}

TEST(Channels, NoChannelIsChosenWhileTheTransmitterIsKeyed) {
  LoopRig rig({.firmwareType = 3});
  WritePortSetup();
  const double t0 = rig.s.start;
  rig.s.windowing.AtTime(t0 + 12, Click("cmdXmit"));
  rig.s.windowing.AtTime(t0 + 14, Click("optChan(0)"));
  rig.s.windowing.AtTime(t0 + 15, MouseDown("cmdM(0)", 1));
  rig.s.windowing.AtTime(t0 + 15.2, MouseUp("cmdM(0)", 1));
  rig.s.windowing.AtTime(t0 + 16, Click("cmdM2V"));
  // Back to the VFO would retune the radio and unlock the digits.
  rig.s.windowing.AtTime(t0 + 16.5, Click("optChan(1)"));
  rig.s.windowing.AtTime(t0 + 17, MouseDown("cmdF(1)", 1));
  rig.s.windowing.AtTime(t0 + 17.2, MouseUp("cmdF(1)", 1));
  // Windowing times are absolute (t0 +), while Run, At and CommandsSince take seconds from the
  // start.
  rig.Run(18);
  // The radio is still keyed at the end, so each command after the XMT click went out while keyed.
  ASSERT_TRUE(rig.sim.Radio().State().keyed);
  for (const std::string& c : rig.CommandsSince(12)) {
    EXPECT_NE(c[0], 'C') << c;
    EXPECT_NE(c[0], 'F') << c;
  }
}

TEST(Channels, AKeyPressedRightAfterChoosingAnOutOfBandChannelIsRefused) {
  LoopRig rig({.firmwareType = 3});
  WritePortSetup();
  // Channel 0 holds 0600000, which is out of band, so keying on it must be refused.
  ASSERT_TRUE(rig.sim.Radio().FillChannel(0, "0600000", 2));
  const double t0 = rig.s.start;
  // The channel digit is held while the key is pressed: the press is served
  // from inside the hold, before the main loop files anything.
  rig.s.windowing.AtTime(t0 + 12, Click("optChan(0)"));
  // Button 2 on cmdM(1) is held from 12 s to 13.5 s; the push-to-talk press and release both fall
  // inside that hold.
  rig.s.windowing.AtTime(t0 + 12, MouseDown("cmdM(1)", 2));
  rig.s.windowing.AtTime(t0 + 12.5, MouseDown("cmdPTT", 1));
  rig.s.windowing.AtTime(t0 + 13, MouseUp("cmdPTT", 1));
  rig.s.windowing.AtTime(t0 + 13.5, MouseUp("cmdM(1)", 2));
  rig.Run(16);
  // The radio did reach the channel, so the refusal is judged against a real out-of-band
  // frequency.
  ASSERT_EQ(rig.sim.Radio().State().freq, "0600000");
  for (const std::string& c : rig.CommandsSince(12)) EXPECT_NE(c, "K");
}

TEST(Channels, TheDigitsStayLockedAfterATransmissionOnTheRadiosChannels) {
  LoopRig rig({.firmwareType = 3});
  WritePortSetup();
  const double t0 = rig.s.start;
  rig.s.windowing.AtTime(t0 + 12, Click("optChan(0)"));
  rig.s.windowing.AtTime(t0 + 13, Click("cmdXmit"));
  rig.s.windowing.AtTime(t0 + 16, Click("cmdXmit"));
  rig.s.windowing.AtTime(t0 + 20, MouseDown("cmdF(1)", 1));
  rig.s.windowing.AtTime(t0 + 20.2, MouseUp("cmdF(1)", 1));
  rig.Run(22);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  // After the release, channel use still locks the digits, so the VFO digit click at 20 s sends no
  // F.
  EXPECT_TRUE(rig.s.p.main.FreqEntryLocked);
  for (const std::string& c : rig.CommandsSince(13)) EXPECT_NE(c[0], 'F') << c;
}

TEST(Channels, StoringWithoutAReadableReportSendsNothingAndSaysSo) {
  Scenario s;
  ShowChannel(s.p.main, "07");
  // The report is one digit short and marked unreadable; no P frame may be built from it.
  s.p.status[Item::Freq].text = "F142500 ";
  s.p.status.FreqWellFormed = false;
  s.p.status[Item::Mode].text = "M2";
  VfoToMemory(s.p);
  EXPECT_EQ(s.radio.Sent(), "");
  EXPECT_TRUE(s.p.main.txtInfo.visible);
}

TEST(Amplifier, PowerAndOperateFollowTheirLabels) {
  struct Case {
    void (*command)(Program&);
    // A pointer to the member label that the command reads and rewrites, so one table covers both
    // commands.
    Label frmQD6250::*label;
    const char* shown;
    const char* wire;
    const char* after;
  } cases[] = {
      {AmpPowerCmd, &frmQD6250::lblAmpPwr, "OFF", "O2\n", " >> "},
      {AmpPowerCmd, &frmQD6250::lblAmpPwr, "ON", "O1\n", " << "},
      {AmpPowerCmd, &frmQD6250::lblAmpPwr, " >> ", "", " >> "},
      {AmpOperateCmd, &frmQD6250::lblAmpOpStby, "Standby", "O4\n", " >> "},
      {AmpOperateCmd, &frmQD6250::lblAmpOpStby, "Operate", "O3\n", " << "},
      {AmpOperateCmd, &frmQD6250::lblAmpOpStby, "Warmup", "", "Warmup"},
  };
  for (const Case& c : cases) {
    Scenario s;
    (s.p.main.*c.label).caption = c.shown;
    c.command(s.p);
    EXPECT_EQ(s.radio.Sent(), c.wire) << c.shown;
    EXPECT_EQ((s.p.main.*c.label).caption, c.after) << c.shown;
  }
}

// An amplifier ready to tune on 14.250 MHz in a REMOTE panel.
void ReadyToTune(Scenario& s, const char* tuneLabel) {
  // Every tune case starts from REMOTE and a well-formed 14.250 MHz report; only the label and the
  // frequency are varied.
  s.p.main.ModeText = "REMOTE";
  s.p.status[Item::Freq].text = "F1425000";
  s.p.status.FreqWellFormed = true;
  s.p.main.lblAmpTuned.caption = tuneLabel;
}

TEST(Amplifier, TuneStartsOnlyWhenReadyAndInBandAndASecondClickStopsAtOnce) {
  // None of these labels is "Start Tune", so no carrier may be keyed.
  for (const char* label : {"Tuning", "Tuned", ""}) {
    Scenario s;
    ReadyToTune(s, label);
    AmpTuneCmd(s.p);
    EXPECT_EQ(s.radio.Sent(), "") << label;
  }
  Scenario out;
  ReadyToTune(out, "Start Tune");
  // The report stays marked well-formed; only its frequency is out of band.
  out.p.status[Item::Freq].text = "F0600000";
  AmpTuneCmd(out.p);
  EXPECT_EQ(out.radio.Sent(), "");
  EXPECT_FALSE(out.p.link.TuneTimerOn);

  Scenario s;
  ReadyToTune(s, "Start Tune");
  AmpTuneCmd(s.p);
  EXPECT_EQ(s.radio.Sent(), "K");
  EXPECT_EQ(s.p.main.lblAmpTuned.caption, " >> ");
  EXPECT_TRUE(s.p.link.TuneTimerOn);
  EXPECT_EQ(s.p.link.SyncChar, "K");
  // Taken just before the second click, to time how soon U follows it.
  const double second = s.Elapsed();
  AmpTuneCmd(s.p);
  ASSERT_EQ(s.radio.Writes(), (std::vector<std::string>{"K", "U"}));
  // The stop goes out within 10 ms of the click, without waiting for the tune timer.
  EXPECT_LT(*s.WhenSent("U") - second, 0.01);
  EXPECT_FALSE(s.p.link.TuneTimerOn);
  EXPECT_EQ(s.p.link.SyncChar, "U");
}

TEST(Amplifier, ATuneStartedBeforeMidnightTimesOutAfterIt) {
  constexpr double kStarted = 12;
  // The clock starts 12 s before 23:59:50, so the tune is requested ten seconds before midnight.
  LoopRig rig({.firmwareType = 2}, 23 * 3600.0 + 59 * 60 + 50 - kStarted);
  WritePortSetup();
  double startedAt = 0;
  rig.At(kStarted, [&] {
    rig.s.p.main.lblAmpTuned.caption = "Start Tune";  // as the amplifier reports it
    // The request flag is set directly, as the tune command would set it, so the main loop starts
    // the tune.
    rig.s.p.main.requests.tuneAmp = true;
    startedAt = rig.s.clock.TimeOfDay();
  });
  rig.Run(kStarted + 30);
  EXPECT_NEAR(startedAt, 23 * 3600.0 + 59 * 60 + 50, 0.1);
  EXPECT_EQ(rig.s.p.main.txtInfo.text, "Timeout: Tune Cancelled");
  EXPECT_FALSE(rig.s.p.link.TuneTimerOn);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  const std::vector<std::string> after = rig.CommandsSince(kStarted);
  // A K after the request shows the tune did start.
  EXPECT_NE(std::find(after.begin(), after.end(), "K"), after.end());
  // Released about 20 s later, past midnight.
  std::optional<double> releasedAt;
  for (const WireEntry& w : rig.s.RadioWrites())
    if (w.time > kStarted + 1 && w.bytes == "U" && !releasedAt) releasedAt = w.time;
  ASSERT_TRUE(releasedAt);
  // Started at 86390 s of the day, the release falls about 10 s into the next day, so the 20 s
  // timeout must be measured across the wrap from 86399 to 0.
  EXPECT_NEAR(*releasedAt - kStarted, 20.5, 1.0);
}

}  // namespace
}  // namespace qd::test
