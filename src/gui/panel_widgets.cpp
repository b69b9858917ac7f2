#include "gui/panel_widgets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace qd::gui {

namespace {

int PanelMouseButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

int ShiftMask(Qt::KeyboardModifiers m) {
  return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
         (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

int PanelKeyCode(int qtKey) {
  // Letters, digits and the space bar carry their ASCII codes in both.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
      qtKey == Qt::Key_Space)
    return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

namespace {

// How long a released key waits for a repeated press that would undo the release.
constexpr int kRepeatPairMs = 100;

}  // namespace

void PanelButton::setHeldByKeys(bool on) {
  heldByKeys_ = on;
}

void PanelButton::SettleKeyRelease() {
  if (!releasePending_ || releaseSeen_.elapsed() < kRepeatPairMs) return;
  // The program may have been busy since, with a repeated press waiting
  // behind the release: it is let go at the next look, after that input.
  if (releaseDue_)
    ReleaseHeld();
  else
    releaseDue_ = true;
}

void PanelButton::setFocusRing(bool on) {
  focusRing_ = on;
  update();
}

bool PanelButton::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::EnabledChange:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
      ReleaseHeld();
      break;
    case QEvent::FocusOut:
      if (keyHolding_ == Qt::Key_Space) ReleaseHeld();
      break;
    case QEvent::Shortcut:
      if (!heldByKeys_) break;
      // The access key holds the button instead of clicking it; its
      // auto-repeat arrives as more shortcuts, which press nothing more.
      CancelRelease();
      if (!keyHolding_ && isEnabled()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(text());
        if (!mnemonic.isEmpty()) PressByKey(mnemonic[0].key());
      }
      return true;
    default:
      break;
  }
  return QPushButton::event(e);
}

void PanelButton::PressByKey(int releasingKey) {
  keyHolding_ = releasingKey;
  held_ |= 1 << 1;
  setDown(true);
  // The release may reach any widget of the window: watch them all.
  qApp->installEventFilter(this);
  emit mouseDown(1, 0);
}

bool PanelButton::eventFilter(QObject* watched, QEvent* e) {
  if (keyHolding_ && e->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(e);
    // An access key ends with its letter or with Alt, whichever goes first.
    const bool ends =
        key->key() == keyHolding_ || (keyHolding_ != Qt::Key_Space && key->key() == Qt::Key_Alt);
    if (ends && !key->isAutoRepeat()) {
      releasePending_ = true;
      releaseDue_ = false;
      releaseSeen_.start();
    }
  }
  return QPushButton::eventFilter(watched, e);
}

void PanelButton::keyPressEvent(QKeyEvent* e) {
  if (heldByKeys_ && e->key() == Qt::Key_Space && !(e->modifiers() & ~Qt::KeypadModifier)) {
    CancelRelease();
    if (!e->isAutoRepeat() && !keyHolding_ && isEnabled()) PressByKey(Qt::Key_Space);
    e->accept();
    return;
  }
  QPushButton::keyPressEvent(e);
}

void PanelButton::keyReleaseEvent(QKeyEvent* e) {
  // A held button's release was reported by the filter; it never clicks.
  if (heldByKeys_ && e->key() == Qt::Key_Space) {
    e->accept();
    return;
  }
  QPushButton::keyReleaseEvent(e);
}

void PanelButton::CancelRelease() {
  releasePending_ = false;
  releaseDue_ = false;
}

void PanelButton::ReleaseHeld() {
  CancelRelease();
  if (keyHolding_) {
    keyHolding_ = 0;
    setDown(false);
    qApp->removeEventFilter(this);
  }
  for (int b = 0; held_ != 0; ++b) {
    if (!(held_ & (1 << b))) continue;
    held_ &= ~(1 << b);
    emit mouseUp(b, 0);
  }
}

void PanelButton::mousePressEvent(QMouseEvent* e) {
  if (int b = PanelMouseButton(e->button()); b != 0 && isEnabled() && !(held_ & (1 << b))) {
    held_ |= 1 << b;
    emit mouseDown(b, ShiftMask(e->modifiers()));
  }
  // Only the left button presses the button visually and clicks it.
  QPushButton::mousePressEvent(e);
}

void PanelButton::mouseReleaseEvent(QMouseEvent* e) {
  if (int b = PanelMouseButton(e->button()); b != 0 && (held_ & (1 << b))) {
    held_ &= ~(1 << b);
    emit mouseUp(b, ShiftMask(e->modifiers()));
  }
  QPushButton::mouseReleaseEvent(e);
}

void PanelButton::paintEvent(QPaintEvent* e) {
  QPushButton::paintEvent(e);
  if (!focusRing_ || !hasFocus()) return;
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::Highlight), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
}

