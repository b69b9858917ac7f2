// The channel setup dialog: channels read out of the simulated radio and
// stored into it, and the list moved to and from files through the file
// dialogs.
#include <filesystem>

#include "setup/channel_setup.h"
#include "setup_fixture.h"
#include "support/sim_peer.h"

namespace qd::test {
namespace {

// Splits everything sent to the radio since time 0 at each newline; the newlines are left out, and
// a trailing piece without one is dropped.
std::vector<std::string> CommandsSent(Scenario& s) {
  std::vector<std::string> commands;
  std::string sent = s.SentSince(0);
  for (std::size_t start = 0, end; (end = sent.find('\n', start)) != std::string::npos;
       start = end + 1)
    commands.push_back(sent.substr(start, end - start));
  return commands;
}

class ChannelSetupTest : public SetupTest {
 protected:
  // Attaches the simulated radio so that the dialog's queries and stores are answered.
  ChannelSetupTest() { s.AttachRadioPeer(sim); }

  // Opens the dialog, runs these clicks on it, then closes it.
  void RunDialog(std::vector<std::string> clicks) {
    // The clicks are posted once the form shows, and cmdOK closes it after them; ClickMenu returns
    // only after the dialog is gone.
    s.windowing.onShowForm = [this, clicks](Form&) {
      for (const std::string& c : clicks) p.actions.Post(On("frmChannelSetup", Click(c)));
      p.actions.Post(On("frmChannelSetup", Click("cmdOK")));
    };
    ClickMenu("mnuChannelSetup");
  }

  SimPeer sim{{.firmwareType = 3}};
};

TEST_F(ChannelSetupTest, LoadListsOnlyTheChannelsTheRadioAnswers) {
  sim.Radio().ClearChannel(1);
  sim.Radio().ClearChannel(12);  // left: 00 and 05
  // Snapshot of the main window's VFO captions before Load, compared at the end.
  const std::vector<std::string> vfoA = [&] {
    std::vector<std::string> v;
    for (const Button& b : p.main.cmdF) v.push_back(b.caption);
    return v;
  }();
  const double before = s.Elapsed();
  RunDialog({"cmdLoad"});
  const frmChannelSetup& after = p.channelSetup;
  // Entries are the answers without their leading "P"; txtResp keeps the last answer as it came.
  EXPECT_EQ(after.entries, (std::vector<std::string>{"0001900002", "0514230001"}));
  EXPECT_EQ(after.lsbChList.items,
            (std::vector<std::string>{"00   1.90000 MHz  LSB", "05  14.23000 MHz  USB"}));
  EXPECT_EQ(after.txtResp.text, "P0514230001");
  EXPECT_EQ(after.lblProgress.caption, "Loaded 2 channels");
  EXPECT_TRUE(after.cmdLoad.enabled);
  EXPECT_FALSE(after.cmdCancel.visible);
  EXPECT_GE(s.windowing.yields, 100);  // the window follows the transfer
  // Each channel's pause, and one reply wait for answers still on their way.
  EXPECT_LT(s.Elapsed() - before, 100 * kChannelPauseSeconds + 1.0);
  std::vector<std::string> queries;
  // Queries cover channels 0 to 99, two digits below 10: n = 3 gives "L03".
  for (int n = 0; n < 100; ++n) queries.push_back((n < 10 ? "L0" : "L") + std::to_string(n));
  EXPECT_EQ(CommandsSent(s), queries);
  // The answers were the dialog's: the main window's VFO A does not show them.
  EXPECT_FALSE(p.status[vocab::Item::ChannelData].changed);
  for (std::size_t i = 0; i < vfoA.size(); ++i) EXPECT_EQ(p.main.cmdF[i].caption, vfoA[i]);
}

// Cancel (or the close box) during Load: it stops after the channel in hand,
// keeps what arrived and says where it stopped; the dialog works on.
TEST_F(ChannelSetupTest, CancelStopsALoadCleanly) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    s.radio.ClearWire();
    // The cancel lands halfway through channel 37's pause (0.1 plus 36.5 pauses), so 37 queries,
    // L00 to L36, have gone out.
    const double cancelAt = s.clock.Now() + 0.1 + 36.5 * kChannelPauseSeconds;
    bool cancelShown = false;
    s.windowing.onShowForm = [&](Form&) {
      p.actions.Post(On("frmChannelSetup", Click("cmdLoad")));
      s.windowing.AtTime(cancelAt, closeBox ? Unload("frmChannelSetup")
                                            : On("frmChannelSetup", Click("cmdCancel")));
      // The watch runs on each event pass and records that Cancel was visible while the load ran.
      p.watches.push_back([&](Program& p) {
        if (p.channelSetup.cmdCancel.visible) cancelShown = true;
      });
      // With the close box, the timed Unload itself closes the dialog, so cmdOK is posted only for
      // the Cancel run.
      if (!closeBox) p.actions.Post(On("frmChannelSetup", Click("cmdOK")));
    };
    ClickMenu("mnuChannelSetup");
    // Removes the watch before its captured locals go out of scope.
    p.watches.pop_back();
    const frmChannelSetup& f = p.channelSetup;
    EXPECT_TRUE(cancelShown);
    EXPECT_EQ(CommandsSent(s).size(), 37u);
    EXPECT_EQ(CommandsSent(s).back(), "L36");
    EXPECT_EQ(f.lblProgress.caption, "Load cancelled at channel 37 of 100");
    // Nothing is cleared in this fixture, so channels 0, 1, 5 and 12 all answer, and all of them
    // lie below the cancel point.
    EXPECT_EQ(f.entries,
              (std::vector<std::string>{"0001900002", "0103715002", "0514230001", "1221200004"}));
    EXPECT_TRUE(f.cmdLoad.enabled);
    EXPECT_FALSE(f.cmdCancel.visible);
    EXPECT_FALSE(f.loaded);
    EXPECT_TRUE(p.main.enabled);
  }
}

