#include "gui/form_window.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qd::gui {

QSize RoomOnScreen(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return {};
  // Before the window is shown its frame is unknown: a title bar and borders
  // are allowed for.
  constexpr int kTitleAllowance = 32;
  constexpr int kBorderAllowance = 8;
  const QRect available = screen->availableGeometry();
  const int frameWidth =
      std::max(window.frameGeometry().width() - window.width(), kBorderAllowance);
  const int frameHeight =
      std::max(window.frameGeometry().height() - window.height(), kTitleAllowance);
  return {available.width() - frameWidth, available.height() - frameHeight};
}

FormWindow::FormWindow(Form& form, QWidget& window, QWidget* inputArea)
    : form_(form), window_(window) {
  if (inputArea) inputAreas_.push_back(inputArea);
}

void FormWindow::AddInputArea(QWidget* area) {
  inputAreas_.push_back(area);
}

void FormWindow::Sync() {
  auto changed = [this](auto Form::*field) { return !last_ || (*last_).*field != form_.*field; };
  if (changed(&Form::caption)) window_.setWindowTitle(QString::fromStdString(form_.caption));
  if (changed(&Form::enabled)) {
    // Only the window's contents are disabled: a dialog owned by this window
    // must stay usable while it is open.
    if (inputAreas_.empty()) window_.setEnabled(form_.enabled);
    for (QWidget* w : inputAreas_) w->setEnabled(form_.enabled);
  }
  const bool moved =
      (changed(&Form::left) || changed(&Form::top)) && (form_.left != 0 || form_.top != 0);
  if (moved) window_.move(form_.left / kTwipsPerPixel, form_.top / kTwipsPerPixel);
  const bool resized =
      (changed(&Form::width) || changed(&Form::height)) && form_.width > 0 && form_.height > 0;
  if (resized) window_.resize(FittedSize());
  if (moved || resized) KeepOnScreen();
  if (changed(&Form::visible) && form_.visible != window_.isVisible()) {
    if (form_.visible) {
      window_.show();
      window_.raise();
      window_.activateWindow();
    } else {
      window_.hide();
    }
  }
  NoteGeometry();
  last_ = form_;
}

QSize FormWindow::FittedSize() const {
  QSize size(form_.width / kTwipsPerPixel, form_.height / kTwipsPerPixel);
  // A larger desktop font needs more room than the designed size: the window
  // grows to what its layout needs, wrapped labels included.
  size = size.expandedTo(window_.minimumSizeHint());
  if (window_.hasHeightForWidth())
    size.setHeight(std::max(size.height(), window_.heightForWidth(size.width())));
  // A designed size beyond the screen (a small laptop, a taskbar) is cut to
  // what the screen can show with the window's frame.
  const QSize room = RoomOnScreen(window_);
  return room.isEmpty() ? size : size.boundedTo(room);
}

void FormWindow::KeepOnScreen() {
  // A window centred for its designed size may have been fitted to a smaller
  // screen (large fonts scale the whole desktop): its corner stays on it.
  const QScreen* screen = window_.screen();
  if (!screen) return;
  const QRect room = screen->virtualGeometry();
  const QSize size = window_.frameGeometry().size().expandedTo(window_.size());
  const int x =
      std::clamp(window_.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
  const int y =
      std::clamp(window_.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  if (x != window_.x() || y != window_.y()) window_.move(x, y);
}

void FormWindow::NoteGeometry() {
  if (!window_.isVisible()) return;
  const QRect frame = window_.frameGeometry();
  form_.left = frame.x() * kTwipsPerPixel;
  form_.top = frame.y() * kTwipsPerPixel;
  form_.width = window_.width() * kTwipsPerPixel;
  form_.height = window_.height() * kTwipsPerPixel;
}

}  // namespace qd::gui
