// Keying the radio from the running panel against the simulated radio: XMT
// with and without split, push-to-talk by mouse and by the external key, the
// tune carrier, and the ways each one is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "loop_rig.h"
#include "panel/transmit.h"
#include "panel/transmit_supervisor.h"

namespace qd::test {
namespace {

// Each scenario times its clicks and checks as offsets from this, so start-up traffic never lands
// in the windows the tests read.
constexpr double kStarted = 12;  // start-up is over well before this

// The radio on 14.250 MHz, VFO B on 14.270 MHz in the same mode (LSB).
void WriteSplitSettings(const char* split, const char* vfoB = "1427000") {
  // The third field is VFO B's frequency digits and the fifth the split state; the default
  // "1427000" stays in band, while "0600000" is passed to put VFO B out of band.
  WriteFile("QD6250ini.txt", {"1000", "1000", vfoB, "LSB", split, "OFF"});
}

// One radio write with its elapsed time, kept so tests can check the gap between two writes as
// well as their order.
struct Timed {
  double at;  // seconds after the scenario began
  std::string bytes;
};

// The program's writes of interest (keying, frequencies, mode and source
// commands) at or after an elapsed time, in order.
std::vector<Timed> KeyingWrites(LoopRig& rig, double since) {
  std::vector<Timed> out;
  for (const WireEntry& w : rig.s.RadioWrites()) {
    const double at = w.time;  // elapsed
    if (at < since) continue;
    // An empty write maps to a space and is dropped; a combined write such as "M3\nF0712500\n"
    // stays one entry, filed under its first byte.
    const char c = w.bytes.empty() ? ' ' : w.bytes[0];
    if (c == 'K' || c == 'U' || c == 'F' || c == 'M' || c == 'H') out.push_back({at, w.bytes});
  }
  return out;
}

std::string Texts(const std::vector<Timed>& writes) {
  // Used only as the failure message, so a broken order can be read from the test output.
  std::string s;
  for (const Timed& w : writes) s += Visible(w.bytes) + " ";
  return s;
}

// Index of the first write equal to bytes at or after `from`, or npos.
std::size_t Find(const std::vector<Timed>& writes, const std::string& bytes, std::size_t from = 0) {
  // A start past the end returns npos, so Find(w, "U", Find(w, "K")) with no "K" gives npos rather
  // than reading out of range.
  for (std::size_t i = from; i < writes.size(); ++i)
    if (writes[i].bytes == bytes) return i;
  return std::string::npos;
}

LoopRig& TunedTo(LoopRig& rig, const char* digits) {
  // Turned at elapsed 1 s, well before kStarted, so the panel has read the frequency before any
  // keying; digits must be a literal or otherwise outlive Run.
  rig.At(1, [&rig, digits] { rig.sim.Radio().TurnFrequency(digits, rig.s.clock.Now()); });
  return rig;
}

TEST(Xmit, WithoutSplitKeysAtOnceAndTheSecondClickReleases) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  const frmQD6250& f = rig.s.p.main;
  bool keyedWhileOn = false, buttonsOffWhileOn = false;
  rig.s.windowing.AtTime(rig.s.start + kStarted, Click("cmdXmit"));
  // Checked between the two clicks, at +2: keyed, the caption offering release, and the other
  // keying buttons disabled.
  rig.At(kStarted + 2, [&] {
    keyedWhileOn = rig.sim.Radio().State().keyed && f.cmdXmit.caption == "&XMT OFF";
    buttonsOffWhileOn = !f.cmdTune.enabled && !f.cmdSwap.enabled && !f.cmdPTT.enabled;
  });
  rig.s.windowing.AtTime(rig.s.start + kStarted + 3, Click("cmdXmit"));
  rig.Run(kStarted + 5);

