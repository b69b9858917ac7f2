// The windows as a screen reader and a keyboard-only operator meet them: every
// control named, the VFO rows read as frequencies, Tab in reading order over
// every control, access keys unique, Escape as Cancel, and PTT held from the
// keyboard until the key, the focus or the window goes.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcutEvent>

#include <functional>
#include <set>

#include "gui/dialog_view.h"
#include "gui/main_window_view.h"
#include "gui_fixture.h"
#include "program/events.h"

namespace qd::test {
namespace {

// The nine dialogs checked alongside the main window frmQD6250, by form name.
constexpr const char* kDialogs[] = {"frmPortSetup",    "frmCATSetup",  "frmAudioSetup",
                                    "frmChannelSetup", "frmHelp",      "frmBandSelect",
                                    "frmScanFreqs",    "frmScanBands", "frmBandMap"};

// Reads the name a screen reader gets through Qt's accessibility interface; a widget with no
// interface gives an empty name.
QString NameOf(QObject* o) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// A combo box's name on Linux is its text; a screen reader names it by its label.
QString LabelOf(QObject* o) {
  // Takes the name of the first object related to o as its label; no label relation gives an empty
  // string.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
  const auto labels = iface->relations(QAccessible::Label);
  return labels.empty() ? QString() : labels.front().first->text(QAccessible::Name);
}

// The binding a widget (or its entry field) belongs to; a widget of the view's
// own (the band map's canvas) by its object name.
std::string ControlOf(const gui::FormBinding& binding, QWidget* w) {
  // Walks up from the widget through its parents, so focus on a combo box's inner entry field
  // still maps to the combo's binding; each ancestor is compared with every binding, and a null
  // widget gives an empty string.
  for (QWidget* up = w; up; up = up->parentWidget())
    for (const auto& b : binding.all())
      if (b->widget() == up) return b->name();
  return w ? w->objectName().toStdString() : "";
}

// Qt's focus chain passes over disabled widgets, so the tests that walk every control enable these
// first.
void EnableAll(frmQD6250& m) {
  for (Button* b : {&m.cmdXmit, &m.cmdTune, &m.cmdPTT, &m.cmdTest, &m.cmdMute, &m.cmdBFO})
    b->enabled = true;
  for (OptionButton& o : m.optMeter) o.enabled = true;
  m.vscRFG.enabled = true;
  m.vscBFO.enabled = true;
}

// Delivers synchronously through sendEvent with no text; autoRepeat lets a test send the presses
// and releases of a held key.
void Key(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers m = Qt::NoModifier,
         bool autoRepeat = false) {
  QKeyEvent e(type, key, m, QString(), autoRepeat);
  QApplication::sendEvent(to, &e);
}

class AccessibilityView : public GuiTest {
 protected:
  // The main window's binding comes from the main view; a dialog's view is cast to DialogView for
  // its own binding.
  gui::FormBinding& BindingOf(const std::string& form) {
    if (form == "frmQD6250") return windowing.mainView()->binding();
    return qobject_cast<gui::DialogView*>(windowing.View(form))->binding();
  }
  void Show(const std::string& form) {
    if (form == "frmQD6250")
      windowing.ShowForm(program->main);
    else
      windowing.ShowForm(*program->forms.at(form).form);
    // Repainting after showing brings the widgets up to the model before anything is queried.
    windowing.Repaint();
  }
  // The controls Tab reaches from `first`, until it comes back.
  std::vector<std::string> TabWalk(const std::string& form, const std::string& first) {
    QWidget* window = windowing.View(form);
    // QApplication::focusWidget reports only the active window's focus, so the window is activated
    // first.
    QApplication::setActiveWindow(window);
    qobject_cast<QWidget*>(Find(first, form))->setFocus(Qt::TabFocusReason);
    std::vector<std::string> seen;
    // 200 steps bound the walk should Tab never come back to first; otherwise the loop ends on the
    // first return.
    for (int i = 0; i < 200; ++i) {
      QWidget* focus = QApplication::focusWidget();
      const std::string control = ControlOf(BindingOf(form), focus);
      // Skipped at step 0, where the focus is still on first itself.
      if (i > 0 && control == first) break;
      seen.push_back(control);
      Key(focus, QEvent::KeyPress, Qt::Key_Tab);
    }
    return seen;
  }
};

// Combo boxes are judged by their label, and their entry field must carry that same name; every
// other bound widget needs a name that is not just blanks.
TEST_F(AccessibilityView, EveryControlOfEveryWindowHasAName) {
  std::vector<std::string> forms{"frmQD6250"};
  forms.insert(forms.end(), std::begin(kDialogs), std::end(kDialogs));
  // The main window is shown before any dialog, as in each test here that opens one.
  Show("frmQD6250");
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    Show(form);
    int checked = 0;
    for (const auto& b : BindingOf(form).all()) {
      QWidget* w = b->widget();
      // Bindings without a widget are passed over.
      if (!w) continue;
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        EXPECT_FALSE(LabelOf(w).isEmpty()) << b->name() << " has no label";
        EXPECT_EQ(NameOf(combo->lineEdit()), LabelOf(w)) << b->name() << "'s entry field";
      } else {
        EXPECT_FALSE(NameOf(w).trimmed().isEmpty()) << b->name() << " has no accessible name";
      }
      ++checked;
    }
    // More than three checks per window guards against a binding that lists almost nothing.
    EXPECT_GT(checked, 3);
  }
}

