// Start-up against the simulated radio: the wire from the first query to the
// main loop for each firmware type, REMOTE and LOCAL, a missing port setup, a
// silent radio and a second instance.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "loop/shutdown.h"
#include "loop/startup.h"
#include "loop_rig.h"
#include "platform/instance_lock.h"
#include "platform/text_file.h"

namespace qd::test {
namespace {

using sim::SimOptions;

// Sync characters come in a varying number, so they are taken out before sequences are compared.
std::vector<std::string> WithoutSyncs(std::vector<std::string> commands) {
  std::erase_if(commands, [](const std::string& c) { return c == "U" || c == "K" || c == " "; });
  return commands;
}

// The firmware caption expected when the radio reports REMOTE and when it reports LOCAL.
struct FirmwareCase {
  int type;
  const char* remoteCaption;
  const char* localCaption;
};

class StartUpByFirmware : public ::testing::TestWithParam<FirmwareCase> {};

// Twelve virtual seconds take start-up well into the main loop.
TEST_P(StartUpByFirmware, RemoteSetsUpThePanelAndStartsSyncing) {
  LoopRig rig({.firmwareType = GetParam().type});
  WritePortSetup();
  rig.Run(12);
  const frmQD6250& f = rig.s.p.main;

  EXPECT_EQ(f.lblFWType.caption, GetParam().remoteCaption);
  EXPECT_EQ(rig.s.p.link.FirmwareType, GetParam().type);
  EXPECT_EQ(f.ModeText, "REMOTE");
  EXPECT_EQ(f.lblREMOTE.caption, "REMOTE");
  EXPECT_EQ(f.caption, "QD-6250 0.971 : 8-20-26 : 1626");
  EXPECT_EQ(f.lblComStat.caption, "Com OK");

  // The radio already holds the default audio settings: the set-up sends only
  // the BFO switched through to off and the closing query; then the loop's
  // first pass sends the full RF gain and syncs.
  const std::vector<std::string> commands = WithoutSyncs(rig.CommandsSince(0));
  ASSERT_GE(commands.size(), 5u) << ::testing::PrintToString(commands);
  EXPECT_EQ(commands.front(), "?");
  // After the first answered query the sequence must be exactly "B100", "B100", "?", "G00".
  const auto firstB = std::find(commands.begin(), commands.end(), "B100");
  ASSERT_NE(firstB, commands.end());
  EXPECT_EQ(std::vector<std::string>(firstB, firstB + 4),
            (std::vector<std::string>{"B100", "B100", "?", "G00"}));
  // Everything before the first "B100" is a status query, so the query is repeated until the radio
  // answers.
  EXPECT_TRUE(std::all_of(commands.begin(), firstB, [](const std::string& c) { return c == "?"; }))
      << ::testing::PrintToString(commands);
  // Checked on the unfiltered list, because WithoutSyncs takes out "U": syncing must have started.
  EXPECT_NE(std::find(rig.CommandsSince(0).begin(), rig.CommandsSince(0).end(), "U"),
            rig.CommandsSince(0).end());
  // No "K" in the raw bytes, so the transmitter was never keyed during start-up.
  EXPECT_EQ(rig.s.radio.Sent().find('K'), std::string::npos);

  EXPECT_TRUE(rig.s.radio.Dtr());
  EXPECT_TRUE(f.cmdXmit.enabled);
  EXPECT_TRUE(f.cmdTune.enabled);
  EXPECT_TRUE(f.vscRFG.enabled);
  // Scroll value 63 is shown as 100 in the text box.
  EXPECT_EQ(f.vscRFG.value, 63);
  EXPECT_EQ(f.txtRFG.text, "100");
  EXPECT_FALSE(f.txtInfo.visible);
  EXPECT_EQ(f.cmdBFO.caption, "ON");
  EXPECT_FALSE(f.BfoReady);
  EXPECT_FALSE(f.FreqEntryLocked);
  EXPECT_EQ(f.pbMeter.enabled, true);
  EXPECT_GT(rig.s.windowing.repaints, 0);
}

// The radio starts in LOCAL; the frames are shown, but keying and audio controls stay disabled.
TEST_P(StartUpByFirmware, LocalLeavesTransmitOffAndNeverSyncs) {
  LoopRig rig({.firmwareType = GetParam().type, .remote = false});
  WritePortSetup();
  rig.Run(12);
  const frmQD6250& f = rig.s.p.main;

  EXPECT_EQ(f.lblFWType.caption, GetParam().localCaption);
  EXPECT_EQ(f.ModeText, "LOCAL");
  EXPECT_EQ(f.lblREMOTE.caption, "LOCAL");
  for (const Frame* fr : {&f.fraLeftButtons, &f.fraRightButtons, &f.fraRF, &f.fraBand})
    EXPECT_TRUE(fr->visible) << fr->name;
  for (const Button* b : {&f.cmdXmit, &f.cmdTune, &f.cmdMute, &f.cmdBFO, &f.cmdVOX})
    EXPECT_FALSE(b->enabled) << b->name;
  EXPECT_FALSE(f.vscRFG.enabled);
  EXPECT_TRUE(f.cmdViewInData.enabled);
  // The scan menu is enabled only for type 2 and the meter only for the other types.
  EXPECT_EQ(f.mnuScanBands.enabled, GetParam().type == 2);
  EXPECT_EQ(f.pbMeter.enabled, GetParam().type != 2);
  EXPECT_FALSE(f.txtInData.visible);

  // Only status queries go out: no sync, no key, no setting.
  const std::string sent = rig.s.radio.Sent();
  // Only "?" and newline bytes may appear in everything sent.
  EXPECT_EQ(sent.find_first_not_of("?\n"), std::string::npos) << Visible(sent);
  EXPECT_FALSE(rig.s.radio.Dtr());
}

// Test names become Type1, Type2 and Type3.
INSTANTIATE_TEST_SUITE_P(Types, StartUpByFirmware,
                         ::testing::Values(FirmwareCase{1, "F/W: v601", "F/W: v601C"},
                                           FirmwareCase{2, "F/W: v604 Adapt", "F/W: v604M Adapt"},
                                           FirmwareCase{3, "F/W: v604 NonAdapt",
                                                        "F/W: v604M NonAdapt"}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// The first run tunes the radio out of band before start; the second makes its frequency answers
// malformed.
TEST(StartUp, TransmitStaysOffWhenTheFirstFrequencyIsOutOfBandOrUnreadable) {
  for (bool unreadable : {false, true}) {
    LoopRig rig({.firmwareType = 3});
    WritePortSetup();
    if (unreadable)
      rig.sim.Radio().MutableFaults().malformedFreq = true;
    else
      rig.sim.Radio().TurnFrequency("0600000", rig.s.clock.Now());
    const frmQD6250& f = rig.s.p.main;
    bool keyable = false;
    // The latch stays true once either button is seen enabled at any yield, so even a brief
    // enabling fails the test.
    rig.OnYield([&] { keyable = keyable || f.cmdXmit.enabled || f.cmdTune.enabled; });
    rig.Run(12);

    EXPECT_EQ(f.ModeText, "REMOTE") << unreadable;
    EXPECT_FALSE(keyable) << unreadable;
    EXPECT_EQ(rig.s.radio.Sent().find('K'), std::string::npos) << unreadable;
  }
}

// Twenty seconds, so several query rounds pass while the radio stays out of band.
TEST(StartUp, ALocalRadioOutOfBandIsOnlyQueried) {
  LoopRig rig({.firmwareType = 3, .remote = false});
  WritePortSetup();
  rig.sim.Radio().TurnFrequency("0600000", rig.s.clock.Now());
  rig.Run(20);
  const std::string sent = rig.s.radio.Sent();
  EXPECT_EQ(sent.find_first_not_of("?\n"), std::string::npos) << Visible(sent);
  EXPECT_EQ(rig.s.p.main.lblInBand.caption, "Out Of Band");
  EXPECT_FALSE(rig.s.p.main.cmdXmit.enabled);
}

// The audio file holds source H3, PTT enable and local/remote routing 0. The radio must end at
// source 3 and route 0, even though stepping the source passes through local audio.
TEST(StartUp, TheRadioEndsAtTheSavedSourceAndRemoteRouting) {
  LoopRig rig({.firmwareType = 3});
  WritePortSetup();
  // Stepping the source needs local audio; the saved remote routing must
  // still be where the radio ends up.
  WriteFile("AudioSetup.txt", {"H3 Phone Audio Source", "'1 PTT Enable", "\"0 LocalRemote Audio",
                               "H2 Digital Audio Source", "V1 Digital VOX: [V1|V2|V3]"});
  rig.Run(15);
  EXPECT_EQ(rig.sim.Radio().State().source, 3);
  EXPECT_EQ(rig.sim.Radio().State().route, 0);
  EXPECT_EQ(rig.s.p.op.AudioSourceCopy, "H3");
  EXPECT_EQ(rig.s.p.op.DigitalAudioSource, "H2");
  EXPECT_EQ(rig.s.p.op.DigitalVox, "V1");
  EXPECT_TRUE(rig.s.p.module.PttEnableWanted);
}

// Port 5 is not present in the rig, so the CAT port stays closed and both CAT boxes say so. The
// saved number and rig type are still kept.
TEST(StartUp, ACatPortThatIsNotPresentIsSaidSoAndStaysClosed) {
  LoopRig rig;
  WritePortSetup();
  WriteFile("CATSetup.txt", {"5", "4800,N,8,1", "comNone", "Kenwood"});
  rig.Run(3);
  EXPECT_FALSE(rig.s.cat.IsOpen());
  EXPECT_EQ(rig.s.p.cat.CatPortNumber, "5");
  EXPECT_EQ(rig.s.p.cat.CatRigType, "Kenwood");
  EXPECT_EQ(rig.s.p.main.txtInCat.text, "No CAT Port");
  EXPECT_EQ(rig.s.p.main.txtOutCAT.text, "No CAT Port");
}

// The first showing of the port dialog is cancelled. The second, opened from the menu at 10 s,
// selects port 1 at "9600 " and applies. Nothing may reach the radio before 10 s.
TEST(StartUp, WithoutAPortSetupNothingIsSentUntilOneIsApplied) {
  LoopRig rig({.firmwareType = 1});
  int shown = 0;
  // The operator cancels the dialog start-up opens, then applies port 1 from
  // the Setup menu ten seconds later.
  rig.s.windowing.onShowForm = [&](Form& form) {
    if (form.name != "frmPortSetup") return;
    if (++shown == 1) {
      rig.s.p.actions.Post(PortSetupAction("cmdCancel", "Click"));
      return;
    }
    rig.s.p.actions.Post(PortSetupAction("cmbSelectPort", "Click", "1"));
    rig.s.p.actions.Post(PortSetupAction("cmbSelectBaudRate", "Click", "9600 "));
    rig.s.p.actions.Post(PortSetupAction("cmdApply", "Click"));
  };
  std::string waitingText;
  rig.At(9, [&] { waitingText = rig.s.p.main.txtInfo.text; });
  rig.s.windowing.AtTime(rig.s.start + 10, Click("mnuPortSetup"));
  rig.Run(25);

  EXPECT_EQ(shown, 2);
  EXPECT_EQ(waitingText, "Port is not available. Use Setup menu or Exit.");
  const std::vector<WireEntry> writes = rig.s.RadioWrites();
  ASSERT_FALSE(writes.empty());
  EXPECT_GE(writes.front().time, 10);
  EXPECT_EQ(writes.front().bytes, "?\n");
  // The baud text is used as chosen, trailing space included.
  EXPECT_EQ(rig.s.radio.Settings(), "9600 ,O,7,1");
  EXPECT_EQ(rig.s.p.main.lblComStat.caption, "Com OK");
  EXPECT_EQ(rig.s.p.main.ModeText, "REMOTE");
}

// Port 1 is neither present nor openable until 10 s. The panel looks for it once a second, so the
// first query must go out before 12.5 s.
TEST(StartUp, ANamedPortAbsentAtStartIsOpenedOnceItAppears) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  bool plugged = false;
  rig.s.p.portPresent = [&](int n) { return n == 1 && plugged; };
  rig.s.radio.SetOpenablePorts({});
  std::string waitingText;
  rig.At(9, [&] { waitingText = rig.s.p.main.txtInfo.text; });
  rig.At(10, [&] {
    plugged = true;
    rig.s.radio.SetOpenablePorts({1});
  });
  rig.Run(25);

  EXPECT_EQ(waitingText, "Port is not available. Use Setup menu or Exit.");
  const std::vector<WireEntry> writes = rig.s.RadioWrites();
  ASSERT_FALSE(writes.empty());
  EXPECT_GE(writes.front().time, 10);
  EXPECT_LT(writes.front().time, 12.5);  // looked for once a second
  EXPECT_EQ(rig.s.p.main.ModeText, "REMOTE");
  EXPECT_FALSE(rig.s.p.link.RadioPortLost);
}

// The radio is silent for the first 10 s.
TEST(StartUp, ASilentRadioIsQueriedAgainUntilItAnswers) {
  LoopRig rig({.firmwareType = 2});
  WritePortSetup();
  rig.sim.Radio().MutableFaults().silent = true;
  rig.At(10, [&] { rig.sim.Radio().MutableFaults().silent = false; });
  rig.Run(25);

  std::string whileSilent;
  for (const WireEntry& w : rig.s.RadioWrites())
    if (w.time < 10) whileSilent += w.bytes;
  // While the radio is silent only status queries go out.
  EXPECT_EQ(whileSilent.find_first_not_of("?\n"), std::string::npos) << Visible(whileSilent);
  // Roughly one query per 0.6 s pause; the radio is never left alone for long.
  EXPECT_GE(std::count(whileSilent.begin(), whileSilent.end(), '?'), 10);
  EXPECT_EQ(rig.s.p.main.ModeText, "REMOTE");
  EXPECT_EQ(rig.s.p.main.lblFWType.caption, "F/W: v604 Adapt");
}

// The test holds the instance lock itself, so the program's start finds it taken.
TEST(StartUp, ASecondInstanceSaysSoAndEnds) {
  LoopRig rig;
  WritePortSetup();
  InstanceLock first;
  ASSERT_TRUE(first.Acquired());
  EXPECT_TRUE(rig.Run(5));
  EXPECT_EQ(rig.s.windowing.messageBoxes,
            std::vector<std::string>{
                "QD-6250 0.971 : 8-20-26 : 1626 is already running. OK to Close this program."});
  // Nothing reaches the radio and the main window is never shown.
  EXPECT_TRUE(rig.s.radio.Wire().empty());
  EXPECT_FALSE(rig.s.p.main.visible);
}

// The first rig closes at 10 s with edited settings. Its scope ends before a second rig starts
// from the saved file.
TEST(StartUp, SettingsSavedAtCloseComeBackAtTheNextStart) {
  std::string saved;
  {
    LoopRig rig({.firmwareType = 1});
    WritePortSetup();
    rig.At(10, [&] {
      frmQD6250& f = rig.s.p.main;
      f.left = 3000;  // where the operator moved the window
      f.top = 1500;
      const std::string digits = "1425000";
      // Each VFO B digit button gets one digit of "1425000".
      for (std::size_t i = 0; i < f.cmdVFOB.size(); ++i) f.cmdVFOB[i].caption = digits.substr(i, 1);
      f.cmbVFOBMode.text = "CW";
      f.lblSplit.caption = "Split On";
      f.cmbStepSize.text = "1KHz";
      rig.s.p.actions.Post(Unload());
    });
    EXPECT_TRUE(rig.Run(20));
    saved = FileBytes("QD6250ini.txt");
    EXPECT_EQ(rig.s.radio.Writes().back(), "G00\n");
    EXPECT_FALSE(rig.s.radio.IsOpen());
  }
  EXPECT_EQ(saved, "3000\r\n1500\r\n1425000\r\nCW\r\nSplit On\r\n1KHz\r\n");

  LoopRig rig({.firmwareType = 1});
  WritePortSetup();
  // Written in binary mode, so the saved \r\n line ends reach the second rig unchanged.
  std::ofstream("QD6250ini.txt", std::ios::binary) << saved;
  rig.Run(12);
  const frmQD6250& f = rig.s.p.main;
  EXPECT_EQ(f.left, 3000);
  EXPECT_EQ(f.top, 1500);
  std::string digits;
  for (const Button& b : f.cmdVFOB) digits += b.caption;
  EXPECT_EQ(digits, "1425000");
  EXPECT_EQ(f.cmbVFOBMode.text, "CW");
  EXPECT_EQ(f.lblSplit.caption, "Split On");
  // "Split On" brings back transmit on the second VFO.
  EXPECT_TRUE(f.optTXVFO[1].value);
  EXPECT_FALSE(f.optTXVFO[0].value);
  EXPECT_EQ(f.cmbStepSize.text, "1KHz");
}

// The desktop starts at -1280 * 15 = -19200, spans (1280 + 1366 + 1920) * 15 = 68490 across and
// 1080 * 15 = 16200 down. A top of 20000 therefore lies below it.
TEST(StartUp, APositionOnASecondMonitorIsKeptAndSavedAgain) {
  struct Case {
    const char* left;
    const char* top;
    bool kept;
  };
  const Case cases[] = {
      {"24000", "1500", true},    // on the monitor right of the primary one
      {"-18000", "3000", true},   // on one to its left
      {"52000", "1500", false},   // beyond the desktop's right edge
      {"24000", "20000", false},  // below the desktop
  };
  for (const Case& c : cases) {
    LoopRig rig;
    rig.s.windowing.desktop = DesktopArea{-1280 * 15, 0, (1280 + 1366 + 1920) * 15, 1080 * 15};
    WritePortSetup();
    WriteFile("QD6250ini.txt", {c.left, c.top});
    rig.Run(3);
    frmQD6250& f = rig.s.p.main;
    const ScreenSize screen = rig.s.windowing.Screen();
    // A position that is not kept falls back to centred across and a third of the way down. For
    // example, a screen width of 19200 and a window width of 9000 give a left of 5100.
    EXPECT_EQ(f.left, c.kept ? std::stoi(c.left) : (screen.width - f.width) / 2) << c.left;
    EXPECT_EQ(f.top, c.kept ? std::stoi(c.top) : (screen.height - f.height) / 3) << c.top;
    if (!c.kept) continue;
    // The shutdown ends by throwing ProgramEnd; it is caught here so the saved file can be read.
    try {
      form_queryUnload(rig.s.p);
    } catch (const ProgramEnd&) {
    }
    const std::vector<std::string> saved = ReadLines("QD6250ini.txt");
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved[0], c.left);
    EXPECT_EQ(saved[1], c.top);
  }
}

// The file holds only the two position lines, both far off the desktop. The step size, absent from
// the file, comes up as "OFF".
TEST(StartUp, ASavedPositionOutOfReachFallsBackToTheCentredOne) {
  LoopRig rig;
  WritePortSetup();
  WriteFile("QD6250ini.txt", {"-90000", "400000"});
  rig.Run(3);
  const frmQD6250& f = rig.s.p.main;
  const ScreenSize screen = rig.s.windowing.Screen();
  EXPECT_EQ(f.left, (screen.width - f.width) / 2);
  EXPECT_EQ(f.top, (screen.height - f.height) / 3);
  EXPECT_EQ(f.cmbStepSize.text, "OFF");
}

}  // namespace
}  // namespace qd::test