  const std::vector<Timed> w = KeyingWrites(rig, kStarted);
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w[0].bytes, "K") << Texts(w);
  EXPECT_LT(w[0].at - kStarted, 0.5);
  EXPECT_TRUE(keyedWhileOn);
  EXPECT_TRUE(buttonsOffWhileOn);
  const std::size_t release = Find(w, "U");
  ASSERT_NE(release, std::string::npos) << Texts(w);
  EXPECT_NEAR(w[release].at, kStarted + 3, 0.5);
  // No second "K" after the release, so the second click does not re-key.
  EXPECT_EQ(Find(w, "K", release), std::string::npos) << Texts(w);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  EXPECT_EQ(f.cmdXmit.caption, "&XMT ON");
  EXPECT_TRUE(f.cmdTune.enabled && f.cmdSwap.enabled && f.cmdPTT.enabled);
}

// Keying a radio that is not heard would transmit wherever it now is.
TEST(Xmit, ARadioThatStopsAnsweringIsReleasedAndNotKeyedUntilHeardAgain) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  rig.s.windowing.AtTime(rig.s.start + kStarted, Click("cmdXmit"));
  // The radio goes silent one second into the transmission and stays silent through the later XMT
  // click at +9 and the PTT press at +10.
  rig.At(kStarted + 1, [&] { rig.sim.Radio().MutableFaults().silent = true; });
  rig.s.windowing.AtTime(rig.s.start + kStarted + 9, Click("cmdXmit"));
  rig.s.windowing.AtTime(rig.s.start + kStarted + 10, MouseDown("cmdPTT", 1));
  rig.s.windowing.AtTime(rig.s.start + kStarted + 11, MouseUp("cmdPTT", 1));
  rig.Run(kStarted + 12);

  // Starting at +1 leaves out the first key at kStarted, so any "K" after the release means a key
  // sent to a radio that was not heard.
  const std::vector<Timed> w = KeyingWrites(rig, kStarted + 1);
  const std::size_t release = Find(w, "U");
  ASSERT_NE(release, std::string::npos) << Texts(w);
  EXPECT_LT(w[release].at, kStarted + 8) << Texts(w);
  EXPECT_EQ(Find(w, "K", release), std::string::npos) << Texts(w);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  EXPECT_EQ(rig.s.p.main.cmdXmit.caption, "&XMT ON");
}

TEST(Xmit, AReportThatWaitedBehindAHeldButtonEndsTheTransmissionBeforeTheNextKey) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  rig.s.windowing.AtTime(rig.s.start + kStarted, Click("cmdXmit"));
  // The held VFO B digit holds the panel in its held-button loop while the radio is turned out of
  // band at +1.5.
  rig.s.windowing.AtTime(rig.s.start + kStarted + 1, MouseDown("cmdVFOB(2)", 1));
  rig.At(kStarted + 1.5, [&] { rig.sim.Radio().TurnFrequency("0600000", rig.s.clock.Now()); });
  rig.s.windowing.AtTime(rig.s.start + kStarted + 6, MouseUp("cmdVFOB(2)", 1));
  rig.Run(kStarted + 9);

  // From +1.6, after the turn: a "U" must appear and no "K" may follow, because the report that
  // waited behind the held button ends the transmission.
  const std::vector<Timed> w = KeyingWrites(rig, kStarted + 1.6);
  EXPECT_EQ(Find(w, "K"), std::string::npos) << Texts(w);
  EXPECT_NE(Find(w, "U"), std::string::npos) << Texts(w);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
}

TEST(Xmit, WithSplitRetunesToVfoBAndBack) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  WriteSplitSettings("Split On");
  TunedTo(rig, "1425000");
  rig.s.windowing.AtTime(rig.s.start + kStarted, Click("cmdXmit"));
  rig.s.windowing.AtTime(rig.s.start + kStarted + 4, Click("cmdXmit"));
  rig.Run(kStarted + 7);

  const std::vector<Timed> w = KeyingWrites(rig, kStarted);
  const std::size_t out = Find(w, "F1427000\n");
  const std::size_t key = Find(w, "K");
  ASSERT_NE(out, std::string::npos) << Texts(w);
  // Adjacent indexes mean no key, mode or frequency write fell between the retune to VFO B and the
  // key.
  ASSERT_EQ(key, out + 1) << Texts(w);
  EXPECT_NEAR(w[key].at - w[out].at, kSplitRetuneSeconds, 0.05);
  const std::size_t release = Find(w, "U", key);
  ASSERT_NE(release, std::string::npos) << Texts(w);
  ASSERT_EQ(w[release + 1].bytes, "F1425000\n") << Texts(w);
  // The retune wait follows the sync's own pause (0.2 s).
  EXPECT_NEAR(w[release + 1].at - w[release].at, 0.2 + kSplitRetuneSeconds, 0.05);
  EXPECT_EQ(rig.sim.Radio().State().freq, "1425000");
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
}

