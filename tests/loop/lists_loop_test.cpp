// Frequency Select and the band scan through the running program: a band
// button's request opens the dialog from the main loop, which waits while the
// dialog keeps the link alive, and resumes when it closes.
#include <gtest/gtest.h>

#include "loop_rig.h"

namespace qd::test {
namespace {

constexpr double kStarted = 12;  // start-up is over well before this

TEST(ListsLoop, ABandButtonOpensItsListAndARowTunesTheRadioWhileSyncsGoOn) {
  LoopRig rig({.firmwareType = 3});
  WritePortSetup();
  WriteFile("M20List.txt", {"14.074 USB FT8 calling", "14.2 LSB ragchew"});
  ScriptedWindowing& w = rig.s.windowing;
  const double t0 = rig.s.start;
  frmQD6250& f = rig.s.p.main;
  bool mainDisabledWhileOpen = true;
  rig.OnYield([&] {
    if (rig.s.p.bandSelect.loaded && f.enabled) mainDisabledWhileOpen = false;
  });
  w.AtTime(t0 + kStarted, Click("cmd20M"));
  w.AtTime(t0 + kStarted + 40, InDialog("frmBandSelect", Click("Option1(0)")));
  w.AtTime(t0 + kStarted + 45, InDialog("frmBandSelect", Click("cmdExit")));
  rig.Run(kStarted + 50);

  EXPECT_EQ(rig.s.windowing.shownForms.back(), "frmBandSelect");
  EXPECT_EQ(rig.s.p.bandSelect.fraBand.caption, "20 Meters");
  EXPECT_TRUE(mainDisabledWhileOpen);
  EXPECT_TRUE(f.enabled);
  EXPECT_FALSE(f.requests.band[5]);
  EXPECT_EQ(rig.sim.Radio().State().freq, "1407400");
  EXPECT_EQ(rig.sim.Radio().State().mode, 1);
  EXPECT_EQ(f.lblInfo.caption, "FT8 calling");
  // The dialog's timer kept syncing while the main loop waited.
  int syncsWhileOpen = 0;
  for (const auto& c : rig.sim.Radio().Log())
    if (c.text == "U" && c.time - t0 > kStarted + 1 && c.time - t0 < kStarted + 40)
      ++syncsWhileOpen;
  EXPECT_GE(syncsWhileOpen, 1);
  // And the main loop syncs again after it closed.
  const std::vector<std::string> after = rig.CommandsSince(kStarted + 46);
  EXPECT_NE(std::find(after.begin(), after.end(), "U"), after.end());
}

TEST(ListsLoop, TheBandScanBlocksTransmitWhileOpenAndTheGuardReturnsAfter) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  ScriptedWindowing& w = rig.s.windowing;
  const double t0 = rig.s.start;
  frmQD6250& f = rig.s.p.main;
  bool keyableWhileOpen = false;
  rig.OnYield([&] {
    if (rig.s.p.scanBands.loaded && (f.cmdXmit.enabled || f.cmdTune.enabled))
      keyableWhileOpen = true;
  });
  w.AtTime(t0 + kStarted, Click("mnuScanBands"));
  w.AtTime(t0 + kStarted + 1, InDialog("frmScanBands", Click("cmd40M")));
  w.AtTime(t0 + kStarted + 1, InDialog("frmScanBands", Click("cmdScanUp")));
  w.AtTime(t0 + kStarted + 10, Click("cmdXmit"));  // the disabled main window drops it
  w.AtTime(t0 + kStarted + 12, Unload("frmScanBands"));
  rig.Run(kStarted + 16);

  EXPECT_FALSE(keyableWhileOpen);
  EXPECT_FALSE(rig.s.p.link.ScanActive);
  EXPECT_NE(f.lblInBand.caption, "Scanning");
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  const std::vector<std::string> sent = rig.CommandsSince(kStarted);
  EXPECT_NE(std::find(sent.begin(), sent.end(), "F0700000"), sent.end());
  EXPECT_EQ(std::find(sent.begin(), sent.end(), "K"), sent.end());
}

TEST(ListsLoop, ATransmissionRunningUnderTheBandListEndsWhenTheRadioLeavesTheBand) {
  LoopRig rig({.firmwareType = 3});
  WritePortSetup();
  ScriptedWindowing& w = rig.s.windowing;
  const double t0 = rig.s.start;
  w.AtTime(t0 + kStarted, Click("cmdXmit"));
  w.AtTime(t0 + kStarted + 2, Click("cmd40M"));
  rig.At(kStarted + 6, [&] { rig.sim.Radio().TurnFrequency("0600000", rig.s.clock.Now()); });
  w.AtTime(t0 + kStarted + 30, InDialog("frmBandSelect", Click("cmdExit")));
  bool keyedWhileOpen = false;
  rig.OnYield([&] {
    if (rig.s.p.bandSelect.loaded && rig.sim.Radio().State().keyed) keyedWhileOpen = true;
  });
  rig.Run(kStarted + 32);

  EXPECT_TRUE(keyedWhileOpen);  // the transmission did run under the dialog
  const std::vector<std::string> later = rig.CommandsSince(kStarted + 8);
  EXPECT_EQ(std::find(later.begin(), later.end(), "K"), later.end());
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  EXPECT_EQ(rig.s.p.main.cmdXmit.caption, "&XMT ON");
}

}  // namespace
}  // namespace qd::test
