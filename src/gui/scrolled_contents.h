// A window's contents on a screen too small for them (a large desktop font):
// closer spacing first, then a scroll area that shows them whole where they
// fit, scrolls where they do not, and brings the focused control into view.
#pragma once

class QScrollArea;
class QWidget;

namespace qd::gui {

// Puts `contents` in a new frameless scroll area owned by `window`.
QScrollArea* ScrolledContents(QWidget* window, QWidget* contents);

// Closer spacing and narrower margins inside `contents`, across or down or
// both, where the designed spacing does not fit the screen.
void Tighten(QWidget* contents, bool across, bool down);

}  // namespace qd::gui
