// The simulated band: signals from the command line and control lines, and
// the signal meter reading the band by the frequency the radio is tuned to.
#include <gtest/gtest.h>

#include "sim/command_line.h"
#include "sim/control_lines.h"
#include "sim_bench.h"

namespace qd::sim {
namespace {

// The "J" reading that answers a sync.
int Reading(Bench& b) {
  for (const std::string& m : Messages(b.Say("U")))
    if (m.starts_with("J")) return std::stoi(m.substr(1));
  ADD_FAILURE() << "no meter reading";
  return -1;
}

TEST(SimBand, SignalsComeFromTheCommandLine) {
  const ParsedCommandLine parsed =
      ParseCommandLine({"--signal", "0707400,15,2400", "--signal", "0718500 18 2700"});
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.options.sim.stations.size(), 2u);
  EXPECT_EQ(parsed.options.sim.stations[1].freq, 718500);
  EXPECT_EQ(parsed.options.sim.stations[1].level, 18);
  EXPECT_EQ(parsed.options.sim.stations[1].widthHz, 2700);
}

TEST(SimBand, TheSignalMetersReadTheBandWhereTheRadioIsTuned) {
  Bench b({.firmwareType = 3, .stations = {{707400, 15, 2400}}});
  b.Say("DDD\n");  // D1 -> D4: FWD reads signal strength while receiving
  struct Case {
    const char* freq;
    int low, high;  // the reading with its little noise
  } cases[] = {
      {"F0707400\n", 15, 17},  // the signal's centre
      {"F0707340\n", 7, 10},   // halfway down its side (600 Hz off, 1200 Hz half width)
      {"F0707600\n", 3, 5},    // beside it: the band's floor
      {"F0710000\n", 3, 5},
  };
  for (const Case& c : cases) {
    b.Say(c.freq);
    for (int i = 0; i < 5; ++i) {
      const int r = Reading(b);
      EXPECT_GE(r, c.low) << c.freq;
      EXPECT_LE(r, c.high) << c.freq;
    }
  }
  // Audio meters and transmit read as they always did.
  b.Say("F0707400\nDDD\n");  // D4 -> D1
  EXPECT_LE(Reading(b), 11);
}

TEST(SimBand, ControlLinesAddAndClearSignals) {
  Bench b({.firmwareType = 3});
  b.Say("DDDD\nF1420000\n");  // D5, REF
  EXPECT_TRUE(ApplyControlLine(b.radio, "signal 1420000 20 3000", b.t).ok);
  EXPECT_GE(Reading(b), 20);
  EXPECT_FALSE(ApplyControlLine(b.radio, "signal 1420000 20", b.t).ok);
  EXPECT_FALSE(ApplyControlLine(b.radio, "signal 1420000 25 3000", b.t).ok);
  EXPECT_TRUE(ApplyControlLine(b.radio, "signals clear", b.t).ok);
  EXPECT_LE(Reading(b), 10);  // the fixed reading of before
}

}  // namespace
}  // namespace qd::sim
