// The frequency-list scan against the simulated radio: the checked rows are
// visited in turn, each confirmed and dwelt on, until "Stop", an error, the
// window's close or a radio gone LOCAL ends it.
#include <filesystem>

#include "lists/scan_freqs.h"
#include "lists_fixture.h"

namespace qd::test {
namespace {

// The form name used for every action on the frequency-scan dialog.
const char* const kForm = "frmScanFreqs";

// The value is set to 1, so the handler sees this row's box as checked.
Action Checked(int row) {
  Action a = On(kForm, Click("Check1(" + std::to_string(row) + ")"));
  a.value = 1;
  return a;
}

class ScanFreqsTest : public ListsTest {
 protected:
  void OpenAndRun(std::vector<Action> actions, double closeAt) {
    OpenScanAndRun(kForm, mnuScanFreqs_Click, std::move(actions), closeAt);
  }
  // Notes at every yield whether the band guard shows the scan.
  void WatchGuard() {
    s.windowing.StopWhen([this] {
      if (p.scanFreqs.loaded && p.main.lblInBand.caption != "Scanning") guardLeft = true;
      if (p.scanFreqs.loaded && p.main.cmdXmit.enabled) guardLeft = true;
      return false;
    });
  }
  bool guardLeft = false;
};

TEST_F(ScanFreqsTest, OneCheckedRowIsSetEverySweepAndDwellsTheDelay) {
  WriteFileBytes("ScanFreqs.txt", "14.2 am broadcast\r\n" + std::string(12 * 4, ' ') + "3\r\n");
  WatchGuard();
  // The row 5 boxes are typed after the dialog loads. The mode "am" is expected to put the radio
  // in mode 3.
  OpenAndRun({Checked(5), Typed(kForm, "txtFreq(5)", "14.2"), Typed(kForm, "txtMode(5)", "am"),
              Typed(kForm, "txtInfo(5)", "the note"), On(kForm, Click("cmdScan"))},
             15);
  const std::vector<std::string> sent = FreqCommandsSince(0);
  ASSERT_GE(sent.size(), 3u);
  for (const std::string& c : sent) EXPECT_EQ(c, "F1420000");
  EXPECT_EQ(sim.Radio().State().mode, 3);
  EXPECT_EQ(p.main.lblInfo.caption, "the note");
  // The first two frequency buttons together read "14", the MHz of the frequency set.
  EXPECT_EQ(p.main.cmdF[0].caption + p.main.cmdF[1].caption, "14");
  // The sweeps are the delay apart, plus the send and its confirmation.
  std::vector<double> times;
  for (const auto& c : sim.Radio().Log())
    if (c.text == "F1420000") times.push_back(c.time);
  // Each sweep of the one row is at least the 3 s delay after the last one, and less than 1.5 s
  // more than that.
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 3.0);
    EXPECT_LT(times[i] - times[i - 1], 4.5);
  }
  // Closing stopped the scan during a dwell: that row keeps its red box.
  EXPECT_EQ(p.scanFreqs.Check1[5].backColour, colour::kRed);
  EXPECT_TRUE(p.scanFreqs.cmdScan.visible);
  EXPECT_FALSE(p.scanFreqs.cmdStop.visible);
  EXPECT_FALSE(guardLeft);
  EXPECT_FALSE(p.link.ScanActive);
  EXPECT_TRUE(p.main.enabled);
}

TEST_F(ScanFreqsTest, ScanEndsAtOnceWithoutACheckedRowOrAtAnInvalidFrequency) {
  OpenAndRun({Typed(kForm, "txtFreq(0)", "7.1"), On(kForm, Click("cmdScan"))}, 5);
  EXPECT_TRUE(FreqCommandsSince(0).empty());
  EXPECT_FALSE(p.scanFreqs.lblError.visible);

  for (const char* bad : {"14.2 MHz", "1.59", "30", "14.234567"}) {
    SCOPED_TRACE(bad);
    const double t = s.Elapsed();
    OpenAndRun({Checked(2), Typed(kForm, "txtFreq(2)", bad), On(kForm, Click("cmdScan"))}, t + 5);
    EXPECT_TRUE(FreqCommandsSince(t).empty());
    EXPECT_TRUE(p.scanFreqs.lblError.visible);
    EXPECT_EQ(p.scanFreqs.Check1[2].backColour, colour::kRed);
    EXPECT_TRUE(p.scanFreqs.cmdScan.visible);
  }
}

