#include "setup/channel_setup.h"

#include <filesystem>
#include <string>
#include <vector>

#include "link/reply_reader.h"
#include "link/send.h"
#include "platform/errors.h"
#include "platform/text_file.h"
#include "setup/channel_list_file.h"
#include "setup/setup_file.h"

namespace qd {
namespace channel_setup {

namespace {

using vocab::Item;

std::string TwoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// The buttons are greyed while a transfer runs, so clicks made meanwhile
// are not queued up behind it.
class TransferRunning {
 public:
  explicit TransferRunning(frmChannelSetup& f) : f_(f) { SetButtons(false); }
  ~TransferRunning() { SetButtons(true); }
  TransferRunning(const TransferRunning&) = delete;
  TransferRunning& operator=(const TransferRunning&) = delete;

 private:
  void SetButtons(bool enabled) {
    for (Button* b :
         {&f_.cmdBrowse, &f_.cmdOpenFile, &f_.cmdSaveFile, &f_.cmdLoad, &f_.cmdStore, &f_.cmdOK})
      b->enabled = enabled;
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

// Shows what goes to or comes from the radio, and paints it at once.
void ShowProgress(Program& p, const std::string& text) {
  p.channelSetup.txtResp.text = text;
  p.windowing.Repaint();
}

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
  f.lsbChList.items.clear();
  f.lsbChList.listIndex = -1;
  for (const std::string& line : lines)
    if (auto entry = ChannelEntryFromLine(line)) f.lsbChList.items.push_back(*entry);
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
    for (const std::string& entry : f.lsbChList.items) lines.push_back(ChannelFileLine(entry));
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
  f.lsbChList.items.clear();
  f.lsbChList.listIndex = -1;
  StatusItem& data = p.status[Item::ChannelData];
  std::string lastAnswer;
  try {
    for (int n = 0; n < kRadioChannels; ++n) {
      const std::string query = std::string(1, vocab::kChannelQuery) + TwoDigits(n);
      ShowProgress(p, query);
      data.changed = false;
      SendCommand(p, query, true, kChannelPauseSeconds);
      ReadReply(p);
      if (!data.changed) continue;
      f.lsbChList.items.push_back(data.text.substr(1, 10));
      // Taken here: the display pass must not show the channel as VFO A.
      data.changed = false;
      lastAnswer = data.text;
      ShowProgress(p, lastAnswer);
    }
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText("cmdLoad_Click", e));
  }
  // Ends on the last channel received rather than the last one asked for.
  if (!lastAnswer.empty()) f.txtResp.text = lastAnswer;
  f.lsbChList.visible = true;
}

void cmdStore_Click(Program& p) {
  frmChannelSetup& f = p.channelSetup;
  if (!RadioPortOpen(p)) return;
  TransferRunning running(f);
  try {
    for (const std::string& entry : f.lsbChList.items) {
      ShowProgress(p, entry);
      SendCommand(p, std::string(1, vocab::kChannelData) + entry, true, kChannelPauseSeconds);
    }
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText("cmdStore_Click", e));
  }
}

void Form_Unload(Program& p) {
  frmChannelSetup& f = p.channelSetup;
  std::error_code ec;
  if (!f.startDirectory.empty()) std::filesystem::current_path(f.startDirectory, ec);
  CloseSetupDialog(p, f);
}

}  // namespace channel_setup
}  // namespace qd
