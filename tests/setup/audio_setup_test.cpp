// The audio setup dialog: opened on the radio's reported audio state and the
// program's digital-mode settings, "AudioSetup.txt" loaded and saved, Apply
// handing the settings to the program.
#include <filesystem>

#include "setup/audio_settings.h"
#include "setup_fixture.h"

namespace qd::test {
namespace {

using vocab::Item;

struct Selections {
  int phone, ptt, locRem, digAudio, digVox;
  bool operator==(const Selections&) const = default;
};

Selections SelectedIn(const frmAudioSetup& f) {
  return {SelectedOption(f.optPhoneAudio), SelectedOption(f.optPTT), SelectedOption(f.optLocRem),
          SelectedOption(f.optDigAudio), SelectedOption(f.optDigVOX)};
}

std::ostream& operator<<(std::ostream& os, const Selections& s) {
  return os << s.phone << ' ' << s.ptt << ' ' << s.locRem << ' ' << s.digAudio << ' ' << s.digVox;
}

class AudioSetupTest : public SetupTest {
 protected:
  // Opens the dialog, posts these clicks on it and closes it with Exit;
  // returns the dialog as it stood before Exit.
  frmAudioSetup RunDialog(std::vector<std::string> clicks) {
    s.windowing.onShowForm = [this, clicks](Form&) {
      for (const std::string& c : clicks) p.actions.Post(On("frmAudioSetup", Click(c)));
      p.actions.Post(On("frmAudioSetup", Click("cmdExit")));
    };
    ClickMenu("mnuAudioSetup");
    EXPECT_FALSE(p.audioSetup.loaded);
    EXPECT_TRUE(p.main.enabled);
    return p.audioSetup;
  }