TEST_F(ScanFreqsTest, StopEndsTheScanAndADelayBelowOneBecomesOne) {
  s.windowing.AtTime(s.start + 6, On(kForm, Click("cmdStop")));
  // A typed delay of 0 is raised to 1. With two rows at about a second each and Stop at 6 s, four
  // to six commands are expected.
  OpenAndRun(
      {Checked(0), Checked(1), Typed(kForm, "txtFreq(0)", "7.1"), Typed(kForm, "txtFreq(1)", "7.2"),
       Typed(kForm, "txtDelay", "0"), On(kForm, Click("cmdScan"))},
      30);
  // Two rows a sweep, a second each, stopped at 6 s.
  const std::vector<std::string> sent = FreqCommandsSince(0);
  ASSERT_GE(sent.size(), 4u);
  EXPECT_LE(sent.size(), 6u);
  for (const auto& c : sim.Radio().Log()) {
    if (c.text.starts_with("F")) {
      EXPECT_LT(c.time - s.start, 6.5);
    }
  }
  EXPECT_EQ(sent[0], "F0710000");
  EXPECT_EQ(sent[1], "F0720000");
  EXPECT_EQ(p.scanFreqs.txtDelay.text, "1");
}

TEST_F(ScanFreqsTest, WriteFileAndReopenRestoresRowsAndDelayButNotChecks) {
  OpenAndRun({Checked(3), Typed(kForm, "txtFreq(3)", "3.8"), Typed(kForm, "txtMode(3)", "LSB"),
              Typed(kForm, "txtInfo(3)", "net  night"), Typed(kForm, "txtDelay", "7"),
              On(kForm, Click("cmdWriteFile"))},
             2);
  const std::string bytes = FileBytes("ScanFreqs.txt");
  // One CRLF line per row for 13 rows, empty rows written as two spaces, then the delay line. Only
  // row 3 holds data, and its inner double space is kept.
  EXPECT_EQ(
      bytes, "  \r\n  \r\n  \r\n3.8 LSB net  night\r\n" + [] {
        std::string rest;
        for (int i = 0; i < 9; ++i) rest += "  \r\n";
        return rest + "7\r\n";
      }());
  // Reopening with no actions loads the file. Row text and the delay come back, but the check box
  // is not saved.
  OpenAndRun({}, s.Elapsed() + 1);
  EXPECT_EQ(p.scanFreqs.txtFreq[3].text, "3.8");
  EXPECT_EQ(p.scanFreqs.txtInfo[3].text, "net  night");
  EXPECT_EQ(p.scanFreqs.txtDelay.text, "7");
  EXPECT_EQ(p.scanFreqs.Check1[3].value, 0);
}

// The box counts the dwell's seconds while scanning; the file gets the delay.
TEST_F(ScanFreqsTest, WriteFileDuringAScanSavesTheDelayNotTheCount) {
  s.windowing.AtTime(s.start + 5.5, On(kForm, Click("cmdWriteFile")));
  OpenAndRun({Checked(0), Typed(kForm, "txtFreq(0)", "7.1"), Typed(kForm, "txtDelay", "8"),
              On(kForm, Click("cmdScan"))},
             7);
  const std::string bytes = FileBytes("ScanFreqs.txt");
  // Searching back from size-3 skips the final CRLF, so the substring is just the last line, the
  // delay.
  EXPECT_EQ(bytes.substr(bytes.rfind("\r\n", bytes.size() - 3) + 2), "8\r\n");
  EXPECT_EQ(p.scanFreqs.txtDelay.text, "8");
}

TEST_F(ScanFreqsTest, AShortFileOrABadDelayKeepsTheDefault) {
  // The rows still load. A delay line that is missing, not numeric ("soon") or past 16 bits
  // (99999) leaves the default of 3.
  for (const char* file : {"7.1 USB\n7.2 LSB\n",
                           "7.1 USB\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                           "\r\n\r\nsoon\r\n",
                           "7.1 USB\n\n\n\n\n\n\n\n\n\n\n\n\n99999\n"}) {
    SCOPED_TRACE(file);
    WriteFileBytes("ScanFreqs.txt", file);
    OpenAndRun({}, s.Elapsed() + 1);
    EXPECT_EQ(p.scanFreqs.txtFreq[0].text, "7.1");
    EXPECT_EQ(p.scanFreqs.txtDelay.text, "3");
  }
}

TEST_F(ScanFreqsTest, ARadioGoneLocalStopsTheScanAndSaysSo) {
  bool local = false;
  s.windowing.StopWhen([&] {
    if (!local && s.Elapsed() >= 5) {
      sim.Radio().SetControlState(false, s.clock.Now());
      local = true;
    }
    return false;
  });
  // The radio goes LOCAL at 5 s. The last frequency command must come before 10 s, and the info
  // box names the reason.
  OpenAndRun({Checked(0), Checked(1), Typed(kForm, "txtFreq(0)", "7.1"),
              Typed(kForm, "txtFreq(1)", "7.2"), On(kForm, Click("cmdScan"))},
             60);
  double lastSent = 0;
  for (const auto& c : sim.Radio().Log())
    if (c.text.starts_with("F")) lastSent = c.time - s.start;
  EXPECT_LT(lastSent, 10);
  EXPECT_EQ(p.main.txtInfo.text, "Radio in LOCAL: scan stopped");
}

}  // namespace
}  // namespace qd::test
