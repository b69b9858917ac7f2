// What the CAT port's frequency and mode settings do to the simulated radio,
// for each firmware type's command form.
#include <gtest/gtest.h>

#include <algorithm>

#include "cat/ts2000_commands.h"
#include "cat_fixture.h"

namespace qd::test {
namespace {

// Tests that CAT frequency and mode sets from the logger reach the simulated radio in each
// firmware type's command form, and that later queries report the result. Each test builds a
// RadioCatScenario and seeds the radio with TurnFrequency or TurnMode. It calls QueryStatus before
// any exchange, then checks the radio's log, the bytes written to it and the logger's answers.
// RadioObeyed scans the log for an entry with exactly this text that the radio obeyed, and gives
// false on an empty log.
bool RadioObeyed(RadioCatScenario& s, const std::string& command) {
  for (const sim::LoggedCommand& c : s.sim.Radio().Log())
    if (c.text == command && c.obeyed) return true;
  return false;
}

TEST(CatRadio, FrequencySetTunesTheRadioAndTheNextQueryReportsIt) {
  struct Case {
    const char* sent;
    const char* radioCommand;
    const char* answer;
  };
  // The radio form counts tens of Hz: 7125000 Hz becomes F0712500 and 7125009 also becomes
  // F0712500. With 13 digits, only the first 11 (00029999990, so 29999990 Hz) are read, giving
  // F2999999.
  const Case cases[] = {
      {"FA00007125000;", "F0712500", "FA00007125000;"},
      {"FA00007125009;", "F0712500", "FA00007125000;"},  // units of Hz dropped
      {"FA00014070000;", "F1407000", "FA00014070000;"},
      {"FA0002999999012;", "F2999999", "FA00029999990;"},  // extra digits ignored
  };
  for (int firmware : {1, 2, 3}) {
    for (const Case& c : cases) {
      RadioCatScenario s(firmware);
      s.sim.Radio().TurnFrequency("1420000", s.clock.Now());
      s.QueryStatus();
      // A known 14.2 MHz start means a set that never took shows as the old frequency in the
      // answer.
      ASSERT_EQ(s.Exchange("FA;"), "FA00014200000;");

      // A set draws no reply on the CAT port, only a radio command.
      EXPECT_EQ(s.Exchange(c.sent), "") << c.sent;
      EXPECT_TRUE(RadioObeyed(s, c.radioCommand)) << c.sent << " type " << firmware;
      EXPECT_EQ(s.Exchange("FA;"), c.answer) << c.sent << " type " << firmware;
    }
  }
}

TEST(CatRadio, FrequencySetsOutsideTheRadiosRangeReachNothing) {
  for (const char* set :
       {"FA00000050000;", "FA00035000000;", "FA00030000000;", "FA00000000000;", "FA00001599990;"}) {
    RadioCatScenario s(3);
    s.sim.Radio().TurnFrequency("1420000", s.clock.Now());
    s.QueryStatus();
    // SentSince(before) limits the check to radio bytes written after this mark.
    const double before = s.Elapsed();
    EXPECT_EQ(s.Exchange(set), "") << set;
    // Not pending means nothing was queued for the main loop.
    EXPECT_FALSE(s.p.cat.CatCommandPending) << set;
    EXPECT_EQ(s.SentSince(before), "") << set;
    // The logger's next poll shows the set did not take.
    EXPECT_EQ(s.Exchange("FA;"), "FA00014200000;") << set;
  }
}

TEST(CatRadio, QueriesBehindASetWaitForTheRadiosAnswerToIt) {
  RadioCatScenario s(3);
  s.sim.Radio().TurnFrequency("1420000", s.clock.Now());
  s.sim.Radio().TurnMode(2, s.clock.Now());
  s.QueryStatus();
  s.LoggerSends("FA00007125000;");
  DoEvents(s.p, 0);
  const double setAt = s.clock.Now();
  // Polls while SetFreq pauses after its command and while it reads the reply.
  const std::vector<double> pollsAfter = {0.1, 0.3, 0.47, 0.5};
  // Each poll is scheduled to arrive while ServiceCatCommand is still carrying out the set.
  for (double delay : pollsAfter) s.cat.Arrive(setAt + delay, "FA;MD;");
  ServiceCatCommand(s.p);

  // Never the old frequency once the set was taken, never the set before the
  // radio confirmed it; each poll answered once, in order, within a second.
  std::vector<std::string> answers;
  for (const WireEntry& w : s.cat.Wire())
    if (w.fromProgram) {
      answers.push_back(w.bytes);
      // Every answer comes after the last poll, so all of them were held until the radio
      // confirmed.
      EXPECT_GT(w.time - setAt, pollsAfter.back()) << w.bytes;
      EXPECT_LT(w.time - setAt, 1.0) << w.bytes;
    }
  // Each FA;MD; poll draws two answers.
  ASSERT_EQ(answers.size(), 2 * pollsAfter.size());
  for (std::size_t i = 0; i < answers.size(); ++i)
    EXPECT_EQ(answers[i], i % 2 ? "MD1;" : "FA00007125000;") << i;
  // rfind('F') picks the last frequency command written to the radio.
  EXPECT_EQ(Visible(s.radio.Sent().substr(s.radio.Sent().rfind('F'))), "F0712500<LF>");
  EXPECT_EQ(s.sim.Radio().State().freq, "0712500");
}

TEST(CatRadio, HamlibsRepeatsOfASetBeingCarriedOutRetuneOnce) {
  // Hamlib checks each set with ID; and, after 0.2 s without an answer, sends
  // both again.
  RadioCatScenario s(3);
  s.p.cat.CatRigType = kTs2000RigType;
  s.QueryStatus();
  const std::size_t sentBefore = s.radio.Sent().size();
  s.LoggerSends("FA00010125000;ID;");
  DoEvents(s.p, 0);
  const double setAt = s.clock.Now();
  // Two more copies of the set arrive while the first is being carried out.
  for (double after : {0.2, 0.4}) s.cat.Arrive(setAt + after, "FA00010125000;ID;");
  ServiceCatCommand(s.p);

  // Three identical sets still yield one radio write.
  EXPECT_EQ(Visible(s.radio.Sent().substr(sentBefore)), "F1012500<LF>");
  EXPECT_EQ(s.cat.Writes(), (std::vector<std::string>{"ID019;", "ID019;", "ID019;"}));
  EXPECT_FALSE(s.p.cat.CatCommandPending);
  EXPECT_EQ(s.Exchange("FA;"), "FA00010125000;");
}

TEST(CatRadio, ASetBackToWhereTheRadioIsCancelsTheOneBeforeIt) {
  RadioCatScenario s(3);
  s.QueryStatus();
  const std::size_t sentBefore = s.radio.Sent().size();
  // The radio already sits at 7125000 Hz, so the second set cancels the first and nothing is sent.
  EXPECT_EQ(s.Exchange("FA00010125000;FA00007125000;FA;"), "FA00007125000;");
  EXPECT_EQ(s.radio.Sent().substr(sentBefore), "");
}

TEST(CatRadio, ASetTheRadioNeverConfirmedIsNotClaimedOnceCarriedOut) {
  // RadioReports stands in for the radio's reports, and nothing answers the set.
  CatScenario s;  // no radio on the line
  s.RadioReports("F1420000");
  s.LoggerSends("FA00007125000;");
  DoEvents(s.p, 0);
  // The query waits for the set, which the radio never confirms.
  EXPECT_EQ(s.Exchange("FA;"), "FA00014200000;");
  ServiceCatCommand(s.p);
  EXPECT_EQ(Visible(s.radio.Sent()), "F0712500<LF>");
  // The unconfirmed set leaves the reported frequency unchanged.
  EXPECT_EQ(s.Exchange("FA;"), "FA00014200000;");
}

TEST(CatRadio, AQueryBehindASetInOneReceiveReadsTheRadiosAnswerToIt) {
  RadioCatScenario s(3);
  s.QueryStatus();
  EXPECT_EQ(s.Exchange("FA00010125000;FA;"), "FA00010125000;");
  EXPECT_EQ(s.Exchange("FA;"), "FA00010125000;");
}

TEST(CatRadio, ModeSetUsesEachFirmwareTypesCommandForm) {
  struct Case {
    int firmware;
    const char* sent;
    int radioModeBefore;  // 1 USB, 2 LSB, 3 AME, 4 CW
    const char* radioWrite;
    int radioModeAfter;
  };
  // Types 1 and 3 step forward through four modes, one M or m per step. From 2 to 1 takes three
  // steps (2, 3, 4, 1), and from 4 to 3 also takes three (4, 1, 2, 3). Type 2 names the mode, then
  // sends the frequency again.
  const Case cases[] = {
      {1, "MD1;", 1, "M\n", 2},   {3, "MD1;", 1, "m\n", 2},   {2, "MD1;", 1, "M2\nF1420000\n", 2},
      {1, "MD2;", 2, "MMM\n", 1}, {3, "MD3;", 1, "mmm\n", 4}, {2, "MD5;", 4, "M3\nF1420000\n", 3},
      {1, "MD5;", 4, "MMM\n", 3},
  };
  for (const Case& c : cases) {
    RadioCatScenario s(c.firmware);
    s.sim.Radio().TurnFrequency("1420000", s.clock.Now());
    s.sim.Radio().TurnMode(c.radioModeBefore, s.clock.Now());
    s.QueryStatus();
    const double before = s.Elapsed();

    EXPECT_EQ(s.Exchange(c.sent), "");
    const std::string sent = s.SentSince(before);
    // Only the prefix is compared, because more bytes may follow.
    EXPECT_EQ(sent.substr(0, std::string(c.radioWrite).size()), c.radioWrite)
        << c.sent << " type " << c.firmware << ": " << Visible(sent);
    EXPECT_EQ(s.sim.Radio().State().mode, c.radioModeAfter) << c.sent << " type " << c.firmware;
  }
}

TEST(CatRadio, ModeSetToTheRadiosModeSendsNothing) {
  for (int firmware : {1, 2, 3}) {
    RadioCatScenario s(firmware);
    s.sim.Radio().TurnMode(1, s.clock.Now());  // USB
    s.QueryStatus();
    const double before = s.Elapsed();
    // MD2 names mode 1, where the radio already is.
    EXPECT_EQ(s.Exchange("MD2;"), "");
    EXPECT_EQ(s.SentSince(before), "") << "type " << firmware;
  }
}

TEST(CatRadio, ModeQueryAfterModeSetReportsTheNewMode) {
  RadioCatScenario s(3);
  s.QueryStatus();
  s.Exchange("MD3;");
  EXPECT_EQ(s.Exchange("MD;"), "MD3;");
}

}  // namespace
}  // namespace qd::test
