#include "setup/channel_setup.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "link/reply_reader.h"
#include "link/send.h"
#include "platform/errors.h"
#include "platform/text_file.h"
#include "program/events.h"
#include "setup/channel_list_file.h"
#include "setup/setup_file.h"
#include "status/band_guard.h"

namespace qd {

// Layout of a row: channel, frequency in MHz right-aligned, mode name.
//   "03   7.12500 MHz  LSB"
std::string ChannelListRow(const std::string& entry) {
  if (entry.size() != 10) return entry;
  static const char* const kModes[] = {"USB", "LSB", "AM", "CW"};
  const char mode = entry[9];
  const std::string modeName = mode >= '1' && mode <= '4' ? kModes[mode - '1'] : "";
  const std::string tens = entry[2] == '0' ? " " : entry.substr(2, 1);
  return entry.substr(0, 2) + "  " + tens + entry.substr(3, 1) + "." + entry.substr(4, 5) +
         " MHz  " + modeName;
}

void ShowChannelList(frmChannelSetup& f) {
  f.lsbChList.items.clear();
  f.lsbChList.listIndex = -1;
  for (const std::string& entry : f.entries) f.lsbChList.items.push_back(ChannelListRow(entry));
}

namespace channel_setup {

namespace {

using vocab::Item;

std::string TwoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// While a transfer runs the other buttons are greyed, so clicks made
// meanwhile are not queued up behind it, and Cancel is offered instead.
class TransferRunning {
 public:
  explicit TransferRunning(frmChannelSetup& f) : f_(f) {
    SetButtons(false);
    f_.cancelRequested = false;
  }
  ~TransferRunning() { SetButtons(true); }
  TransferRunning(const TransferRunning&) = delete;
  TransferRunning& operator=(const TransferRunning&) = delete;

 private:
  void SetButtons(bool enabled) {
    for (Button* b :
         {&f_.cmdBrowse, &f_.cmdOpenFile, &f_.cmdSaveFile, &f_.cmdLoad, &f_.cmdStore, &f_.cmdOK})
      b->enabled = enabled;
    f_.cmdCancel.visible = !enabled;
  }
  frmChannelSetup& f_;
};

// Without the radio port a transfer would only wait out a hundred reply
// times; the dialog says so instead.
bool RadioPortOpen(Program& p) {
  if (p.MSComm1.IsOpen()) return true;
  p.channelSetup.txtResp.text = kNoRadioPortText;
  return false;
}

std::string Progress(std::size_t n, std::size_t of) {
  return "channel " + std::to_string(n) + " of " + std::to_string(of);
}

// A transfer's pause: the dialog's Cancel is taken at once; everything else
// waits until the transfer is over.
void TransferPause(Program& p, double seconds, const std::function<bool()>& done = {}) {
  WaitTakingInput(
      p, seconds,
      [](const Action& a) { return a.form == "frmChannelSetup" && a.control == "cmdCancel"; },
      done);
}

// Closing the dialog or ending the program stops a transfer as Cancel does.
bool TransferStopped(Program& p) {
  return p.channelSetup.cancelRequested || p.actions.UnloadWaiting();
}

// The radio's answers to "L" as they arrive: complete lines are filed (a
// line cut by the end of a read waits for its rest), and each channel's
// answer is listed once. Answers carry their channel number, so one that is
// late is still listed when it comes during a later channel's pause.
class ChannelAnswers {
 public:
  explicit ChannelAnswers(Program& p) : p_(p) {}

  void Take() {
    if (RadioBytesPending(p_) == 0) return;
    carried_ += p_.MSComm1.Input();
    p_.main.lblComStat.caption = "Com OK";
    std::size_t start = 0;
    for (std::size_t lf = carried_.find('\n'); lf != std::string::npos;
         lf = carried_.find('\n', start)) {
      std::string line = carried_.substr(start, lf + 1 - start);
      start = lf + 1;
      StatusItem& data = p_.status[Item::ChannelData];
      data.changed = false;
      ParseReplies(p_, line);
      if (!data.changed) continue;
      // Taken here: the display pass must not show the channel as VFO A.
      data.changed = false;
      Add(data.text);
    }
    carried_.erase(0, start);
  }

  // An answer that another reader filed (the push-to-talk enable's guard
  // reads the radio's reply).
  void TakeFiled() {
    StatusItem& data = p_.status[Item::ChannelData];
    if (!data.changed) return;
    data.changed = false;
    Add(data.text);
  }

  bool Has(int channel) const { return seen_[static_cast<std::size_t>(channel)]; }
  const std::string& Last() const { return last_; }

 private:
  void Add(const std::string& answer) {
    const std::string entry = answer.substr(1, 10);
    const int channel = (entry[0] - '0') * 10 + (entry[1] - '0');
    if (channel < 0 || channel >= kRadioChannels || Has(channel)) return;
    seen_[static_cast<std::size_t>(channel)] = true;
    frmChannelSetup& f = p_.channelSetup;
    f.entries.push_back(entry);
    f.lsbChList.items.push_back(ChannelListRow(entry));
    last_ = answer;
    f.txtResp.text = answer;
  }

