// The fault matrix: the whole panel against the simulated radio, each fault
// of one table switched on from start-up and in the middle of a session,
// while the operator toggles XMT and station software polls "FA;" on the CAT
// port. For every row: the program keeps running and yielding, the link is
// whole again within the row's stated time of the radio answering again, no
// keying breaks the keying invariants and the radio is not left keyed, the
// files in the working folder are whole, and every CAT poll is answered, also
// during the fault. Prints the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "cat_poller.h"
#include "keying_watch.h"
#include "radio_faults.h"
#include "whole_files.h"

namespace qd::test {
namespace {

constexpr double kFaultSeconds = 30;
constexpr double kMidSessionStart = 15;  // start-up is over well before this
constexpr double kXmtEverySeconds = 7;
constexpr double kCatPollSeconds = 1;
// Station software starts once the panel has opened the CAT port.
constexpr double kFirstCatPoll = 2;
// A CAT poll is answered within this, whatever the radio does.
constexpr double kCatAnswerSeconds = 1.0;
// The program yields at least this often (start-up's REMOTE set-up is the longest stretch).
constexpr double kLongestYieldGap = 5;

struct Row {
  RadioFault fault;
  double fromStartUp;  // seconds to recover after the radio answers again
  double midSession;
};

// Recovery bounds, from the radio answering again: a sync interval (2.2 s)
// and what the fault's aftermath costs on top (a restart's queries and REMOTE
// set-up, a lost port looked for once a second, the next frequency report).
const Row kMatrix[] = {
    {RadioFault::Silent, 6, 6},   {RadioFault::Slow, 4, 4},    {RadioFault::Drop, 4, 4},
    {RadioFault::Cut, 5, 5},      {RadioFault::Parity, 4, 4},  {RadioFault::Breaks, 4, 4},
    {RadioFault::Garbage, 4, 4},  {RadioFault::BadFreq, 4, 4}, {RadioFault::Flapping, 6, 6},
    {RadioFault::PortGone, 6, 6},
};

struct Outcome {
  std::optional<double> recoveredAfter;
  int keyings = 0;
  int catPolls = 0;
  int catAnswers = 0;
  int catAnswersDuringFault = 0;
  int catFrequencyAnswers = 0;
  double catLongestWait = 0;
  double longestYieldGap = 0;
  bool ended = false;  // the shutdown at the end ran
  std::vector<std::string> problems;
};

Outcome RunRow(RadioFault fault, bool midSession, double bound) {
  LoopRig rig({.firmwareType = 3});
  KeyWatch keys(rig);
  FaultSwitch faults(rig, keys);
  RecoveryWatch recovery(rig);
  CatPoller cat(rig.s.start + kFirstCatPoll, kCatPollSeconds);
  rig.s.cat.AttachPeer(&cat);
  WritePortSetup();
  WriteFile("CATSetup.txt", {"2", "4800,N,8,1", "comNone", "TS-2000"});
  WriteFile("QD6250ini.txt", {"1000", "1000", "1425000", "USB", "Split Off", "OFF"});

  const double faultOn = midSession ? kMidSessionStart : 0;
  const double faultOff = faultOn + kFaultSeconds;
  const double end = faultOff + bound + 15;
  Outcome out;
  int answersAtOn = 0;
  if (midSession) {
    rig.At(faultOn, [&] {
      answersAtOn = cat.answers;
      faults.Set(fault, true);
    });
  } else {
    faults.Set(fault, true);
  }
  rig.At(faultOff, [&] {
    out.catAnswersDuringFault = cat.answers - answersAtOn;
    faults.AllOff("1435000");
    recovery.Start();
  });
  // The operator keys and releases all along; at the end XMT is let go and the panel closed.
  for (double t = 10; t < end - 10; t += kXmtEverySeconds)
    rig.s.windowing.AtTime(rig.s.start + t, Click("cmdXmit"));
  rig.At(end - 5, [&] {
    if (rig.s.p.main.cmdXmit.caption == "&XMT OFF") rig.s.p.actions.Post(Click("cmdXmit"));
  });
  rig.At(end, [&] { rig.s.p.actions.Post(Unload()); });

  double lastYield = rig.s.clock.Now();
  rig.OnYield([&] {
    const double now = rig.s.clock.Now();
    out.longestYieldGap = std::max(out.longestYieldGap, now - lastYield);
    lastYield = now;
    if (cat.OldestWait(now) > kCatAnswerSeconds) {
      std::ostringstream s;
      s << "at " << now - rig.s.start << " s a CAT poll waits " << cat.OldestWait(now) << " s";
      if (out.problems.empty() || out.problems.back().find("CAT poll") == std::string::npos)
        out.problems.push_back(s.str());
    }
    for (const std::string& p : PartlyWrittenFiles(rig.dir.path())) out.problems.push_back(p);
  });
  try {
    out.ended = rig.Run(end + 10);
  } catch (const std::exception& e) {
    out.problems.push_back(std::string("escaped: ") + e.what());
  } catch (...) {
    out.problems.push_back("an exception escaped the program");
  }
  for (const std::string& p : keys.FinalViolations()) out.problems.push_back(p);
  for (const std::string& p : PartlyWrittenFiles(rig.dir.path())) out.problems.push_back(p);
  out.recoveredAfter = recovery.RecoveredAfter();
  out.keyings = keys.keyings;
  out.catPolls = cat.polls;
  out.catAnswers = cat.answers;
  out.catLongestWait = cat.longestWait;
  out.catFrequencyAnswers = cat.frequencyAnswers;
  return out;
}

TEST(FaultMatrix, EachFaultFromStartUpAndMidSessionRecoversSafely) {
  std::printf("%-30s %-5s %10s %6s %8s %14s %9s %4s %9s\n", "fault", "when", "recovered", "bound",
              "keyings", "CAT answers", "CAT wait", "FA", "yield gap");
  for (const Row& row : kMatrix) {
    for (bool mid : {false, true}) {
      const double bound = mid ? row.midSession : row.fromStartUp;
      const Outcome o = RunRow(row.fault, mid, bound);
      const std::string name =
          std::string(FaultName(row.fault)) + (mid ? ", mid-session" : ", from start-up");
      char recovered[32] = "never";
      if (o.recoveredAfter) std::snprintf(recovered, sizeof recovered, "%.1f s", *o.recoveredAfter);
      char answers[32];
      std::snprintf(answers, sizeof answers, "%d/%d (%d)", o.catAnswers, o.catPolls,
                    o.catAnswersDuringFault);
      std::printf("%-30s %-5s %10s %4.0f s %8d %14s %7.2f s %4d %7.2f s\n", FaultName(row.fault),
                  mid ? "mid" : "start", recovered, bound, o.keyings, answers, o.catLongestWait,
                  o.catFrequencyAnswers, o.longestYieldGap);
      ASSERT_TRUE(o.recoveredAfter) << name << ": the link never recovered";
      EXPECT_LE(*o.recoveredAfter, bound) << name;
      EXPECT_TRUE(o.ended) << name << ": the shutdown at the end did not run";
      EXPECT_LE(o.longestYieldGap, kLongestYieldGap) << name;
      EXPECT_GE(o.catAnswers, o.catPolls - 1) << name;
      EXPECT_GE(o.catAnswersDuringFault, kFaultSeconds / kCatPollSeconds - 1) << name;
      for (const std::string& p : o.problems) ADD_FAILURE() << name << ": " << p;
    }
  }
}

}  // namespace
}  // namespace qd::test