TEST_F(AccessibilityView, ReadingsSayWhatTheControlsShow) {
  frmQD6250& m = program->main;
  // Seven digit captions per row, read with points after the MHz and kHz digits: 1420000 is
  // 14.200.00 MHz and 0712550 is 7.125.50 MHz; index 0 is the 10 MHz digit, 4 the 1 kHz digit and
  // 6 the 10 Hz digit.
  const std::string a = "1420000", b = "0712550";
  for (int i = 0; i < 7; ++i) {
    m.cmdF[i].caption = std::string(1, a[i]);
    m.cmdVFOB[i].caption = std::string(1, b[i]);
  }
  // The two channel digits 0 and 7 read together as Channel 07.
  m.cmdM[0].caption = "0";
  m.cmdM[1].caption = "7";
  // The text 063 is read as 63 %, and -150 as -150 Hz.
  m.txtRFG.text = "063";
  m.txtBFO.text = "-150";
  m.lblInBand.caption = "Out Of Band";
  // A green external PTT lamp is read as ready.
  m.lblExtPTT.backColour = colour::kGreen;
  SelectOption(m.optMeter, 3);
  // Runs of spaces in the scale caption collapse to single spaces in the meter's description.
  m.lblMeterScale.caption = "0            25          50   100  150";
  // Bar value 9 is reported against a maximum of 21.
  m.pbMeter.value = 9;
  Show("frmQD6250");

  EXPECT_EQ(NameOf(Find("cmdFRow")), "VFO A, 14.200.00 MHz");
  EXPECT_EQ(NameOf(Find("cmdVFOBRow")), "VFO B, 7.125.50 MHz");
  EXPECT_EQ(NameOf(Find("cmdF(4)")), "1 kHz digit, 0");
  EXPECT_EQ(NameOf(Find("cmdF(0)")), "10 MHz digit, 1");
  // A digit's description names its whole row, so the frequency can be heard from any digit.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Find("cmdF(4)"))->text(QAccessible::Description),
            "VFO A, 14.200.00 MHz");
  EXPECT_EQ(NameOf(Find("cmdVFOB(6)")), "10 Hz digit, 0");
  EXPECT_EQ(NameOf(Find("lblChan")), "Channel 07");
  EXPECT_EQ(NameOf(Find("cmdM(1)")), "units digit, 7");
  EXPECT_EQ(NameOf(Find("vscRFG")), "RF gain, 63 %");
  EXPECT_EQ(NameOf(Find("vscBFO")), "BFO offset, -150 Hz");
  EXPECT_EQ(NameOf(Find("lblInBand")), "Band, Out Of Band");
  EXPECT_EQ(NameOf(Find("lblExtPTT")), "External PTT, ready");
  EXPECT_EQ(NameOf(Find("optMeter(3)")), "Meter FWD");
  EXPECT_EQ(NameOf(Find("cmd160M")), "160 metres band");
  EXPECT_EQ(NameOf(Find("cmdWWV")), "WWV band");
  EXPECT_EQ(LabelOf(Find("cmbMode")), "Mode");
  EXPECT_EQ(LabelOf(Find("cmbVFOBMode")), "VFO B mode");
  QAccessibleInterface* option = QAccessible::queryAccessibleInterface(Find("optMeter(3)"));
  EXPECT_EQ(option->role(), QAccessible::RadioButton);
  EXPECT_TRUE(option->state().checked);

  QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(Find("pbMeter"));
  EXPECT_EQ(meter->role(), QAccessible::ProgressBar);
  EXPECT_EQ(meter->text(QAccessible::Name), "Meter, FWD");
  EXPECT_EQ(meter->text(QAccessible::Description), "Scale 0 25 50 100 150");
  ASSERT_NE(meter->valueInterface(), nullptr);
  EXPECT_EQ(meter->valueInterface()->currentValue().toInt(), 9);
  EXPECT_EQ(meter->valueInterface()->maximumValue().toInt(), 21);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Find("shaFault"))->role(), QAccessible::Graphic);

  // A retune is read at the next sync.
  m.cmdF[1].caption = "8";
  windowing.Repaint();
  // Changing the 1 MHz digit from 4 to 8 turns 14.200.00 into 18.200.00.
  EXPECT_EQ(NameOf(Find("cmdFRow")), "VFO A, 18.200.00 MHz");
}

