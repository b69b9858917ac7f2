// Tuning input that arrives while the radio is still taking the last
// frequency: every click, wheel notch and knob key shows at once and reaches
// the radio in the next frequency sent, for VFO A, VFO B and the channel.
#include <gtest/gtest.h>

#include <vector>

#include "panel/channels.h"
#include "panel/frequency_entry.h"
#include "panel/tuning_fixture.h"
#include "panel/vfo_b.h"

namespace qd::test {
namespace {

enum class Input { kClick, kNotch, kKey };

// Five of one kind of input on VFO A's 1 kHz digit (the knob on "1KHz"),
// starting 0.1 s after `base` and `spacing` apart.
void ScriptFive(Tuning& t, double base, Input input, double spacing) {
  const int button = kStepUp;
  for (int i = 0; i < 5; ++i) {
    const double at = base + 0.1 + i * spacing;
    switch (input) {
      case Input::kClick:
        t.s.windowing.AtTime(at, MouseDown("cmdF(4)", button));
        t.s.windowing.AtTime(at + 0.04, MouseUp("cmdF(4)", button));
        break;
      case Input::kNotch: {
        Action notch;
        notch.control = "cmdF(4)";
        notch.event = "Step";
        notch.button = button;
        t.s.windowing.AtTime(at, notch);
        break;
      }
      case Input::kKey:
        t.s.windowing.AtTime(at, Tuning::Key(kKeyUp));
        break;
    }
  }
}

// The shown digits each time they change, with the virtual time.
struct ShownLog {
  struct Entry {
    double time;
    std::string shown;
  };
  std::vector<Entry> entries;