  Program& p_;
  std::string carried_;
  std::array<bool, kRadioChannels> seen_{};
  std::string last_;
};

}  // namespace

void Form_Load(Program& p) {
  frmChannelSetup& f = p.channelSetup;
  f = frmChannelSetup{};
  std::error_code ec;
  f.startDirectory = std::filesystem::current_path(ec).string();
}

void cmdBrowse_Click(Program& p) {
  frmChannelSetup& f = p.channelSetup;
  FileDialogOptions o;
  o.title = "Select a source file ";
  o.filter = "Text files|*.txt";
  o.defaultExtension = "txt";
  o.initialName = f.txtFilename.text;
  if (auto chosen = p.windowing.FileOpenDialog(o)) f.txtFilename.text = *chosen;
}

void cmdOpenFile_Click(Program& p) {
  frmChannelSetup& f = p.channelSetup;
  if (!FileExists(f.txtFilename.text)) cmdBrowse_Click(p);
  if (!FileExists(f.txtFilename.text)) return;
  std::vector<std::string> lines;
  try {
    lines = ReadLines(f.txtFilename.text);
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText(f.txtFilename.text, e));
    return;
  }
  f.entries.clear();
  for (const std::string& line : lines)
    if (auto entry = ChannelEntryFromLine(line)) f.entries.push_back(*entry);
  ShowChannelList(f);
}

void cmdSaveFile_Click(Program& p) {
  frmChannelSetup& f = p.channelSetup;
  FileDialogOptions o;
  o.title = "Select the Destination File.";
  o.filter = "All Files|*.*|Text Files|*.txt|";
  o.filterIndex = 2;
  o.defaultExtension = "txt";
  o.initialName = f.txtFilename.text;
  try {
    const std::optional<std::string> chosen = p.windowing.FileSaveDialog(o);
    if (!chosen) throw RuntimeError(kErrCancelSelected, "Cancel was selected.");
    f.txtSaveFilename.text = *chosen;
    std::vector<std::string> lines;
    for (const std::string& entry : f.entries) lines.push_back(ChannelFileLine(entry));
    WriteLines(*chosen, lines);
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText(f.txtFilename.text, e));
    return;
  }
  ShowInfoMessage(p, "Saved to " + f.txtSaveFilename.text);
}

void cmdLoad_Click(Program& p) {
  frmChannelSetup& f = p.channelSetup;
  if (!RadioPortOpen(p)) return;
  TransferRunning running(f);
  f.entries.clear();
  f.lsbChList.items.clear();
  f.lsbChList.listIndex = -1;
  ChannelAnswers answers(p);
  int asked = 0;
  try {
    for (; asked < kRadioChannels && !TransferStopped(p); ++asked) {
      f.lblProgress.caption = Progress(static_cast<std::size_t>(asked) + 1, kRadioChannels);
      const std::string query = std::string(1, vocab::kChannelQuery) + TwoDigits(asked);
      f.txtResp.text = query;
      SendCommand(p, query, true, 0);
      TransferPause(p, kChannelPauseSeconds);
      answers.Take();
      // The main loop waits meanwhile: a radio turned out of band at its
      // front panel must not keep its push-to-talk enable for the transfer.
      GuardPttEnable(p);
      answers.TakeFiled();
    }
    // The answers still on their way, for as long as a reply may take.
    const int lastAsked = asked - 1;
    if (lastAsked >= 0 && !answers.Has(lastAsked)) {
      const double start = p.clock.TimeOfDay();
      double waited = 0;
      while (waited < kReplyFirstByteSeconds && !answers.Has(lastAsked) && !TransferStopped(p)) {
        TransferPause(p, kReplyFirstByteSeconds - waited,
                      [&p] { return RadioBytesPending(p) > 0; });
        answers.Take();
        waited = SecondsSince(p, start);
      }
    }
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText("cmdLoad_Click", e));
  }
  // Ends on the last channel received rather than the last one asked for.
  if (!answers.Last().empty()) f.txtResp.text = answers.Last();
  f.lblProgress.caption = asked < kRadioChannels
                              ? "Load cancelled at " + Progress(asked, kRadioChannels)
                              : "Loaded " + std::to_string(f.entries.size()) + " channels";
  f.lsbChList.visible = true;
}

void cmdStore_Click(Program& p) {
  frmChannelSetup& f = p.channelSetup;
  if (!RadioPortOpen(p)) return;
  TransferRunning running(f);
  const std::vector<std::string> entries = f.entries;
  std::size_t stored = 0;
  try {
    for (; stored < entries.size() && !TransferStopped(p); ++stored) {
      f.lblProgress.caption = Progress(stored + 1, entries.size());
      f.txtResp.text = entries[stored];
      SendCommand(p, std::string(1, vocab::kChannelData) + entries[stored], true, 0);
      TransferPause(p, kChannelPauseSeconds);
    }
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText("cmdStore_Click", e));
  }
  f.lblProgress.caption = stored < entries.size()
                              ? "Store cancelled after " + Progress(stored, entries.size())
                              : "Stored " + std::to_string(stored) + " channels";
}

void cmdCancel_Click(Program& p) {
  p.channelSetup.cancelRequested = true;
}

void Form_Unload(Program& p) {
  frmChannelSetup& f = p.channelSetup;
  std::error_code ec;
  if (!f.startDirectory.empty()) std::filesystem::current_path(f.startDirectory, ec);
  CloseSetupDialog(p, f);
}

}  // namespace channel_setup
}  // namespace qd
