/*
 * Makes the list dialogs' event handlers run only while their dialog is loaded and report run-time
 * errors under a routine name. It also places a dialog beside the main window's band frame and
 * keeps it on the screen.
 */
#include "lists/list_dialogs.h"

#include <algorithm>

#include "link/reply_reader.h"
#include "platform/errors.h"
#include "program/events.h"

namespace qd {

void OnListDialog(Program& p, Form& dialog, const char* control, const char* event,
                  const char* routine, std::function<void(Program&, const Action&)> handler) {
  // The dialog is captured by reference, so the Form must live as long as the registration does;
  // the handler is moved into the closure.
  auto run = [&dialog, routine, handler = std::move(handler)](Program& p, const Action& a) {
    if (!dialog.loaded) return;
    try {
      handler(p, a);
    } catch (const RuntimeError& e) {
      ShowInfoMessage(p, ErrorText(routine, e));
    }
  };
  OnAction(p, control, event, std::move(run), dialog.name);
}

void PlaceBesideBands(Program& p, Form& dialog) {
  const frmQD6250& m = p.main;
  dialog.top = m.top;
  dialog.left = m.left + m.width - m.fraBand.width;
  // A dialog past the screen's edge could not be reached.
  const ScreenSize screen = p.windowing.Screen();
  // Right and bottom edges are clamped first, e.g. screen width 1024, dialog width 520, left 700
  // gives left 504.
  if (dialog.left + dialog.width > screen.width) dialog.left = screen.width - dialog.width;
  if (dialog.top + dialog.height > screen.height) dialog.top = screen.height - dialog.height;
  // Clamping to 0 comes last, so a dialog larger than the screen starts at the corner and its far
  // edge runs off.
  dialog.left = std::max(dialog.left, 0);
  dialog.top = std::max(dialog.top, 0);
}

}  // namespace qd