  void Attach(Program& p, const std::array<Button, 7>& digits, VirtualClock& clock) {
    p.watches.push_back([this, &digits, &clock](Program&) {
      const std::string shown = Tuning::Shown(digits);
      if (entries.empty() || entries.back().shown != shown) entries.push_back({clock.Now(), shown});
    });
  }
  // When the digits first showed `shown`, if they did.
  std::optional<double> FirstShown(const std::string& shown) const {
    for (const Entry& e : entries)
      if (e.shown == shown) return e.time;
    return std::nullopt;
  }
};

// Yields as the main loop does until `seconds` after `base`.
void RunUntil(Tuning& t, double base, double seconds) {
  while (t.s.clock.Now() < base + seconds) DoEvents(t.p);
}

// The commands written to the radio, one per line.
std::vector<std::string> Commands(const std::string& wire) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t lf = wire.find('\n'); lf != std::string::npos; lf = wire.find('\n', start)) {
    lines.push_back(wire.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

struct CoalesceCase {
  const char* name;
  Input input;
  double spacing;
};

class FiveInputs : public ::testing::TestWithParam<CoalesceCase> {};

TEST_P(FiveInputs, ReachTheRadioAsTheFullSumAndShowAtOnce) {
  const CoalesceCase& c = GetParam();
  Tuning t;
  t.QueryRadio();
  t.Show(t.f.cmdF, "1425000");
  t.f.cmbStepSize.text = "1KHz";
  ShownLog log;
  log.Attach(t.p, t.f.cmdF, t.s.clock);
  const double base = t.s.clock.Now();
  ScriptFive(t, base, c.input, c.spacing);
  RunUntil(t, base, 4);

  EXPECT_EQ(t.Radio().freq, "1425500") << t.Sent();
  EXPECT_EQ(t.Shown(t.f.cmdF), "1425500");
  // Fewer, larger retunes than one exchange per input, the last one the sum.
  const std::vector<std::string> sent = Commands(t.s.radio.Sent());
  EXPECT_LT(sent.size(), 10u) << t.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), "F1425500");
  // Each input is on the display the moment it is delivered.
  for (int i = 0; i < 5; ++i) {
    const std::string expected = FreqDigitText(1425000 + (i + 1) * 100);
    const std::optional<double> shownAt = log.FirstShown(expected);
    ASSERT_TRUE(shownAt) << expected;
    EXPECT_NEAR(*shownAt - base, 0.1 + i * c.spacing, 1e-6) << expected;
  }
  EXPECT_FALSE(t.f.DigitBusy);
}

INSTANTIATE_TEST_SUITE_P(Cases, FiveInputs,
                         ::testing::Values(CoalesceCase{"ClicksAtATenth", Input::kClick, 0.1},
                                           CoalesceCase{"ClicksAtAFifth", Input::kClick, 0.2},
                                           CoalesceCase{"ClicksAtAQuarter", Input::kClick, 0.25},
                                           CoalesceCase{"NotchesAtATenth", Input::kNotch, 0.1},
                                           CoalesceCase{"NotchesAtAQuarter", Input::kNotch, 0.15},
                                           CoalesceCase{"KeysAtATenth", Input::kKey, 0.1},
                                           CoalesceCase{"KeysAtAFifth", Input::kKey, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TuningInput, UpThenDownEndsWhereItStarted) {
  Tuning t;
  t.QueryRadio();
  t.Show(t.f.cmdF, "1425000");
  const double base = t.s.clock.Now();
  t.s.windowing.AtTime(base + 0.1, MouseDown("cmdF(4)", kStepUp));
  t.s.windowing.AtTime(base + 0.15, MouseUp("cmdF(4)", kStepUp));
  t.s.windowing.AtTime(base + 0.25, MouseDown("cmdF(4)", kStepDown));
  t.s.windowing.AtTime(base + 0.3, MouseUp("cmdF(4)", kStepDown));
  RunUntil(t, base, 3);
  EXPECT_EQ(t.Radio().freq, "1425000") << t.Sent();
  EXPECT_EQ(t.Shown(t.f.cmdF), "1425000");
  EXPECT_EQ(Commands(t.s.radio.Sent()).back(), "F1425000");
}

TEST(TuningInput, StepsPastTheTopBeepAndTheOthersStillCount) {
  Tuning t;
  t.QueryRadio();
  t.Show(t.f.cmdF, "2999700");
  t.f.cmbStepSize.text = "1KHz";
  const double base = t.s.clock.Now();
  ScriptFive(t, base, Input::kKey, 0.1);
  RunUntil(t, base, 4);
  EXPECT_EQ(t.Radio().freq, "2999900");
  EXPECT_EQ(t.s.windowing.beeps, 3);
}

// A transmission that starts while steps wait for the radio: the next retune
// is refused, said so, and the display goes back to the radio's frequency.
TEST(TuningInput, ACoalescedRetuneAsksTheTransmitLock) {
  Tuning t;
  t.QueryRadio();
  t.Show(t.f.cmdF, "1425000");
  t.f.cmbStepSize.text = "1KHz";
  const double base = t.s.clock.Now();
  t.s.windowing.AtTime(base + 0.1, Tuning::Key(kKeyUp));
  t.s.windowing.AtTime(base + 0.2, Tuning::Key(kKeyUp));
  t.p.watches.push_back([&t, base](Program& p) {
    if (t.s.clock.Now() >= base + 0.15) p.main.TransmitOn = true;
  });
  RunUntil(t, base, 3);
  EXPECT_EQ(t.Sent(), "F1425100<LF>");
  EXPECT_EQ(t.Radio().freq, "1425100");
  EXPECT_EQ(t.Shown(t.f.cmdF), "1425100");
  EXPECT_EQ(t.f.txtInfo.text, "VFO A: not retuned while transmitting");
  EXPECT_FALSE(t.f.DigitBusy);
  EXPECT_FALSE(t.f.KeyStepPending);
}

TEST(TuningInput, KnobKeysDuringAHoldJoinIt) {
  Tuning t;
  t.QueryRadio();
  t.Show(t.f.cmdF, "1425000");
  t.f.cmbStepSize.text = "10Hz";
  const double base = t.s.clock.Now();
  t.s.windowing.AtTime(base + 0.1, MouseDown("cmdF(3)", kStepUp));
  t.s.windowing.AtTime(base + 0.3, Tuning::Key(kKeyUp));
  t.s.windowing.AtTime(base + 0.35, Tuning::Key(kKeyUp));
  t.s.windowing.AtTime(base + 0.7, MouseUp("cmdF(3)", kStepUp));
  RunUntil(t, base, 3);
  // Two 10 kHz steps of the hold (the press, one repeat) and the two keys.
  EXPECT_EQ(t.Shown(t.f.cmdF), "1427002");
  EXPECT_EQ(t.Radio().freq, "1427002");
}

TEST(TuningInput, VfoBClicksBetweenRepeatsAllCount) {
  Tuning t;
  t.Show(t.f.cmdVFOB, "1425000");
  ShownLog log;
  log.Attach(t.p, t.f.cmdVFOB, t.s.clock);
  for (int i = 0; i < 5; ++i) {
    t.s.windowing.AtTime(t.s.start + 0.1 + i * 0.1, MouseDown("cmdVFOB(4)", kStepUp));
    t.s.windowing.AtTime(t.s.start + 0.14 + i * 0.1, MouseUp("cmdVFOB(4)", kStepUp));
  }
  Action notch;
  notch.control = "cmdVFOB(6)";
  notch.event = "Step";
  notch.button = kStepDown;
  t.s.windowing.AtTime(t.s.start + 0.62, notch);
  RunUntil(t, t.s.start, 2);
  EXPECT_EQ(t.Shown(t.f.cmdVFOB), "1425499");
  EXPECT_NEAR(*log.FirstShown("1425300") - t.s.start, 0.3, 1e-6);
  EXPECT_EQ(t.Sent(), "");
  EXPECT_FALSE(t.f.VfoBDigitBusy);
}

TEST(TuningInput, ChannelClicksBetweenRepeatsAllCountAndTheLastIsSent) {
  Tuning t;
  t.f.cmdM[0].caption = "0";
  t.f.cmdM[1].caption = "3";
  SelectOption(t.f.optChan, 0);
  for (int i = 0; i < 5; ++i) {
    t.s.windowing.AtTime(t.s.start + 0.1 + i * 0.1, MouseDown("cmdM(1)", kStepUp));
    t.s.windowing.AtTime(t.s.start + 0.14 + i * 0.1, MouseUp("cmdM(1)", kStepUp));
  }
  RunUntil(t, t.s.start, 2);
  EXPECT_EQ(t.f.cmdM[0].caption + t.f.cmdM[1].caption, "08");
  // Sent on each release that ends a repeat: the last one is the sum.
  EXPECT_EQ(Commands(t.s.radio.Sent()).back(), "C08");
  EXPECT_EQ(t.Radio().channel, 8);
  EXPECT_FALSE(t.f.ChannelDigitBusy);
}

}  // namespace
}  // namespace qd::test