TEST_F(AccessibilityView, TabFollowsTheMainWindowAsItIsRead) {
  EnableAll(program->main);
  Show("frmQD6250");
  std::vector<std::string> expected;
  // Appends array names with indexes, so row("cmdF", 7) gives cmdF(0) to cmdF(6).
  auto row = [&expected](const char* array, int count) {
    for (int i = 0; i < count; ++i)
      expected.push_back(std::string(array) + "(" + std::to_string(i) + ")");
  };
  // VFO A, transmit, VFO B, mode, band, functions, channels, amplifier; then
  // the meter choice, the receiver's sliders and the message boxes.
  row("cmdF", 7);
  expected.insert(expected.end(), {"cmbStepSize", "cmdXmit", "cmdTune", "cmdPTT", "cmdPTTEn"});
  row("cmdVFOB", 7);
  expected.insert(
      expected.end(),
      {"cmbVFOBMode", "optTXVFO(0)", "optTXVFO(1)",  "cmdA2B",     "cmdSwap",     "cmbMode",
       "cmbAGC",      "cmbDig",      "cmbSource",    "cmd160M",    "cmd75M",      "cmd60M",
       "cmd40M",      "cmd30M",      "cmd20M",       "cmd17M",     "cmd15M",      "cmd12M",
       "cmd10M",      "cmdWWV",      "cmdMARS",      "cmdMute",    "cmdSideTone", "cmdVOX",
       "cmdClipping", "cmdTest",     "cmdGetStatus", "optChan(0)", "optChan(1)",  "cmdM(0)",
       "cmdM(1)",     "cmdM2V",      "cmdV2M",       "cmdAmpPwr",  "cmdAmpOpr",   "cmdTuneAmp"});
  row("optMeter", 6);
  expected.insert(expected.end(), {"vscRFG", "vscBFO", "cmdBFO", "txtInfo", "txtInData",
                                   "cmdViewInData", "txtInCat", "txtOutCAT"});
  // Starting at the first VFO A digit, the walk must meet exactly this list before Tab comes back
  // to it.
  EXPECT_EQ(TabWalk("frmQD6250", "cmdF(0)"), expected);
}

TEST_F(AccessibilityView, TabReachesEveryControlOfEachDialogInItsOrder) {
  Show("frmQD6250");
  for (const char* form : kDialogs) {
    SCOPED_TRACE(form);
    Show(form);
    // Every control that takes the keyboard, in the order the dialog reads.
    std::vector<std::string> expected;
    // picMap is the band map's own canvas, not a binding, so ControlOf names it by its object
    // name.
    if (std::string(form) == "frmBandMap") expected.push_back("picMap");  // the map, then its list
    for (const auto& b : BindingOf(form).all()) {
      QWidget* w = b->widget();
      // Only visible, enabled widgets that accept Tab focus are expected, in the binding's order.
      if (w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
        expected.push_back(b->name());
    }
    // Asserted so expected.front() is never taken from an empty list.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TabWalk(form, expected.front()), expected);
  }
}

TEST_F(AccessibilityView, AccessKeysAreUniqueInEachWindow) {
  std::vector<std::string> forms{"frmQD6250"};
  forms.insert(forms.end(), std::begin(kDialogs), std::end(kDialogs));
  Show("frmQD6250");
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    Show(form);
    QWidget* window = windowing.View(form);
    std::vector<QString> texts;
    // Button texts, labels that point at a buddy and, for the main window, the menu titles are
    // where an access key can come from.
    for (auto* b : window->findChildren<QAbstractButton*>()) texts.push_back(b->text());
    for (auto* l : window->findChildren<QLabel*>())
      if (l->buddy()) texts.push_back(l->text());
    if (form == "frmQD6250")
      for (QAction* a : windowing.mainView()->menuBar()->actions()) texts.push_back(a->text());
    std::set<int> keys;
    for (const QString& t : texts) {
      // mnemonic turns the ampersand-marked letter into Alt plus that key; texts without one are
      // skipped.
      const QKeySequence mnemonic = QKeySequence::mnemonic(t);
      if (mnemonic.isEmpty()) continue;
      // insert fails on a key already taken in this window.
      EXPECT_TRUE(keys.insert(mnemonic[0].toCombined()).second)
          << t.toStdString() << " repeats an access key";
    }
  }
}

