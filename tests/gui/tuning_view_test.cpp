// The digit rows on screen: presses and holds with either mouse button, the
// wheel and the arrow keys reach the model's tuning handlers, and a hold ends
// on its release.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <functional>

#include "gui_fixture.h"
#include "panel/main_window_events.h"
#include "program/events.h"

namespace qd::test {
namespace {

// The radio's end of the line: counts the frequency commands and does
// something (the operator lets go of the mouse) after the n-th.
class WatchingRadio : public PortPeer {
 public:
  void OnWrite(std::string_view bytes, double) override {
    sent += bytes;
    if (bytes.starts_with("F") && ++commands == actAfter && act) act();
  }
  std::optional<double> NextArrival() override { return std::nullopt; }
  std::string TakeArrivals(double) override { return ""; }

  std::string sent;
  int commands = 0;
  int actAfter = 0;
  std::function<void()> act;
};

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton b) {
  const QPointF at = QRectF(w->rect()).center();
  QMouseEvent e(type, at, w->mapToGlobal(at), b,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : b, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Wheel(QWidget* w, int angle) {
  const QPointF at = QRectF(w->rect()).center();
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

class TuningView : public GuiTest {
 protected:
  TuningView() {
    radio.Open(1, "9600,O,7,1", Handshake::None);
    radio.AttachPeer(&peer);
    RegisterMainWindowHandlers(*program);
    // Note each tuning handler the actions reach, then run it.
    for (const char* key : {"cmdF/MouseDown", "cmdF/MouseUp", "cmdF/Step", "cmdVFOB/Step"}) {
      ActionHandler real = program->handlers.at(key);
      program->handlers[key] = [this, real](Program& p, const Action& a) {
        seen.push_back(a.control + " " + a.event + " " + std::to_string(a.button));
        real(p, a);
      };
    }
    for (int i = 0; i < 7; ++i) {
      program->main.cmdF[i].caption = std::string(1, "1425000"[i]);
      program->main.cmdVFOB[i].caption = std::string(1, "0712500"[i]);
    }
    windowing.ShowForm(program->main);
    QApplication::setActiveWindow(windowing.mainView());
  }
  QWidget* Digit(const std::string& array, int index) const {
    return As<QWidget>(array + "(" + std::to_string(index) + ")");
  }
  std::string Shown(const std::array<Button, 7>& digits) const {
    std::string text;
    for (const Button& b : digits) text += b.caption;
    return text;
  }

  WatchingRadio peer;
  std::vector<std::string> seen;
};

TEST_F(TuningView, AHeldDigitRepeatsUntilTheMouseIsReleased) {
  struct Case {
    Qt::MouseButton button;
    int panelButton;
    const char* wire;
  } cases[] = {
      {Qt::LeftButton, 1, "F1425100\nF1425200\nF1425300\nF1425300\n"},
      {Qt::RightButton, 2, "F1425200\nF1425100\nF1425000\nF1425000\n"},
  };
  QWidget* digit = Digit("cmdF", 4);
  for (const Case& c : cases) {
    peer.sent.clear();
    peer.commands = 0;
    seen.clear();
    // The operator lets go after the third step has gone out.
    peer.actAfter = 3;
    peer.act = [&] { Mouse(digit, QEvent::MouseButtonRelease, c.button); };
    Mouse(digit, QEvent::MouseButtonPress, c.button);
    Yield();
    EXPECT_EQ(peer.sent, c.wire) << c.panelButton;
    const std::string b = std::to_string(c.panelButton);
    EXPECT_EQ(seen, (std::vector<std::string>{"cmdF(4) MouseDown " + b, "cmdF(4) MouseUp " + b}));
    EXPECT_FALSE(program->main.DigitHeld);
  }
}

TEST_F(TuningView, TheWheelStepsADigitOnceANotchAndEveryNotchCounts) {
  Wheel(Digit("cmdF", 3), 120);
  Yield();
  EXPECT_EQ(peer.sent, "F1426000\nF1426000\n");
  // Two notches at once: the second joins the first, one retune for both.
  peer.sent.clear();
  Wheel(Digit("cmdF", 3), -240);
  Yield();
  EXPECT_EQ(peer.sent, "F1424000\nF1424000\n");
  // VFO B steps on the panel only; a fine-grained wheel adds up to a notch.
  peer.sent.clear();
  for (int i = 0; i < 4; ++i) Wheel(Digit("cmdVFOB", 6), 30);
  Yield();
  EXPECT_EQ(Shown(program->main.cmdVFOB), "0712501");
  EXPECT_EQ(peer.sent, "");
  EXPECT_EQ(seen, (std::vector<std::string>{"cmdF(3) Step 1", "cmdF(3) Step 2", "cmdF(3) Step 2",
                                            "cmdVFOB(6) Step 1"}));
}

TEST_F(TuningView, ArrowKeysStepTheFocusedDigitAndMoveAlongTheRow) {
  QWidget* digit = Digit("cmdF", 5);
  EXPECT_EQ(digit->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(As<QWidget>("Command2")->focusPolicy(), Qt::NoFocus);
  digit->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), digit);
  auto key = [](int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
  };
  key(Qt::Key_Up);
  Yield();
  key(Qt::Key_Right);
  key(Qt::Key_Down);
  Yield();
  EXPECT_EQ(QApplication::focusWidget(), Digit("cmdF", 6));
  EXPECT_EQ(peer.sent, "F1425010\nF1425010\nF1425009\nF1425009\n");

  const QString shot = QString::fromStdString(ScreenshotFolder() + "/vfo_a_digit_focus.png");
  EXPECT_TRUE(Digit("cmdF", 6)->parentWidget()->grab().save(shot));
}

TEST_F(TuningView, APressEndsWhenItsButtonIsDisabledWhileHeld) {
  Record("cmdVFOB", "MouseDown");
  Record("cmdVFOB", "MouseUp");
  QWidget* digit = Digit("cmdVFOB", 2);
  Mouse(digit, QEvent::MouseButtonPress, Qt::RightButton);
  digit->setEnabled(false);
  Yield();
  EXPECT_EQ(seen.size(), 0u);
  ASSERT_EQ(handled.size(), 2u);
  EXPECT_EQ(handled[1].event, "MouseUp");
  EXPECT_EQ(handled[1].button, 2);
}

}  // namespace
}  // namespace qd::test
