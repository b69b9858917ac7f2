// The setup dialogs and the About box driven as an operator would: a menu
// click at a yield opens the dialog modally, and clicks posted when it shows
// fill it in and close it. The main window stays disabled meanwhile.
#include <filesystem>

#include "setup_fixture.h"
#include "state/link_state.h"

namespace qd::test {
namespace {

// Answers a dialog: when a form with this name shows, posts these actions on it.
void WhenShown(Scenario& s, const std::string& form, std::vector<Action> actions,
               bool* mainEnabledWhileShown = nullptr) {
  // The hook runs each time a form is shown, and the ASSERT fails the test if a different dialog
  // opens. The actions are posted rather than run, so the dialog's own loop picks them up after it
  // shows. The hook holds s by reference, so the Scenario must outlive any later dialog. The
  // pointer target must outlive the show.
  s.windowing.onShowForm = [&s, form, actions, mainEnabledWhileShown](Form& f) {
    ASSERT_EQ(f.name, form);
    // The main window's state is sampled only when a caller asks, at the moment the dialog shows.
    if (mainEnabledWhileShown) *mainEnabledWhileShown = s.p.main.enabled;
    for (const Action& a : actions) s.p.actions.Post(On(form, a));
  };
}

// This is a click that also carries a value, used here for check boxes: 1 ticks the box and 0
// clears it.
Action CheckClick(const std::string& control, int value) {
  Action a = Click(control);
  a.value = value;
  return a;
}

TEST_F(SetupTest, PortSetupOpensOnTheRadioPortAndApplyHandsTheChoiceToTheLink) {
  // Only ports 3 and 5 answer the probe. Port 1 still appears in the expectations below because it
  // is the radio's own open port.
  present = {3, 5};
  p.link.ExtPttEnabled = false;
  // ExtPttState true is the key-up state: another test marks false as the key being down.
  p.main.ExtPttState = true;
  bool mainEnabled = true;
  frmPortSetup shown;
  // The hook copies the dialog as first shown, before the posted actions change it, so the "as
  // opened" checks see the starting values.
  s.windowing.onShowForm = [&](Form&) {
    mainEnabled = p.main.enabled;
    shown = p.portSetup;
    for (const Action& a :
         {ChooseText("cmbSelectPort", "3"), ChooseText("cmbSelectBaudRate", "4800 "),
          Click("optHandShake(2)"), CheckClick("chkExtPTTEna", 1), Click("cmdApply")})
      p.actions.Post(On("frmPortSetup", a));
  };
  // This is kept to prove that Apply leaves reopening the radio port to the main loop.
  const int opens = s.radio.openCount;
  // By the time this returns, the posted clicks have run and cmdApply has closed the dialog, so
  // the checks below see the result.
  ClickMenu("mnuPortSetup");

  // As opened: found ports, the radio's own (open) port added and selected,
  // its speed and handshake.
  EXPECT_FALSE(mainEnabled);
  // Probed ports come first in probe order, and the radio's own port is appended last and
  // selected.
  EXPECT_EQ(shown.cmbSelectPort.items, (std::vector<std::string>{"3", "5", "1"}));
  EXPECT_EQ(shown.cmbSelectPort.text, "1");
  // The found text leads with the port in use, then each probed port followed by ", ", including a
  // trailing one after the last.
  EXPECT_EQ(shown.txtFound.text, "COM1 (in use by this panel), 3, 5, ");
  EXPECT_EQ(shown.cmbSelectBaudRate.text, "9600");
  EXPECT_EQ(SelectedOption(shown.optHandShake), 0);
  EXPECT_EQ(shown.chkExtPTTEna.value, 0);

  // Applied: the link settings change, the main loop is asked to reopen the
  // port; the dialog neither reopens it nor writes the file.
  EXPECT_EQ(p.link.RadioPortNumber, "3");
  // The chosen speed item is kept verbatim, trailing space included, ahead of the rest of the
  // settings string.
  EXPECT_EQ(p.link.RadioPortSettings, "4800 ,O,7,1");
  // Handshake option 2 is stored as "comRTS". Option 1 gives "comXonXoff" in the save test below.
  EXPECT_EQ(p.link.RadioHandshake, "comRTS");
  EXPECT_TRUE(p.link.ExtPttEnabled);
  // This flag is how Apply asks the main loop to reopen the port. The open count at the end shows
  // the dialog did not do it.
  EXPECT_TRUE(p.link.PortSetupChanged);
  EXPECT_FALSE(p.portSetup.loaded);
  EXPECT_TRUE(p.main.enabled);
  EXPECT_EQ(s.radio.openCount, opens);
  // The fixture runs each test in a fresh temporary directory, so a file here could only come from
  // this dialog. Only cmdSavePortSettings writes it.
  EXPECT_FALSE(std::filesystem::exists("PortSetup.txt"));
  EXPECT_EQ(s.windowing.shownForms, (std::vector<std::string>{"frmPortSetup"}));
}

TEST_F(SetupTest, PortSetupCancelOrCloseLeavesThePortAlone) {
  // Cancel and unloading the form take the same checks. SCOPED_TRACE tags any failure with the
  // close that was used.
  for (Action close : {Click("cmdCancel"), Unload("frmPortSetup")}) {
    SCOPED_TRACE(close.control);
    // This is a snapshot for comparison: every edit made in the dialog must be discarded on both
    // ways out.
    const LinkState before = p.link;
    const int opens = s.radio.openCount;
    // WhenShown replaces the hook on each pass, so each iteration answers with its own close
    // action.
    WhenShown(s, "frmPortSetup",
              {ChooseText("cmbSelectPort", "7"), Click("optHandShake(3)"),
               CheckClick("chkExtPTTEna", 1), close});
    ClickMenu("mnuPortSetup");
    EXPECT_EQ(p.link.RadioPortNumber, before.RadioPortNumber);
    EXPECT_EQ(p.link.RadioPortSettings, before.RadioPortSettings);
    EXPECT_EQ(p.link.RadioHandshake, before.RadioHandshake);
    EXPECT_EQ(p.link.ExtPttEnabled, before.ExtPttEnabled);
    EXPECT_FALSE(p.link.PortSetupChanged);
    // The radio port must still be open and not reopened, shown by the unchanged open count.
    EXPECT_TRUE(s.radio.IsOpen());
    EXPECT_EQ(s.radio.openCount, opens);
    EXPECT_TRUE(p.main.enabled);
  }
}

TEST_F(SetupTest, PortSetupReopensAsDesignedAndShowsTheHandshakeInUse) {
  // A first visit leaves junk in the dialog, then cancels.
  WhenShown(s, "frmPortSetup", {ChooseText("cmbSelectBaudRate", "junk"), Click("cmdCancel")});
  ClickMenu("mnuPortSetup");
  // The radio is reopened with new settings after the first visit, so the second opening must read
  // them from the open port.
  s.radio.Open(2, "2400,O,7,1", Handshake::RtsCts);
  p.link.ExtPttEnabled = true;
  frmPortSetup shown;
  s.windowing.onShowForm = [&](Form&) {
    shown = p.portSetup;
    p.actions.Post(On("frmPortSetup", Click("cmdCancel")));
  };
  ClickMenu("mnuPortSetup");
  // The speed shown is the first field of the radio's settings string "2400,O,7,1".
  EXPECT_EQ(shown.cmbSelectBaudRate.text, "2400");
  EXPECT_EQ(shown.cmbSelectPort.text, "2");
  // An RtsCts handshake selects option 2, the same option that Apply stores as "comRTS".
  EXPECT_EQ(SelectedOption(shown.optHandShake), 2);
  EXPECT_EQ(shown.chkExtPTTEna.value, 1);
}

TEST_F(SetupTest, SwitchingExternalPttOffReleasesAHeldKey) {
  p.link.ExtPttEnabled = true;
  p.main.ExtPttState = false;  // the key is down
  // Clearing the box and applying while the key is held must both disable external PTT and set
  // ExtPttState back to true.
  WhenShown(s, "frmPortSetup", {CheckClick("chkExtPTTEna", 0), Click("cmdApply")});
  ClickMenu("mnuPortSetup");
  EXPECT_FALSE(p.link.ExtPttEnabled);
  EXPECT_TRUE(p.main.ExtPttState);
}

TEST_F(SetupTest, PortSetupSaveAndLoadKeepTheDialogOpen) {
  // Only port 4 answers the probe, so choosing "4" picks a present port.
  present = {4};
  bool openAfterSave = false;
  int posted = 0;
  s.windowing.onShowForm = [&](Form&) {
    for (const Action& a :
         {ChooseText("cmbSelectPort", "4"), Click("optHandShake(1)"), Click("cmdSavePortSettings")})
      p.actions.Post(On("frmPortSetup", a));
    // This records the yield count at the moment the dialog shows. The stop condition below counts
    // from it.
    posted = s.windowing.yields;
  };
  // The predicate stays false until the dialog has shown and two more yields have passed. It then
  // notes whether the dialog is still loaded and stops the run by throwing ScriptEnd. Save does
  // not close the dialog, so the run could not end any other way.
  s.windowing.StopWhen([&] {
    if (posted == 0 || s.windowing.yields < posted + 2) return false;
    openAfterSave = p.portSetup.loaded;
    return true;
  });
  EXPECT_THROW(ClickMenu("mnuPortSetup"), ScriptEnd);
  EXPECT_TRUE(openAfterSave);
  // The first 30 bytes are CRLF-separated lines: "4\r\n" (3), "9600,O,7,1\r\n" (12),
  // "comXonXoff\r\n" (12) and "0\r\n" (3), which make 30.
  EXPECT_EQ(FileBytes("PortSetup.txt").substr(0, 30), "4\r\n9600,O,7,1\r\ncomXonXoff\r\n0\r\n");
  // Saving to the file does not ask the main loop to reopen the port.
  EXPECT_FALSE(p.link.PortSetupChanged);
}

TEST_F(SetupTest, StartUpCanOpenPortSetupDirectly) {
  WhenShown(s, "frmPortSetup", {ChooseText("cmbSelectPort", "6"), Click("cmdApply")});
  // The handler is called directly rather than through a posted menu click. It must therefore run
  // the dialog's posted actions itself until Apply closes it.
  mnuPortSetup_Click(p);
  EXPECT_EQ(p.link.RadioPortNumber, "6");
  EXPECT_TRUE(p.link.PortSetupChanged);
  EXPECT_TRUE(p.main.enabled);
}

TEST_F(SetupTest, CatSetupApplyReopensTheCatPortWhenTheDialogCloses) {
  present = {2, 5};
  // A rig type is set so the check below can show that the dialog opens on the type in use.
  p.cat.CatRigType = "Elecraft";
  bool mainEnabled = true;
  frmCATSetup shown;
  s.windowing.onShowForm = [&](Form&) {
    mainEnabled = p.main.enabled;
    shown = p.catSetup;
    for (const Action& a :
         {ChooseText("cmbSelectPort", "5"), ChooseText("cmbSelectBaudRate", "4800 "),
          ChooseText("cmbBits", "E, 7, 1"), Click("optHandShake(2)"), Click("cmdApply")})
      p.actions.Post(On("frmCATSetup", a));
  };
  ClickMenu("mnuCATSetup");

  EXPECT_FALSE(mainEnabled);
  // Unlike the port setup dialog, the CAT list holds only probed ports. The in-use COM1 appears
  // only in the found text.
  EXPECT_EQ(shown.cmbSelectPort.items, (std::vector<std::string>{"2", "5"}));
  EXPECT_EQ(shown.txtFound.text, "COM1 (in use by this panel), 2, 5, ");
  // Nothing set the CAT speed or format here, so these are the values the dialog starts with. The
  // speed item keeps its trailing space.
  EXPECT_EQ(shown.cmbSelectBaudRate.text, "19200 ");
  EXPECT_EQ(shown.cmbBits.text, "N, 8, 1");
  EXPECT_EQ(shown.cmbRigType.text, "Elecraft");  // the rig type in use, so Save keeps it

  EXPECT_EQ(p.cat.CatPortNumber, "5");
  // The settings string is the speed item verbatim, a comma, then the format item verbatim: "4800
  // " + "," + "E, 7, 1".
  EXPECT_EQ(p.cat.CatPortSettings, "4800 ,E, 7, 1");
  EXPECT_EQ(p.cat.CatHandshake, "comRTS");
  // The CAT port is reopened as the dialog closes, so no change flag is left pending for the main
  // loop.
  EXPECT_FALSE(p.cat.CatSetupChanged);
  ASSERT_TRUE(s.cat.IsOpen());
  EXPECT_EQ(s.cat.PortNumber(), 5);
  EXPECT_EQ(s.cat.Settings(), "4800 ,E, 7, 1");
  // Handshake option 2 opens the CAT port with RtsCts.
  EXPECT_EQ(s.cat.GetHandshake(), Handshake::RtsCts);
  EXPECT_TRUE(p.main.enabled);
  EXPECT_FALSE(std::filesystem::exists("CATSetup.txt"));
}

TEST_F(SetupTest, CatSetupCancelOrCloseLeavesTheCatPortAlone) {
  p.cat.CatPortNumber = "2";
  p.cat.CatPortSettings = "9600,N,8,1";
  p.cat.CatHandshake = "comNone";
  // The CAT port is opened on port 2 so the dialog has a port in use to start from.
  ASSERT_TRUE(s.cat.Open(2, "9600,N,8,1", Handshake::None));
  for (Action close : {Click("cmdCancel"), Unload("frmCATSetup")}) {
    SCOPED_TRACE(close.control);
    // This is read on each pass, so each close is checked for not reopening the port.
    const int opens = s.cat.openCount;
    frmCATSetup shown;
    s.windowing.onShowForm = [&](Form&) {
      shown = p.catSetup;
      for (const Action& a : {ChooseText("cmbSelectPort", "7"), Click("optHandShake(2)"), close})
        p.actions.Post(On("frmCATSetup", a));
    };
    ClickMenu("mnuCATSetup");
    // Opened on the CAT port in use: its number, speed (the listed item) and format.
    EXPECT_EQ(shown.cmbSelectPort.text, "2");
    // The settings hold "9600" with no space, but the dialog shows the matching list item "9600 ".
    EXPECT_EQ(shown.cmbSelectBaudRate.text, "9600 ");
    // The dialog lists six speeds and three formats.
    EXPECT_EQ(shown.cmbSelectBaudRate.items.size(), 6u);
    EXPECT_EQ(shown.cmbBits.text, "N, 8, 1");
    EXPECT_EQ(shown.cmbBits.items.size(), 3u);

    EXPECT_EQ(p.cat.CatPortNumber, "2");
    EXPECT_EQ(p.cat.CatHandshake, "comNone");
    EXPECT_FALSE(p.cat.CatSetupChanged);
    EXPECT_EQ(s.cat.openCount, opens);
    EXPECT_EQ(s.cat.PortNumber(), 2);
    EXPECT_TRUE(p.main.enabled);
  }
}

TEST_F(SetupTest, AboutBoxShowsTheTitleAndClosesOnOk) {
  frmHelp shown;
  bool mainEnabled = true;
  s.windowing.onShowForm = [&](Form&) {
    shown = p.help;
    mainEnabled = p.main.enabled;
    p.actions.Post(On("frmHelp", Click("cmdOK")));
  };
  ClickMenu("mnuHelpAbout");
  EXPECT_EQ(shown.lblTitle.caption, "QD-6250 0.971 : 8-20-26 : 1626");
  EXPECT_EQ(shown.lblVersion.caption, "Version 0.971");
  EXPECT_FALSE(mainEnabled);
  // OK unloads the About form and re-enables the main window.
  EXPECT_FALSE(p.help.loaded);
  EXPECT_TRUE(p.main.enabled);
}

TEST_F(SetupTest, HelpEntryOpensTheHelpFileElseTheManual) {
  WriteFileBytes("manual.html", "<html></html>");
  // The manual path is absolute inside the temporary directory, which is how the opened path is
  // compared.
  p.manualPath = (std::filesystem::current_path() / "manual.html").string();
  const std::string help = (std::filesystem::current_path() / "QD6250V0961.hlp").string();

  // No help file exists yet, so only the manual is opened.
  ClickMenu("mnuHelpQD6250");  // no help file
  EXPECT_EQ(s.windowing.openedWithDesktop, (std::vector<std::string>{p.manualPath}));

  WriteFileBytes("QD6250V0961.hlp", "help");
  s.windowing.openedWithDesktop.clear();
  ClickMenu("mnuHelpQD6250");
  // Once the help file exists it is opened alone, and the manual is not tried.
  EXPECT_EQ(s.windowing.openedWithDesktop, (std::vector<std::string>{help}));
  EXPECT_EQ(p.main.txtInfo.text, "");

  // Nothing opens either: said in the info box.
  s.windowing.openWithDesktopResult = false;
  s.windowing.openedWithDesktop.clear();
  ClickMenu("mnuHelpQD6250");
  // Both are tried, help file first, and the failure message names both.
  EXPECT_EQ(s.windowing.openedWithDesktop, (std::vector<std::string>{help, p.manualPath}));
  EXPECT_EQ(p.main.txtInfo.text, "Neither the help file QD6250V0961.hlp nor the manual " +
                                     p.manualPath + " could be opened");
}

}  // namespace
}  // namespace qd::test

