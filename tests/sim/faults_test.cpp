// Faults on demand: each changes what leaves the simulated radio as named.
#include <gtest/gtest.h>

#include "platform/serial_port.h"
#include "sim_bench.h"
#include "support/fake_serial_port.h"
#include "support/sim_peer.h"
#include "support/virtual_clock.h"

namespace qd::sim {
namespace {

// Each case gets a fresh Bench so faults do not carry over. Every case sends the same frequency
// command, which is echoed unchanged when no fault is set.
TEST(SimFaults, EachFaultShapesTheBurst) {
  // The explicit length of 2 keeps the embedded NUL: a plain char* constructor would stop at it.
  const std::string p("\377\0", 2);
  struct Case {
    const char* name;
    Faults faults;
    std::string answer;  // to "F0712500\n"
  } cases[] = {
      {"none", {}, "F0712500\n"},
      {"silent", {.silent = true}, ""},
      {"garbage", {.garbageLine = true}, "~q@&%z\nF0712500\n"},
      {"unknown code", {.unknownCode = true}, "F0712500\nY42\n"},
      {"parity", {.parityError = true}, p + "F0712500\n"},
      {"malformed F", {.malformedFreq = true}, "F071250\n"},
      {"eight-digit F", {.longFreq = true}, "F07125000\n"},
      {"cut", {.cutBursts = 1}, "F071"},
  };
  for (const Case& c : cases) {
    Bench b;
    b.radio.SetFaults(c.faults);
    EXPECT_EQ(b.Say("F0712500\n"), c.answer) << c.name;
  }
}

TEST(SimFaults, ACutBurstEndsInsideAMessageAndTheNextOneIsWhole) {
  Bench b;
  b.radio.MutableFaults().cutBursts = 1;
  // With one cut burst, the reply to a status query stops early.
  const std::string cut = b.Say("?\n");
  ASSERT_FALSE(cut.empty());
  EXPECT_NE(cut.back(), '\n');
  // The cut text is a strict prefix of the full status report.
  EXPECT_LT(cut.size(), b.radio.StatusReport().size());
  EXPECT_EQ(b.radio.StatusReport().substr(0, cut.size()), cut);
  // cutBursts counts down, so the second reply arrives whole.
  EXPECT_EQ(b.Say("?\n"), b.radio.StatusReport());
  // A sync answer and its meter reading lose the reading's digits.
  b.radio.MutableFaults().cutBursts = 1;
  // The sync echo survives, but the meter reading is cut right after its "J".
  EXPECT_EQ(b.Say("U"), "U\nJ");
}

TEST(SimFaults, SlowAnswersArriveAfterTheReadLimit) {
  Bench b;
  b.radio.MutableFaults().slow = true;
  b.radio.Receive("?\n", b.t);
  ASSERT_TRUE(b.radio.NextDue().has_value());
  // The answer is due more than 0.8 s after the query, the read limit the name refers to.
  EXPECT_GT(*b.radio.NextDue() - b.t, 0.8);
  EXPECT_EQ(b.radio.TakeOutput(b.t + 0.8), "");
  EXPECT_EQ(b.Wait(3.0), b.radio.StatusReport());
}

TEST(SimFaults, DropsTheGivenShareOfBurstsSpreadEvenly) {
  Bench b;
  b.radio.MutableFaults().dropShare = 0.5;
  std::string answers;
  // A burst that gets no answer is marked "-" and an answered one "A". A share of 0.5 drops every
  // second burst, starting with the second one.
  for (int i = 0; i < 6; ++i) answers += b.Say("(1\n").empty() ? "-" : "A";
  EXPECT_EQ(answers, "A-A-A-");
  b.radio.MutableFaults().dropShare = 1.0;
  // A share of 1.0 drops every burst.
  EXPECT_EQ(b.Say("?\n"), "");
}

TEST(SimFaults, FlappingFlipsTheControlStateEveryPeriodUntilStopped) {
  Bench b;  // starts at 1000 s, REMOTE
  b.radio.MutableFaults().flapSeconds = 4;
  // The first flip happens immediately, from REMOTE to local.
  EXPECT_EQ(b.Wait(0.1), "R0\n");  // at once
  EXPECT_FALSE(b.radio.State().remote);
  // The next flip is due 4 s after the first: 0.1 + 3.8 s passes in silence and the next 0.2 s
  // brings R1.
  EXPECT_EQ(b.Wait(3.8), "");
  EXPECT_EQ(b.Wait(0.2), "R1\n");  // at 1004
  EXPECT_EQ(b.Wait(4), "R0\n");
  b.radio.MutableFaults().flapSeconds = 0;
  // A period of 0 stops flapping, and the state stays at the last flip, local.
  EXPECT_EQ(b.Wait(20), "");
  EXPECT_FALSE(b.radio.State().remote);
}

TEST(SimFaults, ParityErrorsAndBreaksReachThePortAsEvents) {
  test::VirtualClock clock;
  test::FakeSerialPort port(clock);
  test::SimPeer peer({.firmwareType = 2});
  port.AttachPeer(&peer);
  ASSERT_TRUE(port.Open(1, "9600,O,7,1", Handshake::None));
  peer.Radio().MutableFaults().parityError = true;
  port.Output("F0712500\n");
  port.WaitForInput(1.0);
  clock.Advance(0.1);
  // The altered first character reaches the input, and a parity event is queued alongside it.
  EXPECT_EQ(port.Input(), ":0712500\n");
  std::optional<PortEvent> e = port.TakeEvent();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->code, comm_event::kRxParity);

  // A break brings no data, only an event.
  peer.Radio().SendBreak(clock.Now());
  port.WaitForInput(1.0);
  clock.Advance(0.1);
  EXPECT_EQ(port.Input(), "");
  e = port.TakeEvent();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->code, comm_event::kBreak);
}

TEST(SimPeerOnFakePort, StatusQueryAnswersThroughThePort) {
  test::VirtualClock clock;
  test::FakeSerialPort port(clock);
  test::SimPeer peer({.firmwareType = 3});
  port.AttachPeer(&peer);
  ASSERT_TRUE(port.Open(1, "9600,O,7,1", Handshake::None));
  const double sent = clock.Now();
  port.Output("?\n");
  ASSERT_GT(port.WaitForInput(0.8), 0u);
  // The first byte comes after the two query characters, the latency and one character.
  EXPECT_NEAR(clock.Now() - sent, 3 * peer.Radio().CharacterTime() + kDefaultLatency, 1e-6);
  clock.Advance(0.5);
  EXPECT_EQ(port.Input(), peer.Radio().StatusReport());
  // The radio logs the command text without its line feed.
  EXPECT_EQ(peer.Radio().CommandTexts(), std::vector<std::string>{"?"});
}

}  // namespace
}  // namespace qd::sim
