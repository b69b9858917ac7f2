// The band scan against the simulated radio: steps from the lower to the
// upper limit, each confirmed, wrapping with a beep; limits checked before
// and during the scan; Pause, Stop, a silent radio and a radio gone LOCAL.
#include "lists/scan_bands.h"
#include "lists/list_file.h"
#include "lists_fixture.h"

namespace qd::test {
namespace {

// The form name used for every dialog action and in the fixture's check of the form shown.
const char* const kForm = "frmScanBands";

// A click on a control of the band-scan dialog.
Action Dlg(const std::string& control) {
  return On(kForm, Click(control));
}

class ScanBandsTest : public ListsTest {
 protected:
  void OpenAndRun(std::vector<Action> actions, double closeAt) {
    OpenScanAndRun(kForm, mnuScanBands_Click, std::move(actions), closeAt);
  }
  // Elapsed seconds since s.start, in log order, so index i matches FreqCommandsSince(0)[i].
  std::vector<double> FreqCommandTimes() {
    std::vector<double> v;
    for (const auto& c : sim.Radio().Log())
      if (c.text.starts_with("F")) v.push_back(c.time - s.start);
    return v;
  }
};

// 160 m runs from 180000 to 200000, and with Option1(4) each step adds 100. Step i sends
// 180000+100*i, so i = 200 reaches 200000 after 201 commands, and the next command wraps to
// 180000. The StopWhen predicate ends the run with ScriptEnd after 203 commands, well before the
// 600 s close, which is why the call must throw.
TEST_F(ScanBandsTest, A160mScanAtOneKilohertzSends201StepsThenBeepsWaitsAndWraps) {
  s.windowing.StopWhen([this] { return FreqCommandsSince(0).size() >= 203; });
  EXPECT_THROW(OpenAndRun({Dlg("cmd160M"), Dlg("Option1(4)"), Dlg("cmdScanUp")}, 600), ScriptEnd);
  const std::vector<std::string> sent = FreqCommandsSince(0);
  ASSERT_GE(sent.size(), 203u);
  for (int i = 0; i <= 200; ++i) EXPECT_EQ(sent[i], FreqCommand(180000 + 100 * i)) << i;
  EXPECT_EQ(sent[201], "F0180000");
  EXPECT_EQ(sent[202], "F0180100");
  EXPECT_EQ(s.windowing.beeps, 1);
  const std::vector<double> t = FreqCommandTimes();
  // The gap at the wrap holds the 0.4 s dwell and then the 2 s wait. The in-band gap checked next
  // has no wait in it.
  EXPECT_GE(t[201] - t[200], 2.0 + 0.4);            // dwell, then the 2 s wait
  EXPECT_LT(t[1] - t[0], 1.0);                      // a confirmed step: send, reply, 0.4 s dwell
  EXPECT_EQ(p.scanBands.txtFreq.text, "F0180100");  // exactly what was sent
  EXPECT_EQ(p.main.lblInBand.caption, "Scanning");
  EXPECT_FALSE(p.main.cmdXmit.enabled);
}

// The wrong way round the scan would wrap at once, beeping, forever.
TEST_F(ScanBandsTest, ALowerLimitAboveTheUpperSaysSoAndDoesNotStart) {
  // Both limits are typed and Scan Up is clicked in one batch; the dialog closes at 3 s.
  OpenAndRun(
      {Typed(kForm, "txtScanLow", "2.000"), Typed(kForm, "txtScanHi", "1.800"), Dlg("cmdScanUp")},
      3);
  EXPECT_TRUE(FreqCommandsSince(0).empty());
  EXPECT_EQ(s.windowing.beeps, 0);
  EXPECT_EQ(p.main.txtInfo.text, "Scan Bands: the lower limit is above the upper limit");
  EXPECT_EQ(p.scanBands.txtScanLow.text, "2.000");
  // The bad limit keeps its text and turns red, and Scan Up stays enabled so the limits can be
  // corrected.
  EXPECT_EQ(p.scanBands.txtScanLow.foreColour, colour::kRed);
  EXPECT_TRUE(p.scanBands.cmdScanUp.enabled);
  EXPECT_FALSE(p.link.ScanActive);
}

// Raised above the upper limit while scanning: refused at the wrap.
TEST_F(ScanBandsTest, ALowerLimitRaisedAboveTheUpperEndsTheScanAtTheWrap) {
  // At 3 s the 30 m lower limit is raised to 10.200, above the upper limit. The scan still runs to
  // the top step, F1015000, beeps once at the wrap and then stops instead of restarting.
  s.windowing.AtTime(s.start + 3, Typed(kForm, "txtScanLow", "10.200"));
  OpenAndRun({Dlg("cmd30M"), Dlg("Option1(4)"), Dlg("cmdScanUp")}, 120);
  EXPECT_EQ(FreqCommandsSince(0).back(), "F1015000");
  EXPECT_EQ(s.windowing.beeps, 1);
  EXPECT_EQ(p.main.txtInfo.text, "Scan Bands: the lower limit is above the upper limit");
}

// Each case reopens the dialog and checks only the commands sent after its own start time t. A bad
// limit is replaced by "Error" in red. An empty lower limit sends nothing and marks nothing.
TEST_F(ScanBandsTest, BadLimitsAreMarkedAndNothingIsSent) {
  struct Case {
    const char* low;
    const char* high;
    bool lowBad;
    bool highBad;
  } cases[] = {{"1.59", "2.000", true, false},
               {"1.800", "30.000", false, true},
               {"abc", "2.000", true, false},
               {"1.8000001", "2.000", true, false},  // more than seven positions
               {"", "2.000", false, false}};         // no lower limit: nothing happens
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low);
    const double t = s.Elapsed();
    OpenAndRun(
        {Typed(kForm, "txtScanLow", c.low), Typed(kForm, "txtScanHi", c.high), Dlg("cmdScanUp")},
        t + 3);
    EXPECT_TRUE(FreqCommandsSince(t).empty());
    const frmScanBands& f = p.scanBands;
    EXPECT_EQ(f.txtScanLow.text == "Error", c.lowBad);
    EXPECT_EQ(f.txtScanLow.foreColour == colour::kRed, c.lowBad);
    EXPECT_EQ(f.txtScanHi.text == "Error", c.highBad);
    EXPECT_TRUE(f.cmdScanUp.enabled);
  }
}

