// The windows fit a 1366x768 screen with nothing clipped or overlapping, and
// screenshots of each are saved for a person to look at.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "gui/dialog_view.h"
#include "gui_fixture.h"
#include "program/events.h"
#include "setup/channel_setup.h"

namespace qd::test {
namespace {

// A panel as it looks when the radio is up: values in every display.
void FillPanel(frmQD6250& m) {
  const std::string freq = "1425000";
  for (int i = 0; i < 7; ++i) m.cmdF[i].caption = std::string(1, freq[i]);
  const std::string vfoB = "0712500";
  for (int i = 0; i < 7; ++i) m.cmdVFOB[i].caption = std::string(1, vfoB[i]);
  m.caption = "QD-6250 0.971 : 8-20-26 : 1626";
  m.lblREMOTE.caption = "REMOTE";
  m.lblComStat.caption = "COM3";
  m.lblFWType.caption = "F/W: v604 Adapt";
  m.lblU.caption = "U";
  m.cmbMode.text = "USB";
  m.cmbAGC.text = "SLOW";
  m.cmbSource.text = "MIC";
  m.cmbStepSize.text = "1KHz";
  m.lblMute.caption = "ON";
  m.lblSideTone.caption = "OFF";
  m.lblVox.caption = "OFF";
  m.lblClipping.caption = "OFF";
  m.lblPTTEn.caption = "ON";
  m.lblInBand.caption = "In Band";
  m.lblInBand.backColour = colour::kGreen;
  m.lblAmpPwr.caption = "OFF";
  m.pbMeter.value = 9;
  SelectOption(m.optMeter, 3);
  m.lblMeter[3].foreColour = colour::kButtonText;
  m.lblMeterScale.caption = "  S3    S6     S9      +30      +60   ";
  m.txtBFO.text = "000";
  m.txtRFG.text = "100";
  m.lblBFOOn.caption = "ON";
  m.txtInCat.text = "FA;";
  m.txtOutCAT.text = "FA00014250000;";
  m.txtInfo.text = "Querying radio status";
  m.txtInData.text = "F1425000\r\nM1\r\nA1";
  for (Button* b : {&m.cmdXmit, &m.cmdTune, &m.cmdPTT, &m.cmdTest, &m.cmdMute, &m.cmdBFO})
    b->enabled = true;
  for (OptionButton& o : m.optMeter) o.enabled = true;
}

bool Related(QWidget* a, QWidget* b) {
  return a->isAncestorOf(b) || b->isAncestorOf(a);
}

// Every control fits its window (or the area it scrolls in), is at least as
// large as it asks to be, and overlaps no other control.
void ExpectTidy(const gui::FormBinding& binding, QWidget* window, QWidget* area = nullptr) {
  if (!area) area = window;
  auto InArea = [area](QWidget* w) { return QRect(w->mapTo(area, QPoint(0, 0)), w->size()); };
  std::vector<QWidget*> shown;
  for (const auto& b : binding.all()) {
    QWidget* w = b->widget();
    if (!w || w->isHidden()) continue;
    shown.push_back(w);
    const QRect r = InArea(w);
    EXPECT_TRUE(area->rect().contains(r)) << b->name() << " leaves the window: " << r.x() << ","
                                          << r.y() << " " << r.width() << "x" << r.height();
    const QSize hint = w->minimumSizeHint();
    EXPECT_GE(w->width(), std::min(hint.width(), w->maximumWidth())) << b->name() << " is clipped";
    EXPECT_GE(w->height(), std::min(hint.height(), w->maximumHeight()))
        << b->name() << " is clipped";
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (!Related(shown[i], shown[j])) {
        EXPECT_FALSE(InArea(shown[i]).intersects(InArea(shown[j])))
            << shown[i]->objectName().toStdString() << " overlaps "
            << shown[j]->objectName().toStdString();
      }
}

// The window shows all of its contents: its scroll area has nothing to scroll.
void ExpectWhole(QWidget* window) {
  auto* scroll = window->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "scrolls down";
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "scrolls across";
}

void Save(QWidget* window, const std::string& name) {
  const QString path = QString::fromStdString(ScreenshotFolder() + "/" + name + ".png");
  EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

TEST_F(GuiTest, TheTestScreenIs1366By768) {
  EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
  const ScreenSize twips = windowing.Screen();
  EXPECT_EQ(twips.width, 1366 * kTwipsPerPixel);
  EXPECT_EQ(twips.height, 768 * kTwipsPerPixel);
}

TEST_F(GuiTest, MainWindowFitsTheScreenTidily) {
  FillPanel(program->main);
  windowing.ShowForm(program->main);
  windowing.Repaint();
  QWidget* window = windowing.mainView();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(window->frameGeometry().width(), screen.width());
  EXPECT_LE(window->frameGeometry().height(), screen.height());
  ExpectWhole(window);
  ExpectTidy(windowing.mainView()->binding(), window);
  Save(window, "main_window");
  // The model knows how wide the message box really is (long texts are fitted to it).
  EXPECT_EQ(program->main.txtInfo.width, As<QWidget>("txtInfo")->width() * kTwipsPerPixel);
  EXPECT_GT(program->main.txtInfo.width, 0);

  // The LOCAL look: a frame hidden keeps the others where they were.
  program->main.txtInData.visible = false;
  program->main.lblU.visible = false;
  windowing.Repaint();
  Save(window, "main_window_local");
}

TEST_F(GuiTest, AWindowLargerThanTheScreenIsFittedToIt) {
  program->main.width = 1600 * kTwipsPerPixel;
  program->main.height = 1000 * kTwipsPerPixel;
  windowing.ShowForm(program->main);
  windowing.Repaint();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(windowing.mainView()->width(), screen.width());
  EXPECT_LE(windowing.mainView()->height(), screen.height());
  EXPECT_EQ(program->main.height, windowing.mainView()->height() * kTwipsPerPixel)
      << "the model keeps the size the window really has";
}

TEST_F(GuiTest, DialogsAreTidy) {
  windowing.ShowForm(program->main);
  program->portSetup.cmbSelectPort.items = {"1", "3", "4"};
  program->portSetup.cmbSelectPort.text = "3";
  program->portSetup.txtFound.text = "1, 3, 4, ";
  program->catSetup.cmbSelectPort.items = {"1", "3", "4"};
  program->catSetup.cmbSelectPort.text = "4";
  program->catSetup.txtFound.text = "1, 3, 4, ";
  program->channelSetup.entries = {"0001900002", "0514230001", "1229700004"};
  ShowChannelList(program->channelSetup);
  for (const char* form :
       {"frmPortSetup", "frmCATSetup", "frmHelp", "frmAudioSetup", "frmChannelSetup"}) {
    SCOPED_TRACE(form);
    FormEntry& entry = program->forms.at(form);
    windowing.ShowForm(*entry.form);
    windowing.Repaint();
    auto* view = qobject_cast<gui::DialogView*>(windowing.View(form));
    ASSERT_NE(view, nullptr);
    ExpectWhole(view);
    ExpectTidy(view->binding(), view);
    Save(view, form);
  }
}

// The desktop's font made larger by `factor`, for the windows built while it
// holds (widgets keep the font they were given).
class LargeFonts {
 public:
  explicit LargeFonts(double factor) : saved_(QApplication::font()) {
    QFont f = saved_;
    f.setPointSizeF(saved_.pointSizeF() * factor);
    QApplication::setFont(f);
  }
  ~LargeFonts() { QApplication::setFont(saved_); }

 private:
  QFont saved_;
};

// The whole program's windows, built under the font in force.
struct PanelOnScreen {
  PanelOnScreen() {
    windowing.Attach(program);
    FillPanel(program.main);
    windowing.ShowForm(program.main);
    windowing.Repaint();
  }
  gui::DialogView* Show(const char* form) {
    windowing.ShowForm(*program.forms.at(form).form);
    windowing.Repaint();
    return qobject_cast<gui::DialogView*>(windowing.View(form));
  }
  void Hide(const char* form) { windowing.HideForm(*program.forms.at(form).form); }

  VirtualClock clock;
  FakeSerialPort radio{clock}, cat{clock};
  gui::QtWindowing windowing;
  Program program{clock, windowing, radio, cat};
};

constexpr const char* kDialogs[] = {"frmPortSetup",  "frmCATSetup",     "frmHelp",
                                    "frmAudioSetup", "frmChannelSetup", "frmBandSelect",
                                    "frmScanFreqs",  "frmScanBands",    "frmBandMap"};

void ExpectOnScreen(QWidget* window) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect g = window->frameGeometry();
  EXPECT_TRUE(screen.contains(g)) << "leaves the screen: " << g.x() << "," << g.y() << " "
                                  << g.width() << "x" << g.height();
}

TEST(LargeFontLayout, AtOneAndAHalfTimesTheFontEveryWindowIsTidyOnTheScreen) {
  EnsureApplication();
  LargeFonts large(1.5);
  PanelOnScreen p;
  QWidget* main = p.windowing.mainView();
  ExpectOnScreen(main);
  // Closer spacing lets the whole panel fit: nothing to scroll to.
  ExpectWhole(main);
  ExpectTidy(p.windowing.mainView()->binding(), main);
  Save(main, "large_fonts_main_window");
  for (const char* form : kDialogs) {
    SCOPED_TRACE(form);
    gui::DialogView* view = p.Show(form);
    ASSERT_NE(view, nullptr);
    ExpectOnScreen(view);
    ExpectWhole(view);
    ExpectTidy(view->binding(), view);
    Save(view, std::string("large_fonts_") + form);
    p.Hide(form);
  }
}

// Where even closer spacing cannot fit a window on the screen it scrolls, one
// way only: the main window's right-hand column goes under the others.
TEST(LargeFontLayout, AtTwiceTheFontTheWindowsScrollOneWayWithEveryControlInItsRoom) {
  EnsureApplication();
  LargeFonts huge(2.0);
  PanelOnScreen p;
  QWidget* main = p.windowing.mainView();
  ExpectOnScreen(main);
  auto* scroll = main->findChild<QScrollArea*>();
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "scrolls across";
  ExpectTidy(p.windowing.mainView()->binding(), main, scroll->widget());
  Save(scroll->widget(), "huge_fonts_main_window_whole");
  // A control that takes the focus (by Tab, an access key or a screen
  // reader) is scrolled into view.
  QApplication::setActiveWindow(main);
  for (const char* control : {"txtOutCAT", "cmdTuneAmp", "optMeter(5)", "cmdF(0)"}) {
    SCOPED_TRACE(control);
    auto* w = qobject_cast<QWidget*>(p.windowing.mainView()->binding().Widget(control));
    w->setFocus(Qt::ShortcutFocusReason);
    p.windowing.Repaint();
    ASSERT_EQ(QApplication::focusWidget(), w);
    const QRect shown(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
        << "at " << shown.x() << "," << shown.y();
  }
  for (const char* form : kDialogs) {
    SCOPED_TRACE(form);
    gui::DialogView* view = p.Show(form);
    ASSERT_NE(view, nullptr);
    ExpectOnScreen(view);
    auto* area = view->findChild<QScrollArea*>();
    EXPECT_TRUE(area->verticalScrollBar()->maximum() == 0 ||
                area->horizontalScrollBar()->maximum() == 0)
        << "scrolls both ways";
    ExpectTidy(view->binding(), view, area->widget());
    p.Hide(form);
  }
}

}  // namespace
}  // namespace qd::test