// Every refusal: nothing keys, and the VFO A row keeps the radio's frequency.
TEST(Xmit, RefusalsSendNoKey) {
  // before runs at kStarted - 2; beeps and modesMessage are the audible and boxed refusals each
  // case expects.
  struct Case {
    const char* name;
    const char* split;
    const char* vfoB;
    std::function<void(LoopRig&)> before;
    int beeps;
    bool modesMessage;
  } cases[] = {
      {"VFO B out of band", "Split On", "0600000", [](LoopRig&) {}, 0, false},
      {"split modes differ", "Split On", "1427000",
       [](LoopRig& rig) { rig.s.p.main.cmbVFOBMode.text = "USB"; }, 1, true},
      {"unreadable frequency report", "Split Off", "1427000",
       [](LoopRig& rig) {
         rig.sim.Radio().MutableFaults().malformedFreq = true;
         // Asks for a status read, so the malformed frequency report is met before the key
         // request.
         rig.s.p.main.requests.getStatus = true;
       },
       0, false},
  };
  for (const Case& c : cases) {
    LoopRig rig({.firmwareType = 2});
    WritePortSetup();
    WriteSplitSettings(c.split, c.vfoB);
    TunedTo(rig, "1425000");
    rig.At(kStarted - 2, [&] { c.before(rig); });
    // Queued as a click is before the band guard's next pass.
    rig.At(kStarted, [&] { rig.s.p.main.requests.xmit = true; });
    rig.Run(kStarted + 3);
    EXPECT_EQ(rig.s.radio.Sent().find('K'), std::string::npos) << c.name;
    EXPECT_FALSE(rig.sim.Radio().State().keyed) << c.name;
    EXPECT_EQ(rig.s.windowing.beeps, c.beeps) << c.name;
    EXPECT_EQ(rig.s.windowing.messageBoxes.size(), c.modesMessage ? 1u : 0u) << c.name;
    EXPECT_EQ(rig.s.p.main.cmdXmit.caption, "&XMT ON") << c.name;
    // Index 1 of the radio's "1425000" is '4'; had the out-of-band VFO B "0600000" reached the
    // row, it would show '6'.
    EXPECT_EQ(rig.s.p.main.cmdF[1].caption, "4") << c.name;
  }
}

