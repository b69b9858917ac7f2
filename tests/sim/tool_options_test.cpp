// The simulator's command line and its control lines.
#include <gtest/gtest.h>

#include "sim/command_line.h"
#include "sim/control_lines.h"
#include "sim_bench.h"

namespace qd::sim {
namespace {

// Some options land in the radio's settings under o.sim. The others, such as port directory, port,
// log file, faults and channels, are tool-level fields.
TEST(SimCommandLine, OptionsReachTheRadioSettings) {
  const ParsedCommandLine p = ParseCommandLine({"--firmware",
                                                "2",
                                                "--port-dir",
                                                "/tmp/x",
                                                "--port",
                                                "16",
                                                "--baud",
                                                "4800",
                                                "--local",
                                                "--latency",
                                                "35",
                                                "--log",
                                                "cmds.txt",
                                                "--warmup",
                                                "0.5",
                                                "--tune-time",
                                                "1",
                                                "--test-time",
                                                "4",
                                                "--test-fault",
                                                "--fault-code",
                                                "053",
                                                "--silent",
                                                "--slow",
                                                "--drop",
                                                "0.25",
                                                "--cut",
                                                "2",
                                                "--garbage",
                                                "--unknown-code",
                                                "--bad-freq",
                                                "--long-freq",
                                                "--channel",
                                                "3,0712500,2",
                                                "--channel",
                                                "99,2999999,4",
                                                "--flap",
                                                "4"});
  ASSERT_EQ(p.error, "");
  const ToolOptions& o = p.options;
  EXPECT_EQ(o.sim.firmwareType, 2);
  EXPECT_EQ(o.portDir, "/tmp/x");
  EXPECT_EQ(o.port, 16);
  EXPECT_EQ(o.sim.baud, 4800);
  EXPECT_FALSE(o.sim.remote);
  // Latency is given in milliseconds: 35 becomes 0.035 s.
  EXPECT_DOUBLE_EQ(o.sim.latency, 0.035);
  EXPECT_EQ(o.logFile, "cmds.txt");
  EXPECT_DOUBLE_EQ(o.sim.warmUpTime, 0.5);
  EXPECT_DOUBLE_EQ(o.sim.tuneTime, 1);
  EXPECT_DOUBLE_EQ(o.sim.testTime, 4);
  EXPECT_TRUE(o.testFault);
  // The fault code stays a string, so the leading zero of "053" survives.
  EXPECT_EQ(o.sim.faultCode, "053");
  // These flags take no value: naming one sets its fault.
  EXPECT_TRUE(o.faults.silent && o.faults.slow && o.faults.garbageLine && o.faults.unknownCode &&
              o.faults.malformedFreq && o.faults.longFreq);
  EXPECT_DOUBLE_EQ(o.faults.dropShare, 0.25);
  EXPECT_EQ(o.faults.cutBursts, 2);
  EXPECT_DOUBLE_EQ(o.faults.flapSeconds, 4);
  // Repeated --channel options accumulate in order.
  ASSERT_EQ(o.channels.size(), 2u);
  EXPECT_EQ(o.channels[0].channel, 3);
  // Frequency digits stay text, seven of them, and are not converted to a number.
  EXPECT_EQ(o.channels[0].stored.digits, "0712500");
  EXPECT_EQ(o.channels[0].stored.mode, 2);
  EXPECT_EQ(o.channels[1].channel, 99);
  EXPECT_EQ(o.channels[1].stored.digits, "2999999");
  EXPECT_EQ(o.channels[1].stored.mode, 4);
  EXPECT_FALSE(o.help);
  // --help on its own sets the help flag.
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
}

TEST(SimCommandLine, BadValuesAreRefusedWithAReason) {
  // Set against the accepted values above and in the band test, this gives the ranges. Firmware 1
  // to 3 is accepted, and a value is required. Port 1 to 16 and channel up to 99 are accepted.
  // Frequency must be exactly seven digits below 3000000. Channel mode is accepted up to 4. The
  // fault code must be three digits. Drop must be at most 1. Cut, latency and flap may not be
  // negative, and flap must be finite. A signal level of 22 and a width of 5 are refused, and a
  // signal needs all three fields.
  const std::vector<std::vector<std::string>> bad{
      {"--firmware", "4"},
      {"--firmware"},
      {"--port", "0"},
      {"--port", "17"},
      {"--baud", "fast"},
      {"--latency", "-5"},
      {"--drop", "1.5"},
      {"--cut", "-1"},
      {"--flap", "-2"},
      {"--flap", "inf"},
      {"--fault-code", "12"},
      {"--frobnicate"},
      {"extra"},
      {"--channel", "100,0712500,1"},
      {"--channel", "5,3000000,1"},
      {"--channel", "5,0712500,5"},
      {"--channel", "5,712500,1"},
      {"--channel", "05,0712500"},
      {"--channel", ",0712500,1"},
      {"--signal", "0707400,15"},
      {"--signal", "3000000,15,2400"},
      {"--signal", "0707400,22,2400"},
      {"--signal", "0707400,15,5"},
      {"--signal", "707400,15,2400"},
  };
  for (const auto& args : bad)
    EXPECT_NE(ParseCommandLine(args).error, "") << args[0] << ' ' << args.back();
}

TEST(SimControlLines, ChangeTheRadioWhileItRuns) {
  Bench b;
  struct Case {
    std::string line;
    bool ok;
    std::string unasked;  // what the radio reports because of it
  } cases[] = {
      {"local", true, "R0\n"},
      {"remote", true, "R1\n"},
      {"freq 1425000", true, "F1425000\n"},
      {"freq 3000000", false, ""},
      {"mode 1", true, "M1\nS1\n'0\n"},
      {"mode 9", false, ""},
      {"drop 2", false, ""},
      {"flap -1", false, ""},
      {"silent maybe", false, ""},
      {"dance", false, ""},
      {"", true, ""},
  };
  // Each line is applied, then 0.1 s passes to collect whatever the radio reports unasked.
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyControlLine(b.radio, c.line, b.t).ok, c.ok) << c.line;
    EXPECT_EQ(b.Wait(0.1), c.unasked) << c.line;
  }
  // The remaining lines are checked through the state they change, not through their ok result.
  ApplyControlLine(b.radio, "fault on", b.t);
  EXPECT_TRUE(b.radio.State().testFault);
  ApplyControlLine(b.radio, "longfreq on", b.t);
  ApplyControlLine(b.radio, "cut 3", b.t);
  EXPECT_TRUE(b.radio.MutableFaults().longFreq);
  EXPECT_EQ(b.radio.MutableFaults().cutBursts, 3);
  ApplyControlLine(b.radio, "flap 2.5", b.t);
  EXPECT_DOUBLE_EQ(b.radio.MutableFaults().flapSeconds, 2.5);
  // "quit" changes nothing on the radio. It only sets the quit flag in the result.
  EXPECT_TRUE(ApplyControlLine(b.radio, "quit", b.t).quit);
}

}  // namespace
}  // namespace qd::sim
