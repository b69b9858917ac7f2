// The audio setup applied from its dialog while the panel runs REMOTE: once
// the dialog closes, the main loop sets the REMOTE panel up again on the wire
// with the new settings (without the Apply, nothing of that set-up is sent).
#include <gtest/gtest.h>

#include <algorithm>

#include "loop_rig.h"
#include "program/events.h"
#include "setup/audio_settings.h"

namespace qd::test {
namespace {

constexpr double kStarted = 12;  // start-up is over well before this

TEST(AudioSetupApplied, TheRemoteSetUpRunsAgainWithTheNewSettings) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  rig.s.windowing.AtTime(rig.s.start + kStarted, Click("mnuAudioSetup"));
  bool shown = false;
  rig.s.windowing.onShowForm = [&](Form& f) {
    if (f.name != "frmAudioSetup") return;  // the main window at start-up
    shown = true;
    for (const char* c : {"optPhoneAudio(1)", "optPTT(0)", "cmdApply", "cmdExit"}) {
      Action a = Click(c);
      a.form = "frmAudioSetup";
      rig.s.p.actions.Post(a);
    }
  };
  rig.Run(kStarted + 10);

  ASSERT_TRUE(shown);
  EXPECT_FALSE(rig.s.p.audioSetup.loaded);
  const std::vector<std::string> after = rig.CommandsSince(kStarted);
  EXPECT_EQ(std::count(after.begin(), after.end(), "B100"), 2);
  EXPECT_EQ(std::count(after.begin(), after.end(), "G00"), 1);
  EXPECT_EQ(rig.sim.Radio().State().source, 2);
  EXPECT_FALSE(rig.s.p.link.AudioSetupChanged);
  EXPECT_EQ(rig.s.p.op.audio.PttEnable, "'0");
  EXPECT_FALSE(rig.s.p.main.txtInfo.visible);
}

}  // namespace
}  // namespace qd::test
