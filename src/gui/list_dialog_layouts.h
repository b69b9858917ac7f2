// The layouts of Frequency Select and the two scan dialogs: their list rows
// as a grid (selector, frequency, mode, note) inside the band frame, with the
// buttons below; the band scan's limits, options and band buttons.
#pragma once

#include <string>

#include "gui/dialog_view.h"

namespace qd::gui {

// The layout of a list dialog by its form name; empty for any other dialog.
DialogLayout ListDialogLayout(const std::string& formName);

}  // namespace qd::gui
