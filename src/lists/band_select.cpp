#include "lists/band_select.h"

#include <filesystem>

#include "link/reply_reader.h"
#include "link/send.h"
#include "lists/list_dialogs.h"
#include "panel/transmit_supervisor.h"
#include "platform/errors.h"
#include "platform/text_file.h"
#include "program/events.h"
#include "program/timers.h"
#include "setup/setup_file.h"
#include "status/display_pass.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

using vocab::Item;

constexpr int kSyncTimerMs = 100;
// The timer syncs once this has passed since its last sync.
constexpr double kSyncSpacingSeconds = 3.0;

// A band whose list file is missing gets the default list installed with the
// program; an operator's file, even an empty one, is never replaced.
void CopyDefaultBandList(Program& p, const std::string& fileName) {
  if (p.bandListFolder.empty() || FileExists(fileName)) return;
  const std::filesystem::path source = std::filesystem::path(p.bandListFolder) / fileName;
  std::error_code ec;
  if (std::filesystem::is_regular_file(source, ec))
    std::filesystem::copy_file(source, fileName, std::filesystem::copy_options::none, ec);
}

void EnableListButtons(frmBandSelect& f, bool enabled) {
  for (Button* b : {&f.cmdGetFreq, &f.cmdSort, &f.cmdWriteFile}) b->enabled = enabled;
}

}  // namespace

std::string BandListFileName(const std::string& band) {
  if (band == "WWV") return "WWVList.txt";
  if (band == "MARS") return "MarsList.txt";
  return "M" + band + "List.txt";
}

std::string BandFrameCaption(const std::string& band) {
  if (band == "WWV" || band == "MARS") return band;
  return band + " Meters";
}

void ShowBandList(Program& p, std::size_t index) {
  p.main.enabled = false;
  p.module.CurrentBand = kBandButtons[index].band;
  band_select::Form_Load(p);
  ShowModal(p, p.bandSelect);
  p.main.requests.band[index] = false;
}

namespace {

// The loaded list's full name. (The folder and the name used to be run
// together without a separator, naming a file that is not there.)
std::string LoadedListTitle(const std::string& fileName) {
  return (std::filesystem::current_path() / fileName).string();
}

}  // namespace