// The mode digit gives the name: 1 USB, 2 LSB, 3 AM, 4 CW; any other digit, such as 9, leaves the
// name blank.
TEST(ChannelListRow, ShowsChannelMegahertzAndMode) {
  EXPECT_EQ(ChannelListRow("0307125002"), "03   7.12500 MHz  LSB");
  EXPECT_EQ(ChannelListRow("1229700004"), "12  29.70000 MHz  CW");
  EXPECT_EQ(ChannelListRow("9901600003"), "99   1.60000 MHz  AM");
  EXPECT_EQ(ChannelListRow("4214230001"), "42  14.23000 MHz  USB");
  EXPECT_EQ(ChannelListRow("0001900009"), "00   1.90000 MHz  ");
}

TEST_F(ChannelSetupTest, StoreSendsOneChannelCommandPerEntryInOrderAndNothingElse) {
  // Blank-separated and comma-separated lines mixed with a notes line, which produces no entry.
  WriteFileBytes("Channel List.txt",
                 "3 7125.00 LSB\r\n12,29700.00,CW\r\nnotes\r\n0,1900.00,AM\r\n");
  RunDialog({"cmdOpenFile", "cmdStore"});

  const std::vector<WireEntry> writes = s.RadioWrites();
  // Exactly three writes: the notes line sends nothing and no queries are mixed in.
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[0].bytes, "P0307125002\n");
  EXPECT_EQ(writes[1].bytes, "P1229700004\n");
  EXPECT_EQ(writes[2].bytes, "P0001900003\n");
  EXPECT_GE(writes[1].time - writes[0].time, kChannelPauseSeconds);
  EXPECT_GE(writes[2].time - writes[1].time, kChannelPauseSeconds);
  EXPECT_EQ(p.channelSetup.txtResp.text, "0001900003");
  EXPECT_EQ(p.channelSetup.lblProgress.caption, "Stored 3 channels");
  ASSERT_TRUE(sim.Radio().State().channels[12].has_value());
  // The stored frequency drops the decimal point: 29700.00 kHz is held as "2970000".
  EXPECT_EQ(sim.Radio().State().channels[12]->digits, "2970000");
  EXPECT_EQ(sim.Radio().State().channels[0]->mode, 3);
}

TEST_F(ChannelSetupTest, SaveWritesTheListThroughTheSaveDialog) {
  WriteFileBytes("Channel List.txt", "3 7125.00 LSB\n12,29700.00,CW\n");
  std::optional<FileDialogOptions> asked;
  s.windowing.onFileSave = [&](const FileDialogOptions& o) -> std::optional<std::string> {
    asked = o;
    return "saved.txt";
  };
  RunDialog({"cmdOpenFile", "cmdSaveFile"});

  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->title, "Select the Destination File.");
  EXPECT_EQ(asked->filter, "All Files|*.*|Text Files|*.txt|");
  // Index 2 picks the "Text Files" filter.
  EXPECT_EQ(asked->filterIndex, 2);
  EXPECT_EQ(asked->defaultExtension, "txt");
  EXPECT_EQ(asked->initialName, "Channel List.txt");
  // Written with CRLF line ends, although the opened file used LF.
  EXPECT_EQ(FileBytes("saved.txt"), "03,07125.00,LSB\r\n12,29700.00,CW\r\n");
  EXPECT_EQ(p.channelSetup.txtSaveFilename.text, "saved.txt");
  EXPECT_EQ(p.main.txtInfo.text, "Saved to saved.txt");
  EXPECT_TRUE(p.main.txtInfo.visible);
}

