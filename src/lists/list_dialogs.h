// What the Frequency Select and scan dialogs share: their placement beside
// the main window's band frame, reading and writing their list files with
// failures shown in the info box, and filling rows from list lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lists/list_file.h"
#include "program/program.h"

namespace qd {

// Registers a handler of a list dialog's control. It runs only while the
// dialog is loaded (a click still queued when it closed is dropped), and a
// run-time error is shown in the info box under the routine's name.
void OnListDialog(Program& p, Form& dialog, const char* control, const char* event,
                  const char* routine, std::function<void(Program&, const Action&)> handler);

// Top at the main window's top, left edge where the main window's band frame
// begins; kept on the screen.
void PlaceBesideBands(Program& p, Form& dialog);

// Fills the rows' boxes from the lines, one row a line, up to the rows there
// are; an empty line leaves its row as it is.
template <typename Dialog>
void FillRows(Dialog& f, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < f.txtFreq.size() && i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const ListRow row = ParseListLine(lines[i]);
    f.txtFreq[i].text = row.freq;
    f.txtMode[i].text = row.mode;
    f.txtInfo[i].text = row.note;
  }
}

// The rows' boxes as list lines, row 0 first.
template <typename Dialog>
std::vector<std::string> RowLines(const Dialog& f) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < f.txtFreq.size(); ++i)
    lines.push_back(ListLine({f.txtFreq[i].text, f.txtMode[i].text, f.txtInfo[i].text}));
  return lines;
}

}  // namespace qd