namespace band_select {

void Form_Load(Program& p) {
  frmBandSelect& f = p.bandSelect;
  f = frmBandSelect{};
  PlaceBesideBands(p, f);
  f.fraBand.caption = BandFrameCaption(p.module.CurrentBand);
  f.ListFileName = BandListFileName(p.module.CurrentBand);
  CopyDefaultBandList(p, f.ListFileName);
  if (auto lines = LoadSetupFile(p, f.ListFileName)) {
    f.caption = LoadedListTitle(f.ListFileName);
    FillRows(f, *lines);
  }
  cmdGetFreq_Click(p);
  f.SyncTimer.intervalMs = kSyncTimerMs;
  f.SyncTimer.enabled = true;
}

// Row 13 shows the radio's frequency in MHz ("F0712500" -> "7.12500") and mode.
void cmdGetFreq_Click(Program& p) {
  frmBandSelect& f = p.bandSelect;
  const std::string& freq = p.status.Text(Item::Freq);
  if (vocab::IsCodeWithDigits(freq, vocab::kFreq, vocab::kFreqDigits)) {
    const std::string tens = freq[1] == '0' ? "" : freq.substr(1, 1);
    f.txtFreq[kGetFreqRow].text = tens + freq.substr(2, 1) + "." + freq.substr(3);
  }
  const std::string& mode = p.status.Text(Item::Mode);
  if (vocab::IsCodeWithDigits(mode, vocab::kMode, 1) && mode[1] >= '1' && mode[1] <= '4')
    f.txtMode[kGetFreqRow].text = vocab::kModeNames[static_cast<std::size_t>(mode[1] - '1')];
}

void Option1_Click(Program& p, std::size_t row) {
  frmBandSelect& f = p.bandSelect;
  if (row >= kBandListRows) return;
  // No sync exchange may fall between the commands and their reply.
  struct TimerPause {
    Timer& timer;
    bool wasEnabled;
    ~TimerPause() { timer.enabled = wasEnabled; }
  } pause{f.SyncTimer, f.SyncTimer.enabled};
  f.SyncTimer.enabled = false;

  const std::string text = f.txtFreq[row].text;
  if (text.empty()) return;
  f.txtFreq[row].foreColour = colour::kWindowText;
  f.lblError.visible = false;
  EnableListButtons(f, true);

  const std::optional<std::string> digits = SelectDigits(text);
  const std::string mode =
      ListModeCode(f.txtMode[row].text, false).value_or(p.status.Text(Item::Mode));
  if (digits && InRadioRange(std::stol(*digits))) {
    if (!RetuneAllowed(p, "Frequency Select")) {
      f.Option1[row].value = false;
      return;
    }
    SetFreq(p, *digits);
    if (mode != p.status.Text(Item::Mode)) SetMode(p, mode);
    ReadReply(p);
    gUpdateDisplay(p);
    p.main.lblInfo.caption = f.txtInfo[row].text;
    return;
  }
  f.Option1[row].value = false;
  f.txtFreq[row].foreColour = colour::kRed;
  f.lblError.visible = true;
  EnableListButtons(f, false);
}

// Selection sort by frequency value, ascending; rows of value 0 (blank or not
// a number) go, with their modes and notes. A later row wins a tie.
void cmdSort_Click(Program& p) {
  frmBandSelect& f = p.bandSelect;
  std::array<ListRow, kBandListRows> sorted{};
  std::size_t count = 0;
  for (std::size_t pass = 0; pass < kBandListRows; ++pass) {
    std::optional<std::size_t> best;
    float bestValue = 0;
    for (std::size_t i = 0; i < kBandListRows; ++i) {
      const float value = LeadingNumber(f.txtFreq[i].text);
      if (value == 0) continue;
      if (!best || value <= bestValue) {
        best = i;
        bestValue = value;
      }
    }
    if (!best) continue;
    sorted[count++] = {f.txtFreq[*best].text, f.txtMode[*best].text, f.txtInfo[*best].text};
    for (TextBox* box : {&f.txtFreq[*best], &f.txtMode[*best], &f.txtInfo[*best]}) box->text = " ";
  }
  for (std::size_t i = 0; i < kBandListRows; ++i) {
    f.txtFreq[i].text = sorted[i].freq;
    f.txtMode[i].text = sorted[i].mode;
    f.txtInfo[i].text = sorted[i].note;
  }
}

void cmdWriteFile_Click(Program& p) {
  frmBandSelect& f = p.bandSelect;
  const bool created = !FileExists(f.ListFileName);
  if (!SaveSetupFile(p, f.ListFileName, RowLines(f)) || !created) return;
  // The list has a file now: the dialog names it as a loaded one, and the
  // note that it was missing goes.
  f.caption = LoadedListTitle(f.ListFileName);
  if (p.main.txtInfo.text == MissingFileNote(f.ListFileName)) p.main.txtInfo.text = "";
}

// Keeps the link alive without ever waiting: a sync every 3 s, and the
// radio's answer taken at a tick once no byte has come for the settle time
// (the dialog's idle sleep wakes when bytes arrive). The link indicator is
// the link watch's: it judges by the time since the radio last spoke.
void SyncTimer_Timer(Program& p) {
  frmBandSelect& f = p.bandSelect;
  const double now = p.clock.TimeOfDay();
  if (f.LastSyncTime < 0) f.LastSyncTime = now;
  if (SecondsSince(p, f.LastSyncTime) > kSyncSpacingSeconds) {
    f.LastSyncTime = now;
    // The main loop waits meanwhile: this sync must not repeat a "K" the
    // guard now forbids either.
    EndBlockedTransmissions(p);
    gSendSync(p, p.link.SyncChar, 0);
    f.AnswerAwaited = true;
  }
  const std::size_t pending = RadioBytesPending(p);
  if (pending != f.BytesSeen) {
    f.BytesSeen = pending;
    f.BytesSeenTime = p.clock.TimeOfDay();
  } else if (pending > 0 && SecondsSince(p, f.BytesSeenTime) >= kReplySettleSeconds) {
    TakeReply(p);
    f.BytesSeen = 0;
    f.AnswerAwaited = false;
  } else if (pending == 0 && f.AnswerAwaited &&
             SecondsSince(p, f.LastSyncTime) > kReplyFirstByteSeconds) {
    f.AnswerAwaited = false;
  }
  gUpdateDisplay(p);
}

// Typing in a row marked "Frequency Error": the mark goes once the text is a
// frequency the radio takes (or is emptied), and the list's buttons come back
// when no row is marked.
void txtFreq_Change(Program& p, std::size_t row) {
  frmBandSelect& f = p.bandSelect;
  if (row >= kBandListRows || f.txtFreq[row].foreColour != colour::kRed) return;
  const std::string& text = f.txtFreq[row].text;
  const std::optional<std::string> digits = SelectDigits(text);
  if (!text.empty() && !(digits && InRadioRange(std::stol(*digits)))) return;
  f.txtFreq[row].foreColour = colour::kWindowText;
  for (const TextBox& box : f.txtFreq)
    if (box.foreColour == colour::kRed) return;
  f.lblError.visible = false;
  EnableListButtons(f, true);
}

void Form_Unload(Program& p) {
  p.bandSelect.SyncTimer.enabled = false;
  p.bandSelect.loaded = false;
  p.main.enabled = true;
}

}  // namespace band_select

void RegisterBandSelectHandlers(Program& p) {
  using namespace band_select;
  Form& f = p.bandSelect;
  auto plain = [](void (*h)(Program&)) { return [h](Program& p, const Action&) { h(p); }; };
  OnListDialog(p, f, "cmdGetFreq", "Click", "cmdGetFreq_Click", plain(cmdGetFreq_Click));
  OnListDialog(p, f, "cmdSort", "Click", "cmdSort_Click", plain(cmdSort_Click));
  OnListDialog(p, f, "cmdWriteFile", "Click", "cmdWriteFile_Click", plain(cmdWriteFile_Click));
  OnListDialog(p, f, "cmdExit", "Click", "cmdExit_Click", plain(Form_Unload));
  OnListDialog(p, f, "unload", "Unload", "Form_Unload", plain(Form_Unload));
  OnListDialog(p, f, "Option1", "Click", "Option1_Click", [](Program& p, const Action& a) {
    if (ActionIndex(a) >= 0) Option1_Click(p, static_cast<std::size_t>(ActionIndex(a)));
  });
  OnListDialog(p, f, "txtFreq", "Change", "txtFreq_Change", [](Program& p, const Action& a) {
    if (ActionIndex(a) >= 0) txtFreq_Change(p, static_cast<std::size_t>(ActionIndex(a)));
  });
  OnTimer(p, f, p.bandSelect.SyncTimer, [&f](Program& p) {
    if (!f.loaded) return;
    try {
      SyncTimer_Timer(p);
    } catch (const RuntimeError& e) {
      ShowInfoMessage(p, ErrorText("SyncTimer_Timer", e));
    }
  });
}

}  // namespace qd