DigitRowInput::DigitRowInput(std::vector<QWidget*> digits, QObject* parent)
    : QObject(parent), digits_(std::move(digits)) {
  for (QWidget* d : digits_) d->installEventFilter(this);
}

bool DigitRowInput::eventFilter(QObject* watched, QEvent* e) {
  const auto at = std::find(digits_.begin(), digits_.end(), watched);
  if (at == digits_.end()) return false;
  const int index = static_cast<int>(at - digits_.begin());
  QWidget* digit = *at;
  if (e->type() == QEvent::Wheel) {
    if (!digit->isEnabled()) return false;
    // One notch is 120 eighths of a degree; fine-grained wheels add up to it.
    wheelAngle_ += static_cast<QWheelEvent*>(e)->angleDelta().y();
    for (; wheelAngle_ >= 120; wheelAngle_ -= 120) emit step(index, 1);
    for (; wheelAngle_ <= -120; wheelAngle_ += 120) emit step(index, 2);
    return true;
  }
  if (e->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(e);
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  switch (key->key()) {
    case Qt::Key_Up:
      emit step(index, 1);
      return true;
    case Qt::Key_Down:
      emit step(index, 2);
      return true;
    case Qt::Key_Left:
      if (index > 0) digits_[index - 1]->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Right:
      if (index + 1 < static_cast<int>(digits_.size()))
        digits_[index + 1]->setFocus(Qt::OtherFocusReason);
      return true;
    default:
      return false;
  }
}

void PanelButton::contextMenuEvent(QContextMenuEvent* e) {
  // The right button steps a digit down; it opens no menu.
  e->accept();
}

OptionWidget::OptionWidget(QWidget* parent) : QRadioButton(parent) {
  setAutoExclusive(false);
}

ShapeView::ShapeView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(12, 12);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShapeView::setColours(const QColor& fill, const QColor& border) {
  fill_ = fill;
  border_ = border;
  update();
}

void ShapeView::setCircle(bool circle) {
  circle_ = circle;
  update();
}

void ShapeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(border_, 1.2));
  p.setBrush(fill_);
  const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  if (circle_) {
    const qreal d = std::min(r.width(), r.height());
    p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
  } else {
    p.drawRect(r);
  }
}

MeterBar::MeterBar(QWidget* parent) : QWidget(parent) {
  // It paints every pixel, so a new reading repaints the bar alone, not the
  // frame and window beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(120, 16);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MeterBar::setRange(int min, int max) {
  min_ = min;
  max_ = max;
  update();
}

void MeterBar::setValue(int value) {
  value_ = value;
  update();
}

void MeterBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  p.fillRect(frame, QColor(24, 28, 24));
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(frame);
  const int span = max_ - min_;
  if (span <= 0) return;
  const int segments = span;
  const QRectF inner = QRectF(frame).adjusted(2, 2, -1, -1);
  const qreal w = inner.width() / segments;
  const int lit = std::clamp(value_ - min_, 0, segments);
  for (int i = 0; i < segments; ++i) {
    QColor c = (i * 3 < segments * 2) ? QColor(60, 200, 70) : QColor(230, 60, 40);
    if (i >= lit || !isEnabled()) c = c.darker(isEnabled() ? 400 : 600);
    p.fillRect(QRectF(inner.left() + i * w, inner.top(), w - 1.5, inner.height()), c);
  }
}

}  // namespace qd::gui
