// Frequency Select driven as an operator would: a band button's request opens
// it modally over its band's list file, rows tune the radio, Sort, Write File
// and the sync timer keep to their rules.
#include <cstdlib>
#include <filesystem>

#include "lists/band_select.h"
#include "lists/list_file.h"
#include "lists_fixture.h"
#include "platform/install_paths.h"

namespace qd::test {
namespace {

constexpr std::size_t k40m = 3;  // kBandButtons index of cmd40M
const char* const kForm = "frmBandSelect";

class BandSelectTest : public ListsTest {
 protected:
  // Opens the dialog for a band, runs `actions` on it once shown, then closes it.
  void OpenAndRun(std::size_t band, std::vector<Action> actions) {
    s.windowing.onShowForm = [this, actions](Form& f) {
      ASSERT_EQ(f.name, kForm);
      shown = p.bandSelect;
      mainEnabledWhileShown = p.main.enabled;
      for (const Action& a : actions) p.actions.Post(On(kForm, a));
      p.actions.Post(On(kForm, Click("cmdExit")));
    };
    p.main.requests.band[band] = true;
    ShowBandList(p, band);
  }
  frmBandSelect shown;
  bool mainEnabledWhileShown = true;
};

TEST_F(BandSelectTest, OpensOverItsBandsFileWithRowThirteenFromTheRadioAndWritesItBack) {
  // More than fourteen lines, LF only, a line starting with a space, a line of
  // frequency and mode only, spaced fields and a note with two inner spaces.
  std::string file;
  const std::vector<std::string> lines = {"7.030 CW QRP calling",
                                          " USB a note only",
                                          "7.074 USB",
                                          "7.200   LSB   net  control",
                                          "",
                                          "  ",
                                          "7.1",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "7.299 LSB kept note",
                                          "7.3 LSB the fifteenth"};
  for (const std::string& l : lines) file += l + "\n";
  WriteFileBytes("M40List.txt", file);
  p.main.left = 1000;
  p.main.top = 600;
  p.main.width = 12000;
  p.main.fraBand.width = 3000;

  OpenAndRun(k40m, {Click("cmdWriteFile")});

  EXPECT_FALSE(mainEnabledWhileShown);
  EXPECT_TRUE(p.main.enabled);
  EXPECT_FALSE(p.main.requests.band[k40m]);
  EXPECT_EQ(p.module.CurrentBand, "40");
  EXPECT_EQ(shown.caption, (std::filesystem::current_path() / "M40List.txt").string());
  EXPECT_EQ(shown.fraBand.caption, "40 Meters");
  EXPECT_EQ(shown.left, 1000 + 12000 - 3000);
  EXPECT_EQ(shown.top, 600);
  EXPECT_TRUE(shown.SyncTimer.enabled);
  EXPECT_EQ(shown.SyncTimer.intervalMs, 100);
  EXPECT_EQ(shown.txtFreq[0].text, "7.030");
  EXPECT_EQ(shown.txtInfo[0].text, "QRP calling");
  EXPECT_EQ(shown.txtFreq[1].text, "");
  EXPECT_EQ(shown.txtMode[1].text, "USB");
  EXPECT_EQ(shown.txtInfo[1].text, "a note only");
  EXPECT_EQ(shown.txtInfo[2].text, "");
  EXPECT_EQ(shown.txtMode[3].text, "LSB");
  EXPECT_EQ(shown.txtInfo[3].text, "net  control");
  EXPECT_EQ(shown.txtFreq[6].text, "7.1");
  // Row 13 shows the radio (7.125 MHz LSB); the file's note stays.
  EXPECT_EQ(shown.txtFreq[13].text, "7.12500");
  EXPECT_EQ(shown.txtMode[13].text, "LSB");
  EXPECT_EQ(shown.txtInfo[13].text, "kept note");

  EXPECT_EQ(FileBytes("M40List.txt"),
            "7.030 CW QRP calling\r\n USB a note only\r\n7.074 USB \r\n7.200 LSB net  control\r\n"
            "  \r\n  \r\n7.1  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n7.12500 LSB kept note\r\n");
}

TEST_F(BandSelectTest, FrameCaptionsAndAMissingFile) {
  struct Case {
    std::size_t band;
    const char* caption;
    const char* file;
  } cases[] = {{0, "160 Meters", "M160List.txt"},
               {2, "60 Meters", "M60List.txt"},
               {10, "WWV", "WWVList.txt"},
               {11, "MARS", "MarsList.txt"}};
  const std::filesystem::path folder = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    OpenAndRun(c.band, {});
    EXPECT_EQ(shown.fraBand.caption, c.caption);
    EXPECT_EQ(shown.caption, "Frequency Select");
    EXPECT_EQ(p.main.txtInfo.text, std::string(c.file) + " not found");
    // "Write File" makes the missing file under its own name; the note goes
    // and the dialog names the file as if it had loaded it.
    OpenAndRun(c.band, {Click("cmdWriteFile")});
    EXPECT_EQ(p.main.txtInfo.text, "");
    EXPECT_EQ(p.bandSelect.caption, (folder / c.file).string());
  }
  EXPECT_TRUE(std::filesystem::exists("WWVList.txt"));
  EXPECT_EQ(FileBytes("MarsList.txt").substr(0, 4), "  \r\n");
  // Writing a file that was there leaves another message alone.
  p.main.txtInfo.text = "MarsList.txt not found";
  OpenAndRun(11, {Click("cmdWriteFile")});
  EXPECT_EQ(p.main.txtInfo.text, "MarsList.txt not found");
}

// A row marked "Frequency Error" is unmarked as soon as its text is a
// frequency again (or emptied); the buttons come back with the last mark.
TEST_F(BandSelectTest, AFrequencyErrorMarkClearsWhenTheRowIsCorrected) {
  WriteFileBytes("M40List.txt", "7125 USB typo\n71 LSB another\n");
  OpenAndRun(k40m, {Click("Option1(0)"), Click("Option1(1)"), Typed(kForm, "txtFreq(0)", "7.125"),
                    Typed(kForm, "txtFreq(1)", "31.5"), Click("cmdGetFreq")});
  const frmBandSelect& f = p.bandSelect;
  EXPECT_EQ(f.txtFreq[0].foreColour, colour::kWindowText);
  EXPECT_EQ(f.txtFreq[1].foreColour, colour::kRed);
  EXPECT_TRUE(f.lblError.visible);
  EXPECT_FALSE(f.cmdGetFreq.enabled);

  OpenAndRun(k40m, {Click("Option1(0)"), Typed(kForm, "txtFreq(0)", "7.12"),
                    Typed(kForm, "txtFreq(0)", "7.125")});
  EXPECT_EQ(f.txtFreq[0].foreColour, colour::kWindowText);
  EXPECT_FALSE(f.lblError.visible);
  EXPECT_TRUE(f.cmdGetFreq.enabled && f.cmdSort.enabled && f.cmdWriteFile.enabled);
  OpenAndRun(k40m, {Click("Option1(1)"), Typed(kForm, "txtFreq(1)", "")});
  EXPECT_FALSE(f.lblError.visible);
}

// A first start: each band's missing list comes from the defaults installed
// with the program (the build folder has the same layout); every row is one
// the dialog can tune to. An operator's own file is never replaced.
TEST_F(BandSelectTest, AMissingListIsCopiedFromTheDefaultsAndAnOperatorsFileIsKept) {
  const char* bin = std::getenv("QD6250_BIN_DIR");
  if (!bin) GTEST_SKIP() << "QD6250_BIN_DIR (set by ctest) names no build folder";
  p.bandListFolder = BandListFolderFor(bin);
  WriteFileBytes("M40List.txt", "7.1 CW mine\n");
  for (std::size_t band = 0; band < kBandButtons.size(); ++band) {
    const std::string file = BandListFileName(kBandButtons[band].band);
    SCOPED_TRACE(file);
    p.main.txtInfo.text = "";
    OpenAndRun(band, {});
    EXPECT_EQ(p.main.txtInfo.text, "");
    EXPECT_NE(shown.txtInfo[0].text, "");
    for (std::size_t row = 0; row + 1 < kBandListRows; ++row) {
      if (shown.txtFreq[row].text.empty()) continue;
      const std::optional<std::string> digits = SelectDigits(shown.txtFreq[row].text);
      ASSERT_TRUE(digits) << shown.txtFreq[row].text;
      EXPECT_TRUE(InRadioRange(std::stol(*digits))) << shown.txtFreq[row].text;
      EXPECT_TRUE(ListModeCode(shown.txtMode[row].text, false)) << shown.txtMode[row].text;
      EXPECT_NE(shown.txtInfo[row].text, "");
    }
  }
  EXPECT_EQ(FileBytes("M40List.txt"), "7.1 CW mine\n");
  EXPECT_EQ(FileBytes("M20List.txt").substr(0, 22), "14.025 CW CW DX window");
}

TEST_F(BandSelectTest, SelectingARowTunesTheRadioOnlyForAFrequencyWithinRange) {
  struct Case {
    const char* text;
    const char* sent;  // nullptr: refused
  } cases[] = {{"7.2", "F0720000"},      {"07.21", "F0721000"}, {"1.6", "F0160000"},
               {"29.99999", "F2999999"}, {"7125", nullptr},     {"1.59999", nullptr},
               {"30.0", nullptr},        {"7.1234567", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const double t = s.Elapsed();
    OpenAndRun(0, {Typed(kForm, "txtFreq(4)", c.text), Typed(kForm, "txtInfo(4)", "the note"),
                   Click("Option1(4)")});
    const frmBandSelect& f = p.bandSelect;
    if (c.sent) {
      EXPECT_EQ(FreqCommandsSince(t), std::vector<std::string>{c.sent});
      EXPECT_EQ(sim.Radio().State().freq, std::string(c.sent).substr(1));
      EXPECT_EQ(p.main.lblInfo.caption, "the note");
      EXPECT_FALSE(f.lblError.visible);
      EXPECT_TRUE(f.Option1[4].value);
    } else {
      EXPECT_TRUE(FreqCommandsSince(t).empty());
      EXPECT_TRUE(f.lblError.visible);
      EXPECT_EQ(f.txtFreq[4].foreColour, colour::kRed);
      EXPECT_FALSE(f.Option1[4].value);
      EXPECT_FALSE(f.cmdGetFreq.enabled || f.cmdSort.enabled || f.cmdWriteFile.enabled);
    }
  }
}

TEST_F(BandSelectTest, AnEmptyRowIsInertAndAGoodRowClearsAnEarlierError) {
  const double t = s.Elapsed();
  OpenAndRun(0, {Typed(kForm, "txtFreq(2)", "7125"), Click("Option1(2)"), Click("Option1(5)")});
  // The empty row 5 sent nothing and left the error as it was.
  EXPECT_TRUE(FreqCommandsSince(t).empty());
  EXPECT_TRUE(p.bandSelect.lblError.visible);
  EXPECT_FALSE(p.bandSelect.cmdSort.enabled);
  EXPECT_TRUE(p.bandSelect.SyncTimer.enabled == false);  // unloaded

  OpenAndRun(0, {Typed(kForm, "txtFreq(2)", "7125"), Click("Option1(2)"),
                 Typed(kForm, "txtFreq(2)", "3.5735"), Typed(kForm, "txtMode(2)", "cw"),
                 Click("Option1(2)")});
  EXPECT_FALSE(p.bandSelect.lblError.visible);
  EXPECT_TRUE(p.bandSelect.cmdSort.enabled && p.bandSelect.cmdGetFreq.enabled &&
              p.bandSelect.cmdWriteFile.enabled);
  EXPECT_EQ(p.bandSelect.txtFreq[2].foreColour, colour::kWindowText);
  EXPECT_EQ(sim.Radio().State().freq, "0357350");
  EXPECT_EQ(sim.Radio().State().mode, 4);
  EXPECT_EQ(p.main.cmbMode.text, "CW");
}

TEST_F(BandSelectTest, SortOrdersByValueWithTheLowerRowFirstOnATieAndClearsTheRest) {
  WriteFileBytes("M20List.txt",
                 "14.2 USB first\r\n  \r\n14.070 USB psk\r\nabc LSB junk\r\n14.2 USB second\r\n"
                 "14.0001 CW low\r\n");
  OpenAndRun(5, {Click("cmdSort")});
  const frmBandSelect& f = p.bandSelect;
  // Row 13 held the radio's 7.12500 LSB from Get Freq.
  const std::vector<std::pair<std::string, std::string>> want = {{"7.12500", ""},
                                                                 {"14.0001", "low"},
                                                                 {"14.070", "psk"},
                                                                 {"14.2", "second"},
                                                                 {"14.2", "first"}};
  for (std::size_t i = 0; i < kBandListRows; ++i) {
    SCOPED_TRACE(i);
    if (i < want.size()) {
      EXPECT_EQ(f.txtFreq[i].text, want[i].first);
      EXPECT_EQ(f.txtInfo[i].text, want[i].second);
    } else {
      EXPECT_EQ(f.txtFreq[i].text, "");
      EXPECT_EQ(f.txtMode[i].text, "");
      EXPECT_EQ(f.txtInfo[i].text, "");
    }
  }
}

TEST_F(BandSelectTest, AFailedWriteIsReportedAndTheDialogStaysOpen) {
  // A folder in the file's place cannot be replaced, even by root.
  std::filesystem::create_directory("M75List.txt");
  bool openAfterWrite = false;
  s.windowing.onShowForm = [this, &openAfterWrite](Form&) {
    p.actions.Post(On(kForm, Click("cmdWriteFile")));
    s.windowing.AtYield(s.windowing.yields + 3, On(kForm, Click("cmdExit")));
    s.windowing.StopWhen([this, &openAfterWrite] {
      if (p.main.txtInfo.text.starts_with("M75List.txt: Err "))
        openAfterWrite = p.bandSelect.loaded;
      return false;
    });
  };
  ShowBandList(p, 1);
  EXPECT_TRUE(p.main.txtInfo.text.starts_with("M75List.txt: Err ")) << p.main.txtInfo.text;
  EXPECT_TRUE(openAfterWrite);
  EXPECT_TRUE(std::filesystem::is_directory("M75List.txt"));
}

// With a radio that does not answer, a tick that waited for a reply would
// hold the dialog most of the time: the syncs keep their 3 s in time, typing
// is taken the moment it comes. (The link indicator is the link watch's, by
// the time since the radio last spoke: tests/loop/link_truth_test.cpp.)
TEST_F(BandSelectTest, TheSyncTimerSyncsEveryThreeSecondsAndNeverHoldsTheDialog) {
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent radio" : "answering radio");
    sim.Radio().MutableFaults().silent = silent;
    const double opened = s.Elapsed();
    std::vector<double> typedAt;
    std::vector<double> echoedAt;
    s.windowing.onShowForm = [&](Form&) {
      for (int i = 0; i < 20; ++i) {
        const double at = s.start + opened + 0.5 + i * 0.37;
        typedAt.push_back(at - s.start);
        s.windowing.AtTime(at, Typed(kForm, "txtInfo(2)", std::string(i + 1, 'a')));
      }
      s.windowing.AtTime(s.start + opened + 10, On(kForm, Click("cmdExit")));
    };
    p.watches.push_back([&](Program& p) {
      if (p.bandSelect.txtInfo[2].text.size() > echoedAt.size()) echoedAt.push_back(s.Elapsed());
    });
    p.link.LastSyncTime = p.clock.TimeOfDay();
    ShowBandList(p, k40m);
    p.watches.pop_back();

    std::vector<double> syncs;
    for (const auto& c : sim.Radio().Log())
      if (c.text == "U" && c.time - s.start >= opened) syncs.push_back(c.time - s.start - opened);
    ASSERT_EQ(syncs.size(), 3u);
    for (std::size_t i = 1; i < syncs.size(); ++i) {
      EXPECT_GT(syncs[i] - syncs[i - 1], 3.0);
      EXPECT_LT(syncs[i] - syncs[i - 1], 3.2);
    }
    ASSERT_EQ(echoedAt.size(), typedAt.size());
    for (std::size_t i = 0; i < typedAt.size(); ++i) EXPECT_NEAR(echoedAt[i], typedAt[i], 0.01);
  }
}

}  // namespace
}  // namespace qd::test
