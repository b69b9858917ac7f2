// The CAT port's receive and line events: queries answered at the yield that
// delivers them, commands cut between receives kept and completed, sets
// queued one per kind for the main loop; line errors, break and modem lines.
#include <gtest/gtest.h>

#include "cat/cat_refusals.h"
#include "cat_fixture.h"

namespace qd::test {
namespace {

using vocab::Item;

struct CatReceive : ::testing::Test {
  CatScenario s;
  void SetUp() override {
    s.RadioReports("F1420000");
    s.RadioReports("M2");
  }
};

TEST_F(CatReceive, QueriesAreAnsweredAtTheYieldThatDeliversThem) {
  s.LoggerSends("FA;");
  DoEvents(s.p, 0);
  EXPECT_EQ(s.Answers(), "FA00014200000;");
  s.LoggerSends("MD;FA;");
  DoEvents(s.p, 0);
  EXPECT_EQ(s.cat.Writes(), (std::vector<std::string>{"FA00014200000;", "MD1;", "FA00014200000;"}));
  EXPECT_EQ(s.p.main.txtInCat.text, "MD;FA;");
  EXPECT_EQ(s.p.main.txtOutCAT.text, "FA00014200000;");
  EXPECT_FALSE(s.p.cat.CatCommandPending);  // nothing for the main loop
  EXPECT_EQ(s.p.cat.CatBuffer, "");
}

TEST_F(CatReceive, CommandCutBetweenReceivesIsServedWhenItsRestArrives) {
  struct Case {
    std::vector<std::string> pieces;
    std::vector<std::string> writes;
  };
  const std::vector<Case> cases = {
      {{"FA;M", "D;"}, {"FA00014200000;", "MD1;"}},
      {{"MD;FA", ";"}, {"MD1;", "FA00014200000;"}},  // a one-byte rest
      {{"FA;", "MD", ";FA;"}, {"FA00014200000;", "MD1;", "FA00014200000;"}},
  };
  for (const Case& c : cases) {
    CatScenario t;
    t.RadioReports("F1420000");
    t.RadioReports("M2");
    for (const std::string& piece : c.pieces) {
      t.LoggerSends(piece);
      t.Pass();
    }
    EXPECT_EQ(t.cat.Writes(), c.writes) << c.pieces[0] << "|" << c.pieces[1];
    EXPECT_EQ(t.p.cat.CatBuffer, "");
  }
}

TEST_F(CatReceive, SetsWaitOnePerKindAndQueriesBehindThemWaitForThem) {
  // A logger's knob tunes faster than the main loop comes round, then it polls.
  for (int i = 0; i < 40; ++i) {
    s.LoggerSends("FA000" + std::to_string(1400000 + 100 * i) + "0;");
    if (i == 20) s.LoggerSends("MD3;MD5;");
    DoEvents(s.p, 0);
  }
  s.LoggerSends("FA;MD;");
  DoEvents(s.p, 0);
  ASSERT_TRUE(s.p.cat.CatCommandPending);
  ASSERT_EQ(s.p.cat.CatSets.size(), 2u);  // the newest of each kind, in the order last set
  EXPECT_EQ(s.p.cat.CatSets[0].value, "M3");
  EXPECT_EQ(s.p.cat.CatSets[1].value, "1403900");
  EXPECT_EQ(s.radio.Sent(), "");  // only the main loop writes to the radio
  EXPECT_EQ(s.cat.Sent(), "");    // the polls wait for the sets before them
  EXPECT_EQ(s.p.cat.CatBuffer, "FA;MD;");

  const double serviceAt = s.clock.Now();
  ServiceCatCommand(s.p);
  // M2 -> M3 is one step. No radio answers it here: by the time the mode
  // change has waited for the reply, the frequency set is stale and dropped.
  ASSERT_GT(s.clock.Now() - serviceAt, kCatSetLifetimeSeconds);
  EXPECT_EQ(Visible(s.radio.Sent()), "m<LF>");
  EXPECT_FALSE(s.p.cat.CatCommandPending);
  // Then the polls are answered, with what the radio last reported.
  EXPECT_EQ(s.cat.Writes(), (std::vector<std::string>{"FA00014200000;", "MD1;"}));
}

TEST_F(CatReceive, AnOverlongUnterminatedRunIsDroppedAndTheNextCommandServed) {
  for (char c : {'x', 'X'}) {
    s.LoggerSends(std::string(kCatBufferLimit + 40, c));
    s.Pass();
    EXPECT_EQ(s.p.cat.CatBuffer, "");
    EXPECT_EQ(s.Exchange("FA;"), "FA00014200000;");
  }
}

TEST_F(CatReceive, NoReceiveEventBelowThreeCharacters) {
  s.LoggerSends("FA");
  DoEvents(s.p, 0);
  EXPECT_FALSE(s.p.cat.CatCommandPending);
  s.LoggerSends(";");
  s.Pass();
  EXPECT_EQ(s.Answers(), "FA00014200000;");
}

TEST_F(CatReceive, LineEventsSetTheirFlags) {
  using Flag = bool CommFlags::*;
  struct Case {
    int code;
    Flag flag;  // nullptr: none of the nine
    bool comError;
  };
  const Case cases[] = {
      {comm_event::kFrame, &CommFlags::rxFrame, true},
      {comm_event::kOverrun, &CommFlags::rxOverrun, true},
      {comm_event::kRxOver, &CommFlags::rxOverflow, true},
      {comm_event::kRxParity, &CommFlags::rxParity, true},
      {comm_event::kTxFull, &CommFlags::txFull, true},
      {comm_event::kDcb, &CommFlags::dcbError, true},
      {comm_event::kCd, &CommFlags::evCd, false},
      {comm_event::kCts, &CommFlags::evCts, false},
      {comm_event::kDsr, &CommFlags::evDsr, false},
      {comm_event::kRing, nullptr, false},
      {comm_event::kEof, nullptr, false},
      {comm_event::kBreak, nullptr, false},
  };
  const Flag all[] = {&CommFlags::rxFrame,  &CommFlags::rxOverrun, &CommFlags::rxOverflow,
                      &CommFlags::rxParity, &CommFlags::txFull,    &CommFlags::dcbError,
                      &CommFlags::evCd,     &CommFlags::evCts,     &CommFlags::evDsr};
  for (const Case& c : cases) {
    CatScenario t;
    t.cat.InjectEvent(t.clock.Now(), c.code);
    t.Pass();
    for (Flag f : all) EXPECT_EQ(t.p.main.comm2.*f, f == c.flag) << "event " << c.code;
    EXPECT_EQ(t.p.main.lblComStat.caption, c.comError ? "Com2 Error" : "No Com") << c.code;
    EXPECT_EQ(t.p.cat.CatBreakSeen, c.code == comm_event::kBreak) << "event " << c.code;
    // Reception goes on.
    t.RadioReports("F1420000");
    EXPECT_EQ(t.Exchange("FA;"), "FA00014200000;") << "event " << c.code;
  }
}

TEST_F(CatReceive, ABreakOnTheLineIsSeenAndReceptionGoesOn) {
  s.LoggerSends(std::string("\377\0\0", 3));
  s.Pass();
  EXPECT_TRUE(s.p.cat.CatBreakSeen);
  EXPECT_EQ(s.Exchange("FA;"), "FA00014200000;");
}

TEST_F(CatReceive, ALostDeviceShowsNoCatPortAndAnswersNothing) {
  // The port layer closes a vanished device, then reports it.
  s.cat.Close();
  MSComm2_OnComm(s.p, comm_event::kDeviceLost);
  s.LoggerSends("FA;");
  s.Pass();
  EXPECT_EQ(s.p.main.txtInCat.text, kNoCatPort);
  EXPECT_EQ(s.p.main.txtOutCAT.text, kNoCatPort);
  EXPECT_EQ(s.Answers(), "");
}

}  // namespace
}  // namespace qd::test
