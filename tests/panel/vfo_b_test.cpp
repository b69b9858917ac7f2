// VFO B's digits (never sent), the split choice, A->B and the swap that
// retunes the radio, on the wire to the simulated radio.
#include "panel/vfo_b.h"
#include "panel/frequency_entry.h"

#include "panel/tuning_fixture.h"

namespace qd::test {
namespace {

// One click on a VFO B digit: the seven digits shown before it, the digit's index from the left,
// the mouse button, and the digits expected after it. For example, "1425000" with index 5 and
// kStepDown changes the tens digit and gives 1425000 - 10 = 1424990.
struct ClampCase {
  const char* name;
  const char* shown;
  int index;
  int button;
  const char* after;
};

class VfoBClick : public ::testing::TestWithParam<ClampCase> {};

// The mouse-up is queued for the first yield, so the press takes one step and its loop ends. Only
// the shown digits change: no beep, nothing on the wire, and the busy flag is cleared again.
TEST_P(VfoBClick, StepsWithinTheRangeSilentlyAndSendsNothing) {
  const ClampCase& c = GetParam();
  Tuning t;
  t.Show(t.f.cmdVFOB, c.shown);
  t.AtYield(1, MouseUp("cmdVFOB(0)", c.button));
  cmdVFOB_MouseDown(t.p, c.index, c.button);
  EXPECT_EQ(t.Shown(t.f.cmdVFOB), c.after);
  EXPECT_EQ(t.s.windowing.beeps, 0);
  EXPECT_EQ(t.Sent(), "");
  EXPECT_FALSE(t.f.VfoBDigitBusy);
}

// Out-of-range digits are pulled into range before the step. "0000000" starts from the bottom, so
// stepping index 3 up gives 0160000 + 1000 = 0161000. "3500000" starts from the top, so stepping
// index 0 down gives 2999999 - 1000000 = 1999999.
INSTANTIATE_TEST_SUITE_P(
    Cases, VfoBClick,
    ::testing::Values(ClampCase{"TopStays", "2999999", 6, kStepUp, "2999999"},
                      ClampCase{"BottomStays", "0160000", 6, kStepDown, "0160000"},
                      ClampCase{"AllZerosStartFromTheBottom", "0000000", 3, kStepUp, "0161000"},
                      ClampCase{"AboveTheTopStartsFromTheTop", "3500000", 0, kStepDown, "1999999"},
                      ClampCase{"RightButtonSteps", "1425000", 5, kStepDown, "1424990"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VfoBHold, RepeatsEveryQuarterSecondUntilReleased) {
  Tuning t;
  t.Show(t.f.cmdVFOB, "1425000");
  // The release is scheduled on the clock rather than at a yield, so the held button keeps
  // stepping until scenario time reaches 1.0 s.
  t.s.windowing.AtTime(t.s.clock.Now() + 1.0, MouseUp("cmdVFOB(2)", kStepUp));
  cmdVFOB_MouseDown(t.p, 5, kStepUp);
  EXPECT_EQ(t.Shown(t.f.cmdVFOB), "1425040");  // steps at 0, 0.25, 0.5 and 0.75 s
  EXPECT_DOUBLE_EQ(t.s.Elapsed(), 1.0);
  EXPECT_EQ(t.Sent(), "");

  Action notch;  // a wheel notch steps once
  notch.control = "cmdVFOB(1)";
  notch.event = "Step";
  notch.button = kStepDown;
  // A posted Step action is handled by a single DoEvents pass. Index 1 is the hundred-thousands
  // digit: 1425040 - 100000 = 1325040.
  t.p.actions.Post(notch);
  DoEvents(t.p, 0);
  EXPECT_EQ(t.Shown(t.f.cmdVFOB), "1325040");
}

TEST(Split, RefusedWhileTheModesDifferAndOnOtherwise) {
  Tuning t;
  t.f.cmbMode.text = "USB";
  t.f.cmbVFOBMode.text = "LSB";
  // With the modes different, the click shows one message box and puts the option back on VFO A.
  RunAction(t.p, Click("optTXVFO(1)"));
  EXPECT_EQ(t.s.windowing.messageBoxes, std::vector<std::string>{"Modes must be same for Split"});
  EXPECT_EQ(t.f.lblSplit.caption, "Split Off");
  EXPECT_TRUE(t.f.optTXVFO[0].value);
  EXPECT_FALSE(t.f.optTXVFO[1].value);

  t.f.cmbVFOBMode.text = "USB";
  RunAction(t.p, Click("optTXVFO(1)"));
  EXPECT_EQ(t.f.lblSplit.caption, "Split On");
  EXPECT_TRUE(t.f.optTXVFO[1].value);
  // Turning split off needs no mode check, so the message-box count stays at one.
  RunAction(t.p, Click("optTXVFO(0)"));
  EXPECT_EQ(t.f.lblSplit.caption, "Split Off");
  EXPECT_EQ(t.s.windowing.messageBoxes.size(), 1u);
}

TEST(CopyVfoAToB, CopiesTheDigitsOnly) {
  Tuning t;
  t.Show(t.f.cmdF, "1425000");
  t.f.cmbMode.text = "CW";
  t.f.cmbVFOBMode.text = "USB";
  t.f.requests.a2b = true;
  // The a2b request flag is cleared by the copy itself. VFO B keeps its own mode even though VFO A
  // is on CW.
  CopyVfoAToB(t.p);
  EXPECT_EQ(t.Shown(t.f.cmdVFOB), "1425000");
  EXPECT_EQ(t.f.cmbVFOBMode.text, "USB");
  EXPECT_FALSE(t.f.requests.a2b);
  EXPECT_EQ(t.Sent(), "");
}

struct SwapCase {
  const char* name;
  int firmware;
  const char* modeA;
  const char* modeB;
  // Firmware type for the fixture, the two modes, and the exact visible text of the single write.
  const char* write;  // the one write to the radio
};

class Swap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(Swap, ExchangesTheDigitsAndTunesTheRadioInOneWrite) {
  const SwapCase& c = GetParam();
  Tuning t(c.firmware);
  t.QueryRadio();  // the radio is on 7.125 MHz LSB ("M2")
  t.Show(t.f.cmdF, "0712500");
  t.Show(t.f.cmdVFOB, "1425000");
  t.f.cmbMode.text = c.modeA;
  t.f.cmbVFOBMode.text = c.modeB;
  t.f.requests.swap = true;
  SwapVfos(t.p);
  EXPECT_FALSE(t.f.requests.swap);
  EXPECT_EQ(t.Shown(t.f.cmdF), "1425000");
  EXPECT_EQ(t.Shown(t.f.cmdVFOB), "0712500");
  EXPECT_EQ(t.f.cmbVFOBMode.text, c.modeA);
  // A mode change, when one is needed, goes out in the same write as the frequency, never as a
  // write of its own.
  ASSERT_EQ(t.s.radio.Writes().size(), 1u);
  EXPECT_EQ(Visible(t.s.radio.Writes()[0]), c.write);
  EXPECT_GE(t.s.Elapsed(), 0.4);
  // The reply is read so that the simulated radio's state reflects the write before its frequency
  // is checked.
  ReadReply(t.p);
  EXPECT_EQ(t.Radio().freq, "1425000");
}

// With equal modes only the frequency is sent. Firmware 2 sets the mode directly. Firmwares 1 and
// 3 step to it with repeated letters, and the count depends on the two modes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Swap,
    ::testing::Values(SwapCase{"EqualModes", 2, "LSB", "LSB", "F1425000<LF>"},
                      SwapCase{"DirectMode", 2, "USB", "LSB", "M2<LF>F1425000<LF>"},
                      SwapCase{"SteppedMode", 3, "LSB", "CW", "mm<LF>F1425000<LF>"},
                      SwapCase{"SteppedModeWraps", 1, "LSB", "USB", "MMM<LF>F1425000<LF>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Swap, NeitherExchangesNorSendsWhileLockedOrWithoutAFrequency) {
  Tuning t(2);
  t.Show(t.f.cmdF, "0712500");
  t.Show(t.f.cmdVFOB, "1425000");
  t.f.FreqEntryLocked = true;  // transmitting
  SwapVfos(t.p);
  EXPECT_EQ(t.Shown(t.f.cmdF), "0712500");

  t.f.FreqEntryLocked = false;
  t.Show(t.f.cmdVFOB, "0000000");
  SwapVfos(t.p);
  EXPECT_EQ(t.Shown(t.f.cmdF), "0000000");
  // Sent() covers both calls: neither the locked swap nor the one with an all-zero VFO B wrote
  // anything to the radio.
  EXPECT_EQ(t.Sent(), "");
}

}  // namespace
}  // namespace qd::test
