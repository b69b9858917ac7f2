// The radio's push-to-talk enable: the PTT En button, and the band guard
// keeping it off outside the bands against a slow or lossy radio and from the
// first moment of start-up.
#include <gtest/gtest.h>

#include "loop_rig.h"

namespace qd::test {
namespace {

constexpr double kStarted = 12;

TEST(PttEnable, TheButtonTogglesTheRadiosEnableAndTheLabelFollows) {
  for (int type : {1, 2}) {
    LoopRig rig({.firmwareType = type});
    WritePortSetup();
    bool offAfterFirst = false;
    std::string labelAfterFirst;
    rig.s.windowing.AtTime(rig.s.start + kStarted, Click("cmdPTTEn"));
    rig.At(kStarted + 3, [&] {
      offAfterFirst = rig.sim.Radio().State().pttEnable == 0;
      labelAfterFirst = rig.s.p.main.lblPTTEn.caption;
    });
    rig.s.windowing.AtTime(rig.s.start + kStarted + 4, Click("cmdPTTEn"));
    rig.Run(kStarted + 8);
    EXPECT_TRUE(offAfterFirst) << type;
    EXPECT_EQ(labelAfterFirst, "OFF") << type;
    EXPECT_EQ(rig.sim.Radio().State().pttEnable, 1) << type;
    EXPECT_EQ(rig.s.p.main.lblPTTEn.caption, "ON") << type;
  }
}

// The radio leaves the bands at its front panel, answering slowly (2.5 s, later
// than the reply wait and the next pass) or losing half its answers. Type 1 toggles the enable, so
// asking again before the radio's state is known would undo it.
TEST(PttEnable, OutOfBandItEndsOffAgainstASlowOrLossyRadio) {
  struct Case {
    const char* name;
    sim::Faults faults;
  } cases[] = {
      {"slow", {.slow = true}},
      {"lossy", {.dropShare = 0.5}},
  };
  for (const Case& c : cases) {
    for (int type : {1, 2, 3}) {
      LoopRig rig({.firmwareType = type, .slowDelay = 2.5});
      WritePortSetup();
      rig.At(kStarted, [&] {
        rig.sim.Radio().SetFaults(c.faults);
        rig.sim.Radio().TurnFrequency("2000001", rig.s.clock.Now());
      });
      double lastOnOutOfBand = 0;
      rig.OnYield([&] {
        const sim::RadioState& r = rig.sim.Radio().State();
        if (r.pttEnable == 1 && r.freq == "2000001") lastOnOutOfBand = rig.s.Elapsed();
      });
      rig.Run(kStarted + 40);
      EXPECT_EQ(rig.sim.Radio().State().pttEnable, 0) << c.name << " type " << type;
      EXPECT_LT(lastOnOutOfBand - kStarted, 12) << c.name << " type " << type;
      EXPECT_FALSE(rig.s.p.main.cmdXmit.enabled) << c.name << " type " << type;
    }
  }
}

// The radio starts outside the bands with its enable off; the audio setup
// wants it on. It is never switched on.
TEST(PttEnable, StartUpOutOfBandNeverEnables) {
  for (int type : {1, 2, 3}) {
    LoopRig rig({.firmwareType = type});
    WritePortSetup();
    rig.sim.Radio().TurnFrequency("0600000", 0);
    rig.sim.Radio().Receive(type == 1 ? "'\n" : "'0\n", 0);
    ASSERT_EQ(rig.sim.Radio().State().pttEnable, 0);
    bool everOn = false;
    rig.OnYield([&] { everOn = everOn || rig.sim.Radio().State().pttEnable == 1; });
    rig.Run(kStarted);
    EXPECT_FALSE(everOn) << type;
    EXPECT_EQ(rig.s.radio.Sent().find('\''), std::string::npos) << type;
    EXPECT_EQ(rig.s.p.main.lblInBand.caption, "Out Of Band") << type;
  }
}

}  // namespace
}  // namespace qd::test