namespace qd::test {
namespace {

// A click still queued for a dialog that has closed applies nothing.
TEST_F(SetupTest, ClicksOnAClosedDialogAreIgnored) {
  // Both dialogs are opened and cancelled first, so each is closed before the stray clicks arrive.
  WhenShown(s, "frmPortSetup", {Click("cmdCancel")});
  ClickMenu("mnuPortSetup");
  WhenShown(s, "frmCATSetup", {Click("cmdCancel")});
  ClickMenu("mnuCATSetup");
  const int catOpens = s.cat.openCount;
  for (const char* form : {"frmPortSetup", "frmCATSetup"}) {
    // A port choice and an Apply are queued for each closed form. If either were applied, the port
    // or the flags below would change.
    p.actions.Post(On(form, ChooseText("cmbSelectPort", "9")));
    p.actions.Post(On(form, Click("cmdApply")));
  }
  // One pass of the event queue runs the stray actions with no dialog loaded.
  DoEvents(p);
  EXPECT_FALSE(p.link.PortSetupChanged);
  EXPECT_FALSE(p.cat.CatSetupChanged);
  // The radio's port number is still "1", the port the setup tests start on.
  EXPECT_EQ(p.link.RadioPortNumber, "1");
  EXPECT_EQ(s.cat.openCount, catOpens);
}

}  // namespace
}  // namespace qd::test
