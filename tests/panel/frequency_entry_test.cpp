// VFO A from the panel: clicks and holds on its digits, single steps (wheel,
// arrow keys) and the knob keys, on the wire to the simulated radio.
#include "panel/frequency_entry.h"

#include "panel/tuning_fixture.h"

namespace qd::test {
namespace {

struct ClickCase {
  const char* name;
  const char* shown;
  int index;
  int button;
  const char* after;
  int beeps;
};

class DigitClick : public ::testing::TestWithParam<ClickCase> {};

// A click: the release is already queued when the press is served, and still
// one step is taken, sent, and sent again at the end.
TEST_P(DigitClick, StepsOnceAndSendsTheResultTwice) {
  const ClickCase& c = GetParam();
  Tuning t;
  t.Show(t.f.cmdF, c.shown);
  t.f.lblInfo.caption = "Channel 03";
  t.AtYield(1, MouseUp("cmdF(" + std::to_string(c.index) + ")", c.button));
  cmdF_MouseDown(t.p, c.index, c.button);
  EXPECT_EQ(t.Shown(t.f.cmdF), c.after);
  EXPECT_EQ(t.s.windowing.beeps, c.beeps);
  const std::string line = std::string("F") + c.after + "<LF>";
  EXPECT_EQ(t.Sent(), line + line);
  EXPECT_EQ(t.f.lblInfo.caption, "");
  EXPECT_FALSE(t.f.DigitBusy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitClick,
    ::testing::Values(ClickCase{"UpAtTheTopBeeps", "2999999", 3, kStepUp, "2999999", 1},
                      ClickCase{"TenMegahertzUpPastTheTop", "2500000", 0, kStepUp, "2500000", 1},
                      ClickCase{"DownAtTheBottomBeeps", "0160000", 6, kStepDown, "0160000", 1},
                      ClickCase{"UpIntoEightDigits", "0999999", 6, kStepUp, "1000000", 0},
                      ClickCase{"DownIntoALeadingZero", "1000000", 6, kStepDown, "0999999", 0},
                      ClickCase{"RightButtonOnTheKilohertz", "1425000", 4, kStepDown, "1424900",
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

// Released during pass 8's yield: a pass that sends lasts its 0.4 s pause and
// the radio's answer; one that does not send runs at once.
TEST(DigitHold, EightPassesOnTheKilohertzSendPassesOneToFiveSevenAndTheEnd) {
  Tuning t;
  t.QueryRadio();
  t.Show(t.f.cmdF, "1425000");
  bool released = false;
  t.p.watches.push_back([&released](Program& p) {
    // Taken at the yield that ends pass 8 (it steps without sending).
    if (!released && p.main.DigitRepeatCount == 7) {
      p.actions.Post(MouseUp("cmdF(4)", kStepUp));
      released = true;
    }
  });
  cmdF_MouseDown(t.p, 4, kStepUp);
  EXPECT_EQ(t.Sent(),
            "F1425100<LF>F1425200<LF>F1425300<LF>F1425400<LF>F1425500<LF>"
            "F1425700<LF>F1425800<LF>");
  EXPECT_EQ(t.Radio().freq, "1425800");
  EXPECT_EQ(t.Shown(t.f.cmdF), "1425800");
  EXPECT_FALSE(t.f.DigitHeld);

  // The hold is over: the next press is served.
  t.p.watches.clear();
  t.s.radio.ClearWire();
  t.AtYield(t.s.windowing.yields + 1, MouseUp("cmdF(6)", kStepUp));
  cmdF_MouseDown(t.p, 6, kStepUp);
  EXPECT_EQ(t.Sent(), "F1425801<LF>F1425801<LF>");
}

// A press on another digit while one is held (the other mouse button) takes
// over the repeat: its step shows at once and joins the next send.
TEST(DigitHold, APressDuringAHoldTakesItOver) {
  Tuning t;
  t.QueryRadio();
  t.Show(t.f.cmdF, "1425000");
  const double base = t.s.clock.Now();
  t.s.windowing.AtTime(base + 0.2, MouseDown("cmdF(2)", kStepDown));
  t.s.windowing.AtTime(base + 0.3, MouseUp("cmdF(2)", kStepDown));
  cmdF_MouseDown(t.p, 4, kStepUp);
  EXPECT_EQ(t.Sent(), "F1425100<LF>F1415100<LF>F1415100<LF>");
  EXPECT_EQ(t.Radio().freq, "1415100");
}

TEST(DigitHold, AStrayShownValueStepsNothingAndEndsOnRelease) {
  Tuning t;
  t.Show(t.f.cmdF, "3100000");
  t.AtYield(4, MouseUp("cmdF(2)", kStepUp));
  cmdF_MouseDown(t.p, 2, kStepUp);
  EXPECT_EQ(t.Sent(), "");
  EXPECT_EQ(t.Shown(t.f.cmdF), "3100000");
  EXPECT_EQ(t.s.windowing.beeps, 0);
  EXPECT_FALSE(t.f.DigitBusy);
}

TEST(DigitHold, TheReleaseEndsItEvenWhileTheWindowIsDisabled) {
  Tuning t;
  t.Show(t.f.cmdF, "1425000");
  t.f.enabled = false;  // a dialog opened during the hold
  // During the second pass's wait for the radio.
  t.s.windowing.AtTime(t.s.clock.Now() + 0.6, MouseUp("cmdF(4)", kStepUp));
  cmdF_MouseDown(t.p, 4, kStepUp);
  EXPECT_EQ(t.Sent(), "F1425100<LF>F1425200<LF>F1425200<LF>");
}

TEST(DigitHold, NothingMovesWhileFrequencyEntryIsLocked) {
  Tuning t;
  t.Show(t.f.cmdF, "1425000");
  t.f.cmbStepSize.text = "1KHz";
  t.f.FreqEntryLocked = true;  // transmitting
  cmdF_MouseDown(t.p, 4, kStepUp);
  cmdF_Step(t.p, 4, kStepDown);
  Form_KeyDown(t.p, kKeyUp, 0);
  EXPECT_EQ(t.Shown(t.f.cmdF), "1425000");
  EXPECT_EQ(t.Sent(), "");
}

struct KeyCase {
  const char* stepSize;
  int keyCode;
  const char* wire;  // one step, sent twice; empty: nothing
};

TEST(KnobKeys, StepByTheChosenStepSize) {
  const KeyCase cases[] = {
      {"10Hz", kKeyUp, "F1425001<LF>F1425001<LF>"},
      {"100Hz", kKeyDown, "F1424990<LF>F1424990<LF>"},
      {"1KHz", kKeyUp, "F1425100<LF>F1425100<LF>"},
      {"10KHz", kKeyDown, "F1424000<LF>F1424000<LF>"},
      {"OFF", kKeyUp, ""},
      {"10Hz", 69, ""},  // "E": not a knob key
  };
  for (const KeyCase& c : cases) {
    Tuning t;
    t.Show(t.f.cmdF, "1425000");
    t.f.cmbStepSize.text = c.stepSize;
    Form_KeyDown(t.p, c.keyCode, 0);
    EXPECT_EQ(t.Sent(), c.wire) << c.stepSize << " " << c.keyCode;
    EXPECT_FALSE(t.f.DigitBusy);
  }
}

// Keys and notches that arrive while a step is in service join it: shown at
// once and carried by the next frequency sent.
TEST(KnobKeys, AutoRepeatWhileAStepIsInServiceJoinsIt) {
  Tuning t;
  t.Show(t.f.cmdF, "1425000");
  t.f.cmbStepSize.text = "10Hz";
  t.AtYield(1, Tuning::Key(kKeyUp));
  t.AtYield(2, Tuning::Key(kKeyUp));
  Form_KeyDown(t.p, kKeyUp, 0);
  EXPECT_EQ(t.Sent(), "F1425002<LF>F1425003<LF>F1425003<LF>");

  // Delivered through the window's key event, whatever has the focus.
  t.s.radio.ClearWire();
  t.p.actions.Post(Tuning::Key(kKeyDown));
  DoEvents(t.p, 0);
  EXPECT_EQ(t.Sent(), "F1425002<LF>F1425002<LF>");
}

TEST(SingleStep, AWheelNotchStepsTheDigitOnceAsAKeyDoes) {
  Tuning t;
  t.Show(t.f.cmdF, "1425000");
  Action notch;
  notch.control = "cmdF(0)";
  notch.event = "Step";
  notch.button = kStepUp;
  t.p.actions.Post(notch);
  DoEvents(t.p, 0);
  EXPECT_EQ(t.Shown(t.f.cmdF), "2425000");
  EXPECT_EQ(t.Sent(), "F2425000<LF>F2425000<LF>");

  // A notch that arrives before the first step went out rides with it.
  t.s.radio.ClearWire();
  notch.control = "cmdF(2)";
  t.p.actions.Post(notch);
  notch.control = "cmdF(1)";
  t.AtYield(t.s.windowing.yields + 2, notch);
  DoEvents(t.p, 0);
  EXPECT_EQ(t.Shown(t.f.cmdF), "2535000");
  EXPECT_EQ(t.Sent(), "F2535000<LF>F2535000<LF>");
}

}  // namespace
}  // namespace qd::test
