// Small widgets of the panel that Qt does not offer as such: a push button that
// reports both mouse buttons (and can be held from the keyboard), the wheel and arrow-key input of
// a digit row, an option button whose group the model keeps exclusive, the round or square
// indicator shape and the meter bar.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <vector>

namespace qd::gui {

// Reports presses and releases of the left (1) and right (2) mouse buttons;
// a left click or the access key still emits clicked(). Every reported press
// gets its release, also when the button is disabled, hidden or its window
// deactivated while held (Qt would deliver no release then).
class PanelButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;
  // Draws a clear ring while the button has the keyboard focus.
  void setFocusRing(bool on);
  // Held from the keyboard like a mouse button: Space on the focused button or
  // its access key press it, their release (or the focus or the window going)
  // lets it go; a key's auto-repeat presses nothing more, and it never clicks.
  void setHeldByKeys(bool on);
  // Lets go of a key hold whose key went up; the view calls it at each sync.
  void SettleKeyRelease();

 signals:
  void mouseDown(int button, int shift);
  void mouseUp(int button, int shift);

 protected:
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ReleaseHeld();
  void PressByKey(int releasingKey);
  void CancelRelease();
  int held_ = 0;  // bit b: press of button b reported, release not yet
  bool focusRing_ = false;
  bool heldByKeys_ = false;
  int keyHolding_ = 0;  // the Qt key whose release ends a keyboard hold, or 0
  // X does not always mark a repeat's release as such: a release takes effect
  // only when no repeated press has followed it for a moment.
  QElapsedTimer releaseSeen_;
  bool releasePending_ = false;
  bool releaseDue_ = false;
};

// The keyboard and wheel input of a row of digit buttons: a wheel notch over a
// digit and Up or Down on the focused digit step it once (up raises: button
// 1, down: button 2); Left and Right move the focus along the row.
class DigitRowInput : public QObject {
  Q_OBJECT
 public:
  DigitRowInput(std::vector<QWidget*> digits, QObject* parent);

 signals:
  void step(int index, int button);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::vector<QWidget*> digits_;
  int wheelAngle_ = 0;  // eighths of a degree not yet turned into a notch
};

// An option button that stays selected when clicked again and never clears
// its siblings: the model decides which option of a group is selected.
class OptionWidget : public QRadioButton {
  Q_OBJECT
 public:
  explicit OptionWidget(QWidget* parent = nullptr);

 protected:
  void nextCheckState() override { setChecked(true); }
};

// An indicator lamp: a filled circle or rectangle with a border.
class ShapeView : public QWidget {
  Q_OBJECT
 public:
  explicit ShapeView(QWidget* parent = nullptr);
  void setColours(const QColor& fill, const QColor& border);
  void setCircle(bool circle);
  QSize sizeHint() const override { return {18, 18}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor fill_ = Qt::gray;
  QColor border_ = Qt::black;
  bool circle_ = true;
};

// The meter: a horizontal bar of segments from min to max, green up to two
// thirds of the range and red beyond.
class MeterBar : public QWidget {
  Q_OBJECT
 public:
  explicit MeterBar(QWidget* parent = nullptr);
  void setRange(int min, int max);
  void setValue(int value);
  int value() const { return value_; }
  int minimum() const { return min_; }
  int maximum() const { return max_; }
  QSize sizeHint() const override { return {260, 22}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
};

// The panel's shift mask of a Qt modifier set: 1 shift, 2 control, 4 alt.
int ShiftMask(Qt::KeyboardModifiers m);

// The desktop key code of a Qt key ("I" is 73, F1 112), or 0 for keys it has none for.
int PanelKeyCode(int qtKey);

}  // namespace qd::gui