TEST_F(AccessibilityView, PttIsHeldFromTheKeyboardAndNeverLeftKeyed) {
  program->main.cmdPTT.enabled = true;
  Show("frmQD6250");
  // Click is recorded too, so a click produced from the keyboard would show up in the events.
  Record("cmdPTT", "MouseDown");
  Record("cmdPTT", "MouseUp");
  Record("cmdPTT", "Click");
  auto* ptt = qobject_cast<QWidget*>(Find("cmdPTT"));
  QApplication::setActiveWindow(windowing.mainView());
  // Drains what the handlers saw since the last call, so each check sees only its own step.
  auto events = [this] {
    std::vector<std::string> seen;
    for (const Action& a : handled) seen.push_back(a.event);
    handled.clear();
    return seen;
  };
  using Events = std::vector<std::string>;
  // A key's release counts once no repeated press has followed it for a moment.
  auto settle = [this] {
    // Runs the program's events for 250 ms in 0.05 s slices, then yields once more so any handler
    // queued in that time runs.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 250) DoEvents(*program, 0.05);
    Yield();
  };

  // Space on the focused button: auto-repeat presses nothing more.
  ptt->setFocus();
  // The first press gives MouseDown; the auto-repeated release and press after it give nothing
  // more.
  Key(ptt, QEvent::KeyPress, Qt::Key_Space);
  Key(ptt, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, true);
  Key(ptt, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true);
  Yield();
  EXPECT_EQ(events(), (Events{"MouseDown"}));
  // X may send a repeat's release unmarked: a press right after it holds on.
  Key(ptt, QEvent::KeyRelease, Qt::Key_Space);
  Key(ptt, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true);
  settle();
  // An unmarked release followed at once by a repeated press must not release PTT, even after
  // settling.
  EXPECT_EQ(events(), Events{}) << "a repeat's release let go";
  Key(ptt, QEvent::KeyRelease, Qt::Key_Space);
  Yield();
  // The final release is held back at first, since a repeat could still follow it.
  EXPECT_EQ(events(), Events{}) << "let go before a repeat could follow";
  settle();
  // Once settled it becomes a single MouseUp, and the recorded Click never comes.
  EXPECT_EQ(events(), (Events{"MouseUp"})) << "released with the key, and no click";

  // Its access key, from anywhere in the window, until the letter goes up.
  QWidget* elsewhere = qobject_cast<QWidget*>(Find("cmbMode"));
  elsewhere->setFocus();
  const QKeySequence altP = QKeySequence::mnemonic(qobject_cast<QAbstractButton*>(ptt)->text());
  // The PTT button's text must mark P, so its access key is Alt+P.
  ASSERT_EQ(altP, QKeySequence(Qt::ALT | Qt::Key_P));
  QShortcutEvent shortcut(altP, 0);
  QApplication::sendEvent(ptt, &shortcut);
  // A second shortcut event stands for the key's repeat and presses nothing more.
  QShortcutEvent repeat(altP, 0);
  QApplication::sendEvent(ptt, &repeat);
  Yield();
  EXPECT_EQ(events(), (Events{"MouseDown"}));
  // The release of P goes to the focused widget, not to the button, and still ends the press.
  Key(QApplication::focusWidget(), QEvent::KeyRelease, Qt::Key_P, Qt::AltModifier);
  settle();
  EXPECT_EQ(events(), (Events{"MouseUp"}));

  // Held, then the focus or the window goes: released.
  ptt->setFocus();
  Key(ptt, QEvent::KeyPress, Qt::Key_Space);
  // Moving the focus while Space is held releases PTT at the next yield, with no settle needed.
  elsewhere->setFocus();
  Yield();
  EXPECT_EQ(events(), (Events{"MouseDown", "MouseUp"})) << "the focus moved away";
  QShortcutEvent again(altP, 0);
  QApplication::sendEvent(ptt, &again);
  // Held by its access key, then the window deactivated: released the same way.
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(ptt, &deactivate);
  Yield();
  EXPECT_EQ(events(), (Events{"MouseDown", "MouseUp"})) << "the window lost the focus";
}

