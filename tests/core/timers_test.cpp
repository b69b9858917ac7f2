// Timer controls driven by the yield: ticks come at yields once the interval
// has passed, never into a handler that is still running, and an idle yield
// sleeps no longer than the next tick.
#include <gtest/gtest.h>

#include "program/events.h"
#include "program/timers.h"
#include "support/scenario.h"

namespace qd::test {
namespace {

class TimersTest : public ::testing::Test {
 protected:
  TimersTest() {
    form.name = "frmBandSelect";
    timer.name = "SyncTimer";
    // At 100 ms the expected ticks below fall at 0.1 s steps.
    timer.intervalMs = 100;
  }
  Scenario s{{.openRadioPort = false}};
  Program& p = s.p;
  Form& form = p.bandSelect;
  Timer& timer = p.bandSelect.SyncTimer;
};

TEST_F(TimersTest, TicksComeAtTheIntervalWhileEnabledAndStopWhenDisabled) {
  std::vector<double> ticks;
  OnTimer(p, form, timer, [&](Program&) { ticks.push_back(s.Elapsed()); });
  // A disabled timer sets no deadline, so an idle yield has no tick to wake for.
  EXPECT_EQ(SecondsToNextTick(p), std::nullopt);
  timer.enabled = true;
  EXPECT_NEAR(*SecondsToNextTick(p), 0.1, 1e-9);
  while (s.Elapsed() < 0.52) DoEvents(p);
  // By 0.52 s exactly five ticks have come, at 0.1, 0.2, 0.3, 0.4 and 0.5 s, each within a
  // microsecond.
  ASSERT_EQ(ticks.size(), 5u);
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 0.1 * (i + 1), 1e-6);

  timer.enabled = false;
  while (s.Elapsed() < 1.0) DoEvents(p);
  // Disabled at 0.52 s, the timer gives no tick up to 1.0 s.
  EXPECT_EQ(ticks.size(), 5u);
  EXPECT_EQ(SecondsToNextTick(p), std::nullopt);
}

TEST_F(TimersTest, AHandlerThatYieldsLongerThanTheIntervalIsNeverReEntered) {
  int depth = 0;
  int deepest = 0;
  int count = 0;
  OnTimer(p, form, timer, [&](Program& p) {
    ++depth;
    ++count;
    deepest = std::max(deepest, depth);
    // Each run yields for 0.35 s, more than three intervals, so ticks fall due while it is still
    // running.
    const double until = s.Elapsed() + 0.35;
    while (s.Elapsed() < until) DoEvents(p);
    --depth;
  });
  timer.enabled = true;
  while (s.Elapsed() < 2.0) DoEvents(p);
  // A depth of 1 shows no tick entered the running handler; four or more runs in two seconds show
  // ticks resume after each run ends.
  EXPECT_EQ(deepest, 1);
  EXPECT_GE(count, 4);
}

TEST_F(TimersTest, CountsAcrossMidnight) {
  // Starts 0.25 s before the end of the day, so the time of day wraps to zero a quarter second in;
  // ten ticks in one second show none lost or doubled at the wrap.
  Scenario late{{.startTimeOfDay = kSecondsPerDay - 0.25, .openRadioPort = false}};
  Program& q = late.p;
  int count = 0;
  OnTimer(q, q.bandSelect, q.bandSelect.SyncTimer, [&](Program&) { ++count; });
  q.bandSelect.SyncTimer.name = "SyncTimer";
  q.bandSelect.SyncTimer.intervalMs = 100;
  q.bandSelect.SyncTimer.enabled = true;
  while (late.Elapsed() < 1.0) DoEvents(q);
  EXPECT_EQ(count, 10);
}

}  // namespace
}  // namespace qd::test