TEST_F(ChannelSetupTest, SaveFailuresShowTheFileNameAndTheError) {
  // The default file-save handler cancels; nothing is written, so the directory stays empty.
  RunDialog({"cmdSaveFile"});  // the save dialog is cancelled
  EXPECT_EQ(p.main.txtInfo.text, "Channel List.txt: Err 32755. Cancel was selected.");
  EXPECT_TRUE(std::filesystem::is_empty("."));

  // A directory under the chosen name makes the write fail; the message names the default list
  // file, and the directory is left as it was.
  std::filesystem::create_directory("taken");
  s.windowing.onFileSave = [](const FileDialogOptions&) { return std::string("taken"); };
  RunDialog({"cmdSaveFile"});
  EXPECT_EQ(p.main.txtInfo.text.rfind("Channel List.txt: Err ", 0), 0u) << p.main.txtInfo.text;
  EXPECT_TRUE(std::filesystem::is_directory("taken"));
}

TEST_F(ChannelSetupTest, OpenFileWithoutTheFileAsksForOneAndCancelChangesNothing) {
  WriteFileBytes("other.txt", "5 14230.00 USB\n");
  std::vector<FileDialogOptions> asked;
  // Starts as nullopt, so the first open dialog is cancelled.
  std::optional<std::string> answer;  // first cancelled
  s.windowing.onFileOpen = [&](const FileDialogOptions& o) {
    asked.push_back(o);
    return answer;
  };
  s.windowing.onShowForm = [&](Form&) {
    // The seeded entry has to survive the cancelled open.
    p.channelSetup.entries = {"0307125002"};
    for (const char* c : {"cmdOpenFile", "cmdOK"}) p.actions.Post(On("frmChannelSetup", Click(c)));
  };
  ClickMenu("mnuChannelSetup");
  // Channel List.txt is absent, so Open asks once; Cancel keeps the default name and the entries.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Select a source file ");
  EXPECT_EQ(asked[0].filter, "Text files|*.txt");
  EXPECT_EQ(asked[0].defaultExtension, "txt");
  EXPECT_EQ(p.channelSetup.txtFilename.text, "Channel List.txt");
  EXPECT_EQ(p.channelSetup.entries, (std::vector<std::string>{"0307125002"}));

  answer = "other.txt";
  // The list file is still absent, so Open asks again, and this time it reads other.txt.
  RunDialog({"cmdOpenFile"});
  EXPECT_EQ(p.channelSetup.txtFilename.text, "other.txt");
  EXPECT_EQ(p.channelSetup.entries, (std::vector<std::string>{"0514230001"}));
  EXPECT_EQ(p.channelSetup.lsbChList.items, (std::vector<std::string>{"05  14.23000 MHz  USB"}));
}

TEST_F(ChannelSetupTest, WithoutTheRadioPortLoadAndStoreSayWhyAtOnce) {
  s.radio.Close();
  for (const char* transfer : {"cmdLoad", "cmdStore"}) {
    SCOPED_TRACE(transfer);
    const double before = s.Elapsed();
    s.windowing.onShowForm = [&](Form&) {
      p.channelSetup.entries = {"0307125002"};
      for (const char* c : {transfer, "cmdOK"}) p.actions.Post(On("frmChannelSetup", Click(c)));
    };
    ClickMenu("mnuChannelSetup");
    EXPECT_EQ(p.channelSetup.txtResp.text, kNoRadioPortText);
    EXPECT_EQ(p.channelSetup.entries, (std::vector<std::string>{"0307125002"}));
    // Both transfers fail at once, without waiting any channel pause.
    EXPECT_LT(s.Elapsed() - before, 1.0);
  }
  EXPECT_TRUE(s.RadioWrites().empty());
}

TEST_F(ChannelSetupTest, ClosingGoesBackToTheWorkingDirectoryItOpenedIn) {
  const auto start = std::filesystem::current_path();
  std::filesystem::create_directory("elsewhere");
  s.windowing.onShowForm = [&](Form&) {
    std::filesystem::current_path("elsewhere");  // as a file dialog may leave it
    p.actions.Post(Unload("frmChannelSetup"));
  };
  ClickMenu("mnuChannelSetup");
  EXPECT_EQ(std::filesystem::current_path(), start);
  EXPECT_FALSE(p.channelSetup.loaded);
  EXPECT_TRUE(p.main.enabled);
  EXPECT_TRUE(s.SentSince(0).empty());
}

}  // namespace
}  // namespace qd::test