TEST_F(AccessibilityView, ArrowKeysWorkTheSlidersAndTheChannelDigits) {
  EnableAll(program->main);
  Show("frmQD6250");
  Record("vscRFG", "Change");
  Record("cmdM", "MouseDown");
  Record("cmdM", "MouseUp");
  QApplication::setActiveWindow(windowing.mainView());
  auto* rfg = qobject_cast<QScrollBar*>(Find("vscRFG"));
  // Starting at 40, Up gives 41 and PageDown then lowers 41 by the slider's largeChange.
  program->main.vscRFG.value = 40;
  windowing.Repaint();
  rfg->setFocus();
  Key(rfg, QEvent::KeyPress, Qt::Key_Up);
  Key(rfg, QEvent::KeyPress, Qt::Key_PageDown);
  auto* tens = qobject_cast<QWidget*>(Find("cmdM(0)"));
  tens->setFocus();
  // Up on a channel digit becomes a left-button press and release, button 1, as a mouse click on
  // it would.
  Key(tens, QEvent::KeyPress, Qt::Key_Up);
  Yield();
  // Two slider changes, then the digit's press and release, in the order the keys were sent.
  ASSERT_EQ(handled.size(), 4u);
  EXPECT_EQ(handled[0].value, 41) << "Up raises the gain";
  EXPECT_EQ(handled[1].value, 41 - program->main.vscRFG.largeChange);
  EXPECT_EQ(handled[2].control, "cmdM(0)");
  EXPECT_EQ(handled[2].event, "MouseDown");
  EXPECT_EQ(handled[2].button, 1);
  EXPECT_EQ(handled[3].event, "MouseUp");
}

TEST_F(AccessibilityView, NewsIsAnnouncedOnceAndTheMeterNever) {
  frmQD6250& m = program->main;
  m.lblComStat.caption = "Com OK";
  Show("frmQD6250");
  // What is said is the name of a child widget called announcer that has the Notification role.
  QWidget* announcer = windowing.mainView()->findChild<QWidget*>("announcer");
  ASSERT_NE(announcer, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
  auto said = [&] { return NameOf(announcer).trimmed(); };
  struct Case {
    std::function<void()> change;
    QString heard;  // what is said after the change; unchanged when empty
  };
  // The meter bar and the lblU caption change without a word; two changes in one sync, transmit
  // state and link status, are said as one sentence.
  const Case cases[] = {
      {[&] { m.lblXMTRCV.caption = "Transmit"; }, "Transmitting"},
      {[&] { m.pbMeter.value = 15; }, ""},
      {[&] { m.lblU.caption = "U"; }, ""},
      {[&] { m.lblInBand.caption = "Out Of Band"; }, "Out of band"},
      {[&] {
         m.lblXMTRCV.caption = "Receive";
         m.lblComStat.caption = "No Com";
       },
       "Receiving. Radio link lost"},
      {[&] { m.txtInfo.text = "V->M: the radio has not reported a frequency"; },
       "V->M: the radio has not reported a frequency"},
      {[&] { m.lblInBand.caption = ""; }, "In band"},
      {[&] { windowing.Beep(); }, "Not allowed"},
  };
  // A Beep is announced as Not allowed, and clearing the out-of-band caption as In band.
  for (const Case& c : cases) {
    // The untrimmed name is kept so an unchanged case can require exactly the same text.
    const QString before = NameOf(announcer);
    c.change();
    windowing.Repaint();
    if (c.heard.isEmpty())
      EXPECT_EQ(NameOf(announcer), before) << "announced " << said().toStdString();
    else
      EXPECT_EQ(said(), c.heard);
  }
}

// Escape gives one event per dialog: a click on the exit or OK button where the dialog has one,
// else an unload request for the form.
TEST_F(AccessibilityView, EscapeClosesADialogAsItsExitButtonDoes) {
  Show("frmQD6250");
  struct Case {
    const char* form;
    const char* control;
    const char* event;
  };
  for (const Case& c :
       {Case{"frmAudioSetup", "cmdExit", "Click"}, Case{"frmChannelSetup", "cmdOK", "Click"},
        Case{"frmHelp", "cmdOK", "Click"}, Case{"frmBandSelect", "cmdExit", "Click"},
        Case{"frmScanBands", "unload", "Unload"}, Case{"frmBandMap", "unload", "Unload"}}) {
    SCOPED_TRACE(c.form);
    Show(c.form);
    // Recorded under the dialog's own form, and handled cleared so only the Escape's event is
    // counted.
    Record(c.control, c.event, c.form);
    handled.clear();
    Key(windowing.View(c.form), QEvent::KeyPress, Qt::Key_Escape);
    Yield();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].control, c.control);
  }
}

}  // namespace
}  // namespace qd::test