TEST(Ptt, HeldWithSplitKeysOnVfoBAndReleaseReturnsDirectly) {
  // Firmware type 3, while the XMT split test above uses 2.
  LoopRig rig({.firmwareType = 3});
  WritePortSetup();
  WriteSplitSettings("Split On");
  TunedTo(rig, "1425000");
  bool keyedWhileHeld = false;
  rig.s.windowing.AtTime(rig.s.start + kStarted, MouseDown("cmdPTT", 1));
  rig.At(kStarted + 2, [&] { keyedWhileHeld = rig.sim.Radio().State().keyed; });
  rig.s.windowing.AtTime(rig.s.start + kStarted + 3, MouseUp("cmdPTT", 1));
  rig.Run(kStarted + 6);

  const std::vector<Timed> w = KeyingWrites(rig, kStarted);
  const std::size_t key = Find(w, "K");
  ASSERT_NE(key, std::string::npos) << Texts(w);
  EXPECT_EQ(w[key - 1].bytes, "F1427000\n") << Texts(w);
  EXPECT_TRUE(keyedWhileHeld);
  // On release: "U" straight to the port, 0.4 s, VFO A, then the sync "U".
  const std::size_t release = Find(w, "U", key);
  ASSERT_NE(release, std::string::npos) << Texts(w);
  EXPECT_NEAR(w[release].at, kStarted + 3, 0.3);
  // Guarantees the two entries after the release exist before they are indexed.
  ASSERT_GE(w.size(), release + 3) << Texts(w);
  EXPECT_EQ(w[release + 1].bytes, "F1425000\n") << Texts(w);
  // The direct "U" is followed by the retune to VFO A after kSplitRetuneSeconds, and only then by
  // the loop's own sync "U".
  EXPECT_NEAR(w[release + 1].at - w[release].at, kSplitRetuneSeconds, 0.05);
  EXPECT_EQ(w[release + 2].bytes, "U") << Texts(w);
  EXPECT_EQ(Find(w, "K", release), std::string::npos) << Texts(w);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  EXPECT_EQ(rig.sim.Radio().State().freq, "1425000");
  // The push-to-talk loop has ended after the release.
  EXPECT_FALSE(rig.s.p.main.PttLoopRunning);
}

TEST(Ptt, WaysThatDoNotKey) {
  struct Case {
    const char* name;
    int button;
    const char* freq;
  } cases[] = {
      {"right click", 2, "1425000"},
      {"out of band", 1, "0600000"},
      {"60 m off channel", 1, "0535701"},
  };
  for (const Case& c : cases) {
    // Firmware type 1, unlike the other tests here.
    LoopRig rig({.firmwareType = 1});
    WritePortSetup();
    TunedTo(rig, c.freq);
    rig.s.windowing.AtTime(rig.s.start + kStarted, MouseDown("cmdPTT", c.button));
    rig.s.windowing.AtTime(rig.s.start + kStarted + 2, MouseUp("cmdPTT", c.button));
    rig.Run(kStarted + 4);
    EXPECT_EQ(rig.s.radio.Sent().find('K'), std::string::npos) << c.name;
    EXPECT_FALSE(rig.s.p.main.PttLoopRunning) << c.name;
    // The loop runs on afterwards: syncs continue.
    EXPECT_GE(KeyingWrites(rig, kStarted + 2).size(), 1u) << c.name;
  }
}

TEST(Ptt, TheExternalKeyKeysWhilePressedAndReleases) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup(/*extPtt=*/true);
  bool keyedWhilePressed = false;
  Colour pressedColour = 0;
  // The line is active low here: false presses the key and true releases it, as in the lblExtPTT
  // colour checks.
  rig.At(kStarted, [&] { rig.s.radio.SetLine('D', false, rig.s.clock.Now()); });
  rig.At(kStarted + 2, [&] {
    keyedWhilePressed = rig.sim.Radio().State().keyed;
    pressedColour = rig.s.p.main.lblExtPTT.backColour;
  });
  rig.At(kStarted + 3, [&] { rig.s.radio.SetLine('D', true, rig.s.clock.Now()); });
  rig.Run(kStarted + 6);
  EXPECT_TRUE(keyedWhilePressed);
  EXPECT_EQ(pressedColour, colour::kRed);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  EXPECT_EQ(rig.s.p.main.lblExtPTT.backColour, colour::kGreen);
  const std::vector<Timed> w = KeyingWrites(rig, kStarted);
  // Looks for the release after the first key; if no key was written, both searches give npos.
  const std::size_t release = Find(w, "U", Find(w, "K"));
  ASSERT_NE(release, std::string::npos) << Texts(w);
  EXPECT_NEAR(w[release].at, kStarted + 3, 0.5);
}