  void RadioReports(const std::string& source, const std::string& ptt, const std::string& route) {
    p.status[Item::AudioSource].text = source;
    p.status[Item::PttEnable].text = ptt;
    p.status[Item::AudioRoute].text = route;
  }
};

TEST_F(AudioSetupTest, OpensOnTheRadiosReportAndTheProgramsDigitalSettings) {
  struct Case {
    std::string source, ptt, route, digSource, digVox;
    Selections shown;
    AudioSettings pending;
  };
  const std::vector<Case> cases = {
      {"H2", "'0", "\"0", "H1", "V1", {1, 0, 1, 0, 1}, {"H2", "'0", "\"0", "H1", "V1"}},
      {"H3", "'1", "\"1", "H2", "V2", {2, 1, 0, 1, 2}, {"H3", "'1", "\"1", "H2", "V2"}},
      // Nothing usable reported: no selection, the program's settings stay pending;
      // digital settings the options do not know fall back to Patch and OFF.
      {"", "", "", "H9", "V7", {-1, -1, -1, 2, 0}, {"H1", "'1", "\"1", "H3", "V0"}},
      {"H4", "'2", "\"2", "", "", {-1, -1, -1, 2, 0}, {"H1", "'1", "\"1", "H3", "V0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + " " + c.digSource);
    RadioReports(c.source, c.ptt, c.route);
    p.op.audio = AudioSettings{};
    p.op.audio.DigitalAudioSource = c.digSource;
    p.op.audio.DigitalVox = c.digVox;
    const frmAudioSetup shown = RunDialog({});
    EXPECT_EQ(SelectedIn(shown), c.shown);
    EXPECT_EQ(shown.pending.PhoneAudioSource, c.pending.PhoneAudioSource);
    EXPECT_EQ(shown.pending.PttEnable, c.pending.PttEnable);
    EXPECT_EQ(shown.pending.AudioRoute, c.pending.AudioRoute);
    EXPECT_EQ(shown.pending.DigitalAudioSource, c.pending.DigitalAudioSource);
    EXPECT_EQ(shown.pending.DigitalVox, c.pending.DigitalVox);
    EXPECT_FALSE(p.link.AudioSetupChanged);
  }
}

TEST_F(AudioSetupTest, LoadKeepsTheFirstTwoCharactersOfLinesOneToFive) {
  struct Case {
    std::string line2;
    int ptt;  // the PTT group after Load; it opened on PTT Off
  };
  for (const Case& c : std::vector<Case>{
           {"'1 PTT Enable", 1}, {"'1", 1}, {"1", 0}, {"", 0}, {"'0", 0}, {"PTT On", 0}}) {
    SCOPED_TRACE(c.line2);
    RadioReports("H1", "'0", "\"1");
    // Comments below line 5 edited by hand, LF line ends.
    WriteFileBytes("AudioSetup.txt",
                   "H2 Phone Audio Source\n" + c.line2 + "\n\"0\nH1 Digital\nV1\nmy notes\n");
    const frmAudioSetup loaded = RunDialog({"cmdLoad"});
    EXPECT_EQ(SelectedIn(loaded), (Selections{1, c.ptt, 1, 0, 1}));
    EXPECT_EQ(loaded.pending.PttEnable, c.ptt == 1 ? "'1" : "'0");
  }
}

TEST_F(AudioSetupTest, SavedSelectionsLoadAgainAsTheyWere) {
  RadioReports("H1", "'1", "\"1");
  const frmAudioSetup saved = RunDialog({"optPhoneAudio(2)", "optPTT(0)", "optLocRem(1)",
                                         "optDigAudio(1)", "optDigVOX(0)", "cmdSave"});
  EXPECT_EQ(FileBytes("AudioSetup.txt"),
            "H3 Phone Audio Source\r\n'0 PTT Enable\r\n\"0 LocalRemote Audio\r\n"
            "H2 Digital Audio Source\r\nV0 Digital VOX: [V1|V2|V3]\r\nComments:\r\n"
            "Phone & DigAudio Source: H1 -> MIC, H2 -> Audio2, H3 -> Patch\r\n"
            "Digital VOX: V0 -> OFF, V1 -> VOICE, V2 -> DATA\r\n"
            "PTT: '0 -> Disable, '1 -> Enable\r\n"
            "LocalRemote: \"0 -> Remote, \"1 -> Local\r\n");
  // Nothing was applied: the program's settings are as before.
  EXPECT_EQ(p.op.audio.PhoneAudioSource, "H1");
  EXPECT_FALSE(p.link.AudioSetupChanged);

  const frmAudioSetup loaded = RunDialog({"cmdLoad"});
  EXPECT_EQ(SelectedIn(loaded), SelectedIn(saved));
  EXPECT_EQ(SelectedIn(loaded), (Selections{2, 0, 1, 1, 0}));
}

TEST_F(AudioSetupTest, ApplyHandsTheFiveSettingsToTheProgram) {
  RadioReports("H1", "'1", "\"1");
  RunDialog({"optPhoneAudio(1)", "optPTT(0)", "optLocRem(1)", "optDigAudio(0)", "optDigVOX(1)",
             "cmdApply"});
  EXPECT_EQ(p.op.audio.PhoneAudioSource, "H2");
  EXPECT_EQ(p.op.audio.PttEnable, "'0");
  EXPECT_EQ(p.op.audio.AudioRoute, "\"0");
  EXPECT_EQ(p.op.audio.DigitalAudioSource, "H1");
  EXPECT_EQ(p.op.audio.DigitalVox, "V1");
  EXPECT_EQ(p.op.DigitalAudioSource, "H1");
  EXPECT_EQ(p.op.DigitalVox, "V1");
  EXPECT_TRUE(p.link.AudioSetupChanged);
  EXPECT_TRUE(s.SentSince(0).empty());  // the main loop talks to the radio, not the dialog
  EXPECT_FALSE(std::filesystem::exists("AudioSetup.txt"));
}

TEST_F(AudioSetupTest, LoadAndSaveFailuresAreShownInTheInfoBox) {
  RunDialog({"cmdLoad"});
  EXPECT_EQ(p.main.txtInfo.text, "AudioSetup.txt not found");

  std::filesystem::create_directory("AudioSetup.txt");
  RunDialog({"cmdSave"});
  EXPECT_EQ(p.main.txtInfo.text.rfind("AudioSetup.txt: Err ", 0), 0u) << p.main.txtInfo.text;
  EXPECT_TRUE(p.main.txtInfo.visible);
}

}  // namespace
}  // namespace qd::test