TEST_F(ScanBandsTest, AnUpperLimitMadeInvalidMidScanEndsIt) {
  // "3O.000" has a letter O in it. It is marked as an error during the scan, and the frequency
  // commands stop within 1.5 s of the edit.
  s.windowing.AtTime(s.start + 5, Typed(kForm, "txtScanHi", "3O.000"));
  OpenAndRun({Dlg("cmd40M"), Dlg("cmdScanUp")}, 30);
  EXPECT_EQ(p.scanBands.txtScanHi.text, "Error");
  EXPECT_EQ(p.scanBands.txtScanHi.foreColour, colour::kRed);
  const std::vector<double> t = FreqCommandTimes();
  ASSERT_FALSE(t.empty());
  EXPECT_LT(t.back(), 6.5);
}

TEST_F(ScanBandsTest, PauseBeforeScanWaitsWithTheLinkAliveUntilContinue) {
  s.windowing.AtTime(s.start + 10, Dlg("cmdPauseCont"));
  s.windowing.AtTime(s.start + 14, Dlg("cmdStop"));
  // Pause is clicked before Scan Up, so nothing is sent until Continue at 10 s. The first command
  // is then the 20 m lower limit, and Stop at 14 s ends the scan.
  OpenAndRun({Dlg("cmd20M"), Dlg("cmdPauseCont"), Dlg("cmdScanUp")}, 30);
  const std::vector<double> t = FreqCommandTimes();
  ASSERT_FALSE(t.empty());
  EXPECT_GE(t.front(), 10);
  EXPECT_LT(t.back(), 15);
  EXPECT_EQ(FreqCommandsSince(0).front(), "F1400000");
  // Syncs every 2 to 3 s kept the link alive while paused.
  int syncs = 0;
  // Counts the "U" syncs sent during the 10 s pause.
  for (const auto& c : sim.Radio().Log())
    if (c.text == "U" && c.time - s.start < 10) ++syncs;
  EXPECT_GE(syncs, 3);
}

TEST_F(ScanBandsTest, StopWorksWhilePaused) {
  // Pause at 3 s and Stop at 5 s. No sync after 5.5 s shows that Stop ended the paused wait
  // itself, not the close at 30 s.
  s.windowing.AtTime(s.start + 3, Dlg("cmdPauseCont"));
  s.windowing.AtTime(s.start + 5, Dlg("cmdStop"));
  OpenAndRun({Dlg("cmd20M"), Dlg("cmdScanUp")}, 30);
  const std::vector<double> t = FreqCommandTimes();
  ASSERT_FALSE(t.empty());
  EXPECT_LT(t.back(), 3.5);
  EXPECT_TRUE(p.scanBands.cmdScanUp.enabled);
  EXPECT_FALSE(p.scanBands.Paused);
  EXPECT_EQ(p.scanBands.cmdPauseCont.caption, "Pause");
  // Ended at Stop, not at the close.
  int syncsAfterStop = 0;
  for (const auto& c : sim.Radio().Log())
    if (c.text == "U" && c.time - s.start > 5.5) ++syncsAfterStop;
  EXPECT_EQ(syncsAfterStop, 0);
}

