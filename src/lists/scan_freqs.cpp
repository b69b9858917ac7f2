#include "lists/scan_freqs.h"

#include <algorithm>

#include "link/reply_reader.h"
#include "link/send.h"
#include "lists/list_dialogs.h"
#include "lists/scan_step.h"
#include "program/events.h"
#include "setup/setup_file.h"
#include "status/band_guard.h"
#include "status/indicators.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

using vocab::Item;

// "ScanFreqs.txt", CR LF lines:
//   1-13  rows 0-12 as list lines: frequency, spaces, mode, spaces, note
//   14    the delay in whole seconds
constexpr std::size_t kDelayLine = kScanFreqRows;

void ShowDelay(frmScanFreqs& f) {
  f.txtDelay.text = std::to_string(f.Delay);
}

bool AnyRowChecked(const frmScanFreqs& f) {
  return std::any_of(f.Check1.begin(), f.Check1.end(), [](const CheckBox& c) { return c.value; });
}

// Why a sweep ended early, if it did.
enum class Sweep { Continue, End };

// Rests on the row for the delay, keeping the link alive and the dialog
// answering; End when a stop was asked for meanwhile.
Sweep Dwell(Program& p) {
  frmScanFreqs& f = p.scanFreqs;
  const double start = p.clock.TimeOfDay();
  while (SecondsSince(p, start) < f.Delay) {
    f.txtDelay.text = std::to_string(static_cast<int>(SecondsSince(p, start)));
    DoEvents(p, 0);
    if (f.StopRequested) return Sweep::End;
    gSendSync(p, std::string(1, vocab::kSyncReceive));
    ReadReply(p);
  }
  return Sweep::Continue;
}

Sweep VisitRow(Program& p, std::size_t row) {
  frmScanFreqs& f = p.scanFreqs;
  f.Check1[row].backColour = colour::kRed;
  if (f.txtFreq[row].text.empty()) return Sweep::End;
  const std::optional<std::string> command = ScanCommand(f.txtFreq[row].text);
  if (!command) {
    f.lblError.visible = true;
    return Sweep::End;
  }
  const std::string mode =
      ListModeCode(f.txtMode[row].text, true).value_or(p.status.Text(Item::Mode));
  p.main.lblInfo.caption = f.txtInfo[row].text;
  // The mode goes first: a mode change may resend the frequency.
  if (mode != p.status.Text(Item::Mode)) SetMode(p, mode);
  if (!SendAndConfirm(p, *command, [&f] { return f.StopRequested; })) return Sweep::End;
  if (p.status.Text(Item::Freq) == *command) ShowFreq(p);
  if (Dwell(p) == Sweep::End) return Sweep::End;
  ShowDelay(f);
  f.Check1[row].backColour = colour::kPaleGrey;
  return Sweep::Continue;
}

// One pass over the checked rows; End when the scan is over.
Sweep SweepRows(Program& p) {
  frmScanFreqs& f = p.scanFreqs;
  gSendSync(p, std::string(1, vocab::kSyncReceive));
  if (f.StopRequested) return Sweep::End;
  const std::optional<std::int16_t> delay = DelaySeconds(f.txtDelay.text);
  f.Delay = delay && *delay >= 1 ? *delay : 1;
  ShowDelay(f);
  if (!AnyRowChecked(f)) return Sweep::End;
  for (std::size_t row = 0; row < kScanFreqRows; ++row) {
    if (f.StopRequested) return Sweep::End;
    if (RadioInLocal(p)) {
      ReportLocalStop(p);
      return Sweep::End;
    }
    if (!f.Check1[row].value) continue;
    if (VisitRow(p, row) == Sweep::End) return Sweep::End;
  }
  return Sweep::Continue;
}

}  // namespace

std::optional<std::int16_t> DelaySeconds(const std::string& text) {
  std::size_t begin = text.find_first_not_of(' ');
  std::size_t end = text.find_last_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  const std::string s = text.substr(begin, end - begin + 1);
  const std::size_t digitsFrom = s[0] == '-' || s[0] == '+' ? 1 : 0;
  if (digitsFrom == s.size() || s.size() > 7) return std::nullopt;
  if (!std::all_of(s.begin() + static_cast<long>(digitsFrom), s.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const long value = std::stol(s);
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

void mnuScanFreqs_Click(Program& p) {
  p.main.enabled = false;
  p.link.ScanActive = true;
  ApplyBandGuard(p, false);
  scan_freqs::Form_Load(p);
  ShowScanDialog(p, p.scanFreqs);
}

namespace scan_freqs {

void Form_Load(Program& p) {
  frmScanFreqs& f = p.scanFreqs;
  f = frmScanFreqs{};
  PlaceBesideBands(p, f);
  const auto lines = LoadSetupFile(p, kScanFreqsFileName);
  if (!lines) return;
  FillRows(f, *lines);
  // A short file, or a delay line that is not a number, keeps the default.
  if (lines->size() > kDelayLine)
    if (auto delay = DelaySeconds((*lines)[kDelayLine])) f.Delay = *delay;
  ShowDelay(f);
}

void cmdScan_Click(Program& p) {
  frmScanFreqs& f = p.scanFreqs;
  f.StopRequested = false;
  f.Scanning = true;
  f.cmdScan.visible = false;
  f.cmdStop.visible = true;
  f.lblError.visible = false;
  for (CheckBox& c : f.Check1) c.backColour = colour::kPaleGrey;
  struct ScanEnd {
    frmScanFreqs& f;
    ~ScanEnd() {
      f.Scanning = false;
      f.cmdScan.visible = true;
      f.cmdStop.visible = false;
      ShowDelay(f);
    }
  } end{f};
  while (SweepRows(p) == Sweep::Continue) {
  }
}

void cmdStop_Click(Program& p) {
  ShowDelay(p.scanFreqs);
  p.scanFreqs.StopRequested = true;
}

void cmdWriteFile_Click(Program& p) {
  frmScanFreqs& f = p.scanFreqs;
  std::vector<std::string> lines = RowLines(f);
  // While scanning the box counts the dwell: the operator's delay is the one
  // the sweep took from it.
  lines.push_back(f.Scanning ? std::to_string(f.Delay) : f.txtDelay.text);
  SaveSetupFile(p, kScanFreqsFileName, lines);
}

void Form_Unload(Program& p) {
  cmdStop_Click(p);
  p.scanFreqs.loaded = false;
  p.main.enabled = true;
}

}  // namespace scan_freqs

void RegisterScanFreqsHandlers(Program& p) {
  using namespace scan_freqs;
  Form& f = p.scanFreqs;
  auto plain = [](void (*h)(Program&)) { return [h](Program& p, const Action&) { h(p); }; };
  OnListDialog(p, f, "cmdScan", "Click", "cmdScan_Click", plain(cmdScan_Click));
  OnListDialog(p, f, "cmdStop", "Click", "cmdStop_Click", plain(cmdStop_Click));
  OnListDialog(p, f, "cmdWriteFile", "Click", "cmdWriteFile_Click", plain(cmdWriteFile_Click));
  OnListDialog(p, f, "unload", "Unload", "Form_Unload", plain(Form_Unload));
}

}  // namespace qd
