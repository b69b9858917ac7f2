/*
 * Runs Scan Bands. The operator sets limits, typed or taken from a band button, plus a step and a
 * dwell. Scan then steps the radio upward from the lower limit: it sends each frequency command,
 * waits for confirmation, dwells, and passes the reading to the band map. The loop runs inside
 * cmdScanUp_Click and lets other events through with DoEvents, so Stop, Pause and closing act only
 * by setting flags that the loop checks between steps. Opening disables the main window and swaps
 * its info displays; unloading restores both.
 */
#include "lists/scan_bands.h"

#include "link/reply_reader.h"
#include "link/send.h"
#include "lists/band_map_window.h"
#include "lists/list_dialogs.h"
#include "lists/scan_step.h"
#include "program/events.h"
#include "status/band_guard.h"
#include "status/indicators.h"

namespace qd {

namespace {

using vocab::Item;

// The typed text is replaced, so the operator must retype the limit.
void MarkError(TextBox& limit) {
  limit.foreColour = colour::kRed;
  limit.text = "Error";
}

// The limit's value, or nullopt after marking the box.
std::optional<std::int32_t> Limit(TextBox& limit) {
  const std::optional<std::int32_t> value = ScanLimitValue(limit.text);
  if (!value) MarkError(limit);
  return value;
}

// Closing is set only by Form_Unload and StopRequested by Stop and Form_Unload; cmdScanUp_Click
// clears both before a new scan.
bool Stopping(const frmScanBands& f) {
  return f.StopRequested || f.Closing;
}

// Waits while paused, keeping the link alive; false when the dialog closed
// or Stop was pressed meanwhile.
bool WaitWhilePaused(Program& p) {
  // DoEvents lets the Continue or Stop click run. Stop also clears Paused, but the Stopping check
  // returns false before the loop condition is tested again.
  frmScanBands& f = p.scanBands;
  while (f.Paused) {
    WaitSeconds(p, kPauseSeconds);
    DoEvents(p, 0);
    gSendSync(p, std::string(1, vocab::kSyncReceive));
    if (Stopping(f)) return false;
  }
  return true;
}

// Limits the wrong way round would wrap at once, beeping, forever: refused.
bool LimitsInOrder(Program& p, std::int32_t lower, std::int32_t upper) {
  if (lower <= upper) return true;
  frmScanBands& f = p.scanBands;
  f.txtScanLow.foreColour = colour::kRed;
  f.txtScanHi.foreColour = colour::kRed;
  ShowInfoMessage(p, "Scan Bands: the lower limit is above the upper limit");
  return false;
}

// Scans from the lower limit upward, wrapping, until stopped or a limit fails.
void Scan(Program& p) {
  frmScanBands& f = p.scanBands;
  if (f.txtScanLow.text.empty()) return;
  // `current` is the next frequency to send in 10 Hz units, and it is advanced by Step once each
  // command has been built.
  std::optional<std::int32_t> current = Limit(f.txtScanLow);
  if (!current) return;
  const std::optional<std::int32_t> firstUpper = Limit(f.txtScanHi);
  if (!firstUpper || !LimitsInOrder(p, *current, *firstUpper)) return;
  BandMapSweepStart(p, {*current, *firstUpper});
  while (!Stopping(f)) {
    if (RadioInLocal(p)) {
      ReportLocalStop(p);
      return;
    }
    if (!WaitWhilePaused(p)) return;
    // The upper limit is reread at every step, so an edit made during the scan applies at once; an
    // unreadable edit ends the scan with the box marked.
    const std::optional<std::int32_t> upper = Limit(f.txtScanHi);
    if (!upper) return;
    // Example with lower 700000, upper 700020 and Step 10: F0700000, F0700010 and F0700020 are
    // sent, then `current` is 700030 and the scan wraps.
    if (*current > *upper) {
      p.windowing.Beep();
      WaitSeconds(p, kWrapWaitSeconds);
      // Lower above upper wraps at once, again and again: "Stop" and closing
      // must still reach the scan.
      DoEvents(p, 0);
      // The sweep is ended before Stopping is checked, so a sweep that finished while waiting
      // still reaches the history and BandMap.csv.
      BandMapSweepEnd(p);
      if (Stopping(f)) return;
      // The lower limit is reread only here, when the scan wraps.
      current = Limit(f.txtScanLow);
      if (!current || !LimitsInOrder(p, *current, *upper)) return;
      BandMapSweepStart(p, {*current, *upper});
      continue;
    }
    // The step's frequency is kept before `current` advances, so the reading is filed under the
    // frequency actually sent.
    const std::int32_t stepFreq = *current;
    const std::string command = FreqCommand(stepFreq);
    *current += f.Step;
    f.txtFreq.text = command;  // "Sending": exactly what goes out
    // The stop check is passed along to the confirmation; a false result ends the scan.
    if (!SendAndConfirm(p, command, [&f] { return Stopping(f); })) return;
    if (p.status.Text(Item::Freq) == command) ShowFreq(p);
    // A step counts as confirmed only if the status matches the command and is well formed.
    const bool confirmed = p.status.Text(Item::Freq) == command && p.status.FreqWellFormed;
    WaitSeconds(p, f.Dwell);
    // The level of a step the radio did not confirm is not that step's.
    BandMapReading(p, stepFreq, confirmed ? ReadStepLevel(p) : std::nullopt);
    // Between steps, Stop, Pause and the step or speed options can run; a new Step or Dwell
    // applies from the next step.
    DoEvents(p, 0);
  }
}

}  // namespace

void mnuScanBands_Click(Program& p) {
  p.link.ScanActive = true;
  ApplyBandGuard(p, false);
  // The main window stays disabled until scan_bands::Form_Unload enables it again.
  p.main.enabled = false;
  scan_bands::Form_Load(p);
  OpenBandMap(p);
  ShowScanDialog(p, p.scanBands);
}

namespace scan_bands {

void Form_Load(Program& p) {
  frmScanBands& f = p.scanBands;
  // Resetting the state clears Step, Dwell and the stop and pause flags left from the last time
  // the dialog was open.
  f = frmScanBands{};
  PlaceBesideBands(p, f);
  // Each visibility is saved before it is changed, and Form_Unload puts back exactly these values.
  f.SavedNoteVisible = p.main.lblInfo.visible;
  p.main.lblInfo.visible = false;
  f.SavedInfoVisible = p.main.txtInfo.visible;
  p.main.txtInfo.visible = true;
  ApplyBandGuard(p, false);
}

void cmdScanUp_Click(Program& p) {
  frmScanBands& f = p.scanBands;
  f.StopRequested = false;
  f.Closing = false;
  f.cmdScanUp.enabled = false;
  f.txtScanLow.foreColour = colour::kBlack;
  f.txtScanHi.foreColour = colour::kBlack;
  // The destructor re-enables Scan on every way out, including a RuntimeError thrown out of Scan
  // that OnListDialog then catches.
  struct ScanEnd {
    frmScanBands& f;
    ~ScanEnd() { f.cmdScanUp.enabled = true; }
  } end{f};
  if (RadioInLocal(p)) {
    ReportLocalStop(p);
    return;
  }
  Scan(p);
}

// Also while paused: the scan ends, and so does the pause.
void cmdStop_Click(Program& p) {
  frmScanBands& f = p.scanBands;
  f.StopRequested = true;
  f.Paused = false;
  // The caption is reset together with Paused, so the next scan starts showing "Pause" and the two
  // stay in step.
  f.cmdPauseCont.caption = "Pause";
}

void cmdPauseCont_Click(Program& p) {
  frmScanBands& f = p.scanBands;
  f.Paused = !f.Paused;
  f.cmdPauseCont.caption = f.Paused ? "Continue" : "Pause";
}

void Option1_Click(Program& p, std::size_t index) {
  // An unknown index leaves the step unchanged.
  if (index < kStepOptions.size()) p.scanBands.Step = kStepOptions[index].step;
}

void Option2_Click(Program& p, std::size_t index) {
  if (index < kSpeedOptions.size()) p.scanBands.Dwell = kSpeedOptions[index].dwell;
}

void BandButton_Click(Program& p, std::size_t index) {
  frmScanBands& f = p.scanBands;
  if (index >= kScanBands.size()) return;
  // A band button only fills the limits; the scan starts only with Scan.
  f.txtScanLow.text = kScanBands[index].lower;
  f.txtScanHi.text = kScanBands[index].upper;
  f.txtScanLow.foreColour = colour::kBlack;
  f.txtScanHi.foreColour = colour::kBlack;
}

// A running scan ends at its next check; the window goes at once.
void Form_Unload(Program& p) {
  frmScanBands& f = p.scanBands;
  f.StopRequested = true;
  f.Closing = true;
  // With loaded false, OnListDialog drops any click that is still queued for this dialog.
  f.loaded = false;
  p.main.txtInfo.visible = f.SavedInfoVisible;
  p.main.lblInfo.visible = f.SavedNoteVisible;
  p.main.enabled = true;
}

}  // namespace scan_bands

void RegisterScanBandsHandlers(Program& p) {
  using namespace scan_bands;
  Form& f = p.scanBands;
  auto plain = [](void (*h)(Program&)) { return [h](Program& p, const Action&) { h(p); }; };
  auto indexed = [](void (*h)(Program&, std::size_t)) {
    return [h](Program& p, const Action& a) {
      // Actions with a negative index are ignored.
      if (ActionIndex(a) >= 0) h(p, static_cast<std::size_t>(ActionIndex(a)));
    };
  };
  OnListDialog(p, f, "cmdScanUp", "Click", "cmdScanUp_Click", plain(cmdScanUp_Click));
  OnListDialog(p, f, "cmdStop", "Click", "cmdStop_Click", plain(cmdStop_Click));
  OnListDialog(p, f, "cmdPauseCont", "Click", "cmdPauseCont_Click", plain(cmdPauseCont_Click));
  OnListDialog(p, f, "Option1", "Click", "Option1_Click", indexed(Option1_Click));
  OnListDialog(p, f, "Option2", "Click", "Option2_Click", indexed(Option2_Click));
  for (std::size_t i = 0; i < kScanBands.size(); ++i)
    OnListDialog(p, f, kScanBands[i].name, "Click", "cmdBand_Click",
                 [i](Program& p, const Action&) { BandButton_Click(p, i); });
  OnListDialog(p, f, "unload", "Unload", "Form_Unload", plain(Form_Unload));
}

}  // namespace qd