TEST_F(ScanBandsTest, ASilentRadioIsAskedForItsStatusAndTheScanMovesOn) {
  // With a silent radio no step is ever confirmed.
  sim.Radio().MutableFaults().silent = true;
  OpenAndRun({Dlg("cmd30M"), Dlg("Option1(4)"), Dlg("cmdScanUp")}, 14);
  std::vector<std::string> steps;  // from the first step on: the fixture asked for the status
  for (const std::string& c : CommandsSince(0))
    if (c.starts_with("F") || (c == "?" && !steps.empty())) steps.push_back(c);
  ASSERT_GE(steps.size(), 6u);
  EXPECT_EQ(steps[0], "F1010000");
  EXPECT_EQ(steps[1], "?");
  EXPECT_EQ(steps[2], "F1010100");
  EXPECT_EQ(steps[3], "?");
}

TEST_F(ScanBandsTest, AFrequencyReportThatDiffersIsResentThreeTimesThenTheScanGoesOn) {
  // Every frequency report differs from the one sent. Each step goes out three times, and then the
  // scan moves 100 up.
  sim.Radio().MutableFaults().malformedFreq = true;
  OpenAndRun({Dlg("cmd30M"), Dlg("Option1(4)"), Dlg("cmdScanUp")}, 6);
  const std::vector<std::string> sent = FreqCommandsSince(0);
  ASSERT_GE(sent.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 6),
            (std::vector<std::string>{"F1010000", "F1010000", "F1010000", "F1010100", "F1010100",
                                      "F1010100"}));
}

TEST_F(ScanBandsTest, ARadioGoneLocalEndsTheScanAndSaysSo) {
  bool local = false;
  // Used as a hook called at every yield rather than as a stop test: it sets the simulated radio
  // to LOCAL once, at 5 s, and always returns false.
  s.windowing.StopWhen([&] {
    if (!local && s.Elapsed() >= 5) {
      sim.Radio().SetControlState(false, s.clock.Now());
      local = true;
    }
    return false;
  });
  OpenAndRun({Dlg("cmd40M"), Dlg("cmdScanUp")}, 30);
  const std::vector<double> t = FreqCommandTimes();
  ASSERT_FALSE(t.empty());
  EXPECT_LT(t.back(), 7);
  EXPECT_EQ(p.main.txtInfo.text, "Radio in LOCAL: scan stopped");
  EXPECT_TRUE(p.scanBands.cmdScanUp.enabled);
}

// The predicate samples the panel while the dialog is loaded. Afterwards txtInfo is hidden again
// as it was before, the note label is back, and the guard is released. The 40 m button loaded
// limits 7.000 to 7.300, step 10 and dwell 0.4.
TEST_F(ScanBandsTest, OpeningHidesTheNoteAndClosingGivesBackTheNoteTheInfoBoxAndTheGuard) {
  p.main.txtInfo.visible = false;
  bool noteHiddenWhileOpen = false;
  bool infoShownWhileOpen = false;
  s.windowing.StopWhen([&] {
    if (p.scanBands.loaded) {
      infoShownWhileOpen = p.main.txtInfo.visible;
      noteHiddenWhileOpen = !p.main.lblInfo.visible;
    }
    return false;
  });
  OpenAndRun({Dlg("cmd40M")}, 2);
  EXPECT_TRUE(infoShownWhileOpen);
  EXPECT_TRUE(noteHiddenWhileOpen);
  EXPECT_FALSE(p.main.txtInfo.visible);
  EXPECT_TRUE(p.main.lblInfo.visible);
  EXPECT_FALSE(p.link.ScanActive);
  EXPECT_TRUE(p.main.enabled);
  EXPECT_EQ(p.scanBands.txtScanLow.text, "7.000");
  EXPECT_EQ(p.scanBands.txtScanHi.text, "7.300");
  EXPECT_EQ(p.scanBands.Step, 10);
  EXPECT_FLOAT_EQ(p.scanBands.Dwell, 0.4f);
}

}  // namespace
}  // namespace qd::test