// The radio is turned out of band at its own front panel while keyed: every
// way of keying lets go within a pass of hearing of it.
TEST(Keying, EndsWhenTheRadioLeavesTheBand) {
  struct Case {
    const char* name;
    std::function<void(LoopRig&)> key;
  } cases[] = {
      {"XMT", [](LoopRig& rig) { rig.s.p.actions.Post(Click("cmdXmit")); }},
      {"TUNE", [](LoopRig& rig) { rig.s.p.actions.Post(Click("cmdTune")); }},
      {"PTT held", [](LoopRig& rig) { rig.s.p.actions.Post(MouseDown("cmdPTT", 1)); }},
      {"external key", [](LoopRig& rig) { rig.s.radio.SetLine('D', false, rig.s.clock.Now()); }},
  };
  for (const Case& c : cases) {
    LoopRig rig({.firmwareType = 2});
    WritePortSetup(/*extPtt=*/true);
    bool keyed = false;
    rig.At(kStarted, [&] { c.key(rig); });
    rig.At(kStarted + 2, [&] {
      keyed = rig.sim.Radio().State().keyed;
      rig.sim.Radio().TurnFrequency("0600000", rig.s.clock.Now());
    });
    rig.Run(kStarted + 5);
    EXPECT_TRUE(keyed) << c.name;
    EXPECT_FALSE(rig.sim.Radio().State().keyed) << c.name;
    // Only writes after the turn count, so the release must come within 1.5 s of it and no key may
    // follow.
    const std::vector<Timed> w = KeyingWrites(rig, kStarted + 2);
    const std::size_t release = Find(w, "U");
    ASSERT_NE(release, std::string::npos) << c.name << ": " << Texts(w);
    EXPECT_LT(w[release].at - (kStarted + 2), 1.5) << c.name;
    EXPECT_EQ(Find(w, "K", release), std::string::npos) << c.name << ": " << Texts(w);
  }
}

TEST(Tune, FromCwKeysAmThenRestoresModeAndStepsTheSourceBack) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  WriteFile("AudioSetup.txt", {"H2", "'1", "\"1", "H3", "V2"});
  // Mode 4 is the CW mode the test starts from; the check below reads mode 3 as AM while keyed.
  rig.At(1, [&] { rig.sim.Radio().TurnMode(4, rig.s.clock.Now()); });
  bool keyedInAm = false;
  rig.s.windowing.AtTime(rig.s.start + kStarted, Click("cmdTune"));
  // The source moves during the tune (to PATCH, H3).
  rig.s.windowing.AtTime(rig.s.start + kStarted + 2, ChooseText("cmbSource", "PATCH"));
  rig.At(kStarted + 3, [&] {
    keyedInAm = rig.sim.Radio().State().keyed && rig.sim.Radio().State().mode == 3 &&
                rig.s.p.main.cmdTune.caption == "T&UNE OFF" && !rig.s.p.main.cmdXmit.enabled;
  });
  rig.s.windowing.AtTime(rig.s.start + kStarted + 4, Click("cmdTune"));
  rig.Run(kStarted + 9);

  EXPECT_TRUE(keyedInAm);
  const std::vector<Timed> w = KeyingWrites(rig, kStarted);
  // Mode and frequency go out as one write, so the AM switch is found as a single entry starting
  // with 'M'.
  const std::size_t am = Find(w, "M3\nF0712500\n");
  ASSERT_NE(am, std::string::npos) << Texts(w);
  EXPECT_EQ(w[am + 1].bytes, "K") << Texts(w);
  const std::size_t release = Find(w, "U", am + 1);
  ASSERT_NE(release, std::string::npos) << Texts(w);
  // After the release the original mode comes back as one write, then two single source steps
  // leave the radio on source 2.
  EXPECT_EQ(w[release + 1].bytes, "M4\nF0712500\n") << Texts(w);
  EXPECT_EQ(w[release + 2].bytes, "H\n") << Texts(w);
  EXPECT_EQ(w[release + 3].bytes, "H\n") << Texts(w);
  EXPECT_EQ(rig.sim.Radio().State().mode, 4);
  EXPECT_EQ(rig.sim.Radio().State().source, 2);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
  EXPECT_EQ(rig.s.p.main.cmdTune.caption, "T&UNE ON");
  EXPECT_TRUE(rig.s.p.main.cmdXmit.enabled);
}

}  // namespace
}  // namespace qd::test
