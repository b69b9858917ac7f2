// Tuning through the running program: digit clicks, the knob keys and the
// boxes, A->B and swap, from the operator's actions to the simulated radio.
#include <gtest/gtest.h>

#include "loop_rig.h"

namespace qd::test {
namespace {

constexpr double kStarted = 12;  // start-up is over well before this

std::string Digits(const std::array<Button, 7>& digits) {
  std::string text;
  for (const Button& b : digits) text += b.caption;
  return text;
}

TEST(TuningLoop, TheOperatorTunesTheRadioFromThePanel) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  ScriptedWindowing& w = rig.s.windowing;
  const double t0 = rig.s.start;
  const sim::RadioState& radio = rig.sim.Radio().State();
  frmQD6250& f = rig.s.p.main;

  // The radio starts on 7.125 MHz LSB, MED AGC.
  w.AtTime(t0 + kStarted, MouseDown("cmdF(4)", 1));
  w.AtTime(t0 + kStarted, MouseUp("cmdF(4)", 1));
  // Chosen in one pass: AGC is served before the mode.
  w.AtTime(t0 + kStarted + 3, ChooseText("cmbMode", "CW"));
  w.AtTime(t0 + kStarted + 3, ChooseText("cmbAGC", "FAST"));
  w.AtTime(t0 + kStarted + 6, ChooseText("cmbStepSize", "10Hz"));
  w.AtTime(t0 + kStarted + 6, KeyDown(68));  // "d"
  w.AtTime(t0 + kStarted + 9, Click("cmdA2B"));
  w.AtTime(t0 + kStarted + 10, MouseDown("cmdVFOB(2)", 1));
  w.AtTime(t0 + kStarted + 10.1, MouseUp("cmdVFOB(2)", 1));
  w.AtTime(t0 + kStarted + 12, Click("cmdSwap"));
  rig.Run(kStarted + 15);

  const std::string sent = Visible(rig.s.SentSince(kStarted));
  const auto agc = sent.find("A4");
  const auto mode = sent.find("M4<LF>F0712600<LF>");
  ASSERT_NE(agc, std::string::npos) << sent;
  ASSERT_NE(mode, std::string::npos) << sent;
  EXPECT_LT(agc, mode);
  EXPECT_NE(sent.find("F0712599<LF>F0712599<LF>"), std::string::npos) << sent;
  // The swap tunes the radio to the old VFO B in the old VFO B mode, USB.
  EXPECT_NE(sent.find("M1<LF>F0722599<LF>"), std::string::npos) << sent;

  EXPECT_EQ(radio.freq, "0722599");
  EXPECT_EQ(radio.mode, 1);
  EXPECT_EQ(radio.agc, 4);
  EXPECT_EQ(Digits(f.cmdF), "0722599");
  EXPECT_EQ(Digits(f.cmdVFOB), "0712599");
  EXPECT_EQ(f.cmbVFOBMode.text, "CW");
  EXPECT_EQ(f.cmbMode.text, "USB");
  EXPECT_EQ(f.cmbAGC.text, "FAST");
}

}  // namespace
}  // namespace qd::test
