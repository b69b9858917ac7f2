/*
 * Shared code for the port setup dialogs' settings files. SetupFileLines builds the eight lines
 * that SaveSetupFile writes, and LoadSetupFile returns the lines of an existing file.
 * ApplyPortLines copies the first three lines into a dialog's port, speed and handshake controls.
 * Read and write failures are shown through ShowInfoMessage and come back as false or an empty
 * optional, so callers only test the result. CloseSetupDialog clears the dialog's loaded flag and
 * enables the main window again.
 */
#include "setup/setup_file.h"

#include "link/reply_reader.h"
#include "platform/errors.h"
#include "platform/text_file.h"
#include "setup/handshake_options.h"
#include "setup/setting_text.h"

namespace qd {

// CR LF lines; readers use lines 1 to 4 only:
//   1  port number           3
//   2  speed + "," + format  9600 ,O,7,1   (the speed items carry a blank)
//   3  handshake name        comNone | comXonXoff | comRTS | comRTSXonXoff
//   4  a value of the dialog's own
//   5-8 notes for a person editing the file
std::vector<std::string> SetupFileLines(const std::string& portText, const std::string& settings,
                                        const std::string& handshakeName, const std::string& line4,
                                        const std::string& line4Note) {
  return {portText,
          settings,
          handshakeName,
          line4,
          "Line 1: Port Number, COM1 = 1, COM2 = 2, etc..",
          "Line 2: Baud,Parity,Bits,Stop",
          "Line 3: comNone, comXonXoff, comRTS, comRTSXonXoff",
          line4Note};
}

bool SaveSetupFile(Program& p, const std::string& fileName, const std::vector<std::string>& lines) {
  try {
    WriteLines(fileName, lines);
    return true;
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText(fileName, e));
    return false;
  }
}

std::string MissingFileNote(const std::string& fileName) {
  return fileName + " not found";
}

std::optional<std::vector<std::string>> LoadSetupFile(Program& p, const std::string& fileName) {
  // Testing for the file first gives a missing file its own "not found" note rather than a read
  // error.
  if (!FileExists(fileName)) {
    ShowInfoMessage(p, MissingFileNote(fileName));
    return std::nullopt;
  }
  try {
    return ReadLines(fileName);
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText(fileName, e));
    return std::nullopt;
  }
}

std::string SelectedHandshakeName(const HandshakeGroup& options, const std::string& inUse) {
  // A negative index means no option is selected; the handshake in use is kept then, and when none
  // is in use the first option's name is given.
  int i = SelectedOption(options);
  if (i >= 0) return kHandshakeOptions[i].name;
  return inUse.empty() ? kHandshakeOptions[0].name : inUse;
}

void ApplyPortLines(const std::vector<std::string>& lines, ComboBox& port, ComboBox& baud,
                    HandshakeGroup& handshake) {
  // An empty port text leaves the field unchanged.
  if (lines.size() > 0 && !PortTextFromLine(lines[0]).empty())
    port.text = PortTextFromLine(lines[0]);
  if (lines.size() > 1 && !Trimmed(SplitSettings(lines[1]).front()).empty())
    baud.text = SplitSettings(lines[1]).front();
  // The handshake name is trimmed before its index is looked up.
  if (lines.size() > 2) SelectOption(handshake, HandshakeIndexForName(Trimmed(lines[2])));
}

void CloseSetupDialog(Program& p, Form& dialog) {
  // With loaded cleared, handlers registered through OnDialog ignore any click still queued for
  // this dialog.
  dialog.loaded = false;
  p.main.enabled = true;
}

}  // namespace qd
