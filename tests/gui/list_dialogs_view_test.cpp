// Frequency Select and the scan dialogs on screen: their rows, options and
// buttons laid out with nothing clipped or overlapping at 1366x768, and a
// screenshot of each, filled as in use, saved for a person to look at.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/dialog_view.h"
#include "gui_fixture.h"

namespace qd::test {
namespace {

// Maps the widget's top-left corner into its top-level window and keeps its size, so widgets
// nested at any depth can be compared with one another and with the window's rect.
QRect InWindow(QWidget* w) {
  return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Checks each bound control that has a widget and is not hidden: it must lie inside the window,
// must not be narrower than it asks to be, and must not overlap another shown control.
void ExpectLaidOut(const gui::FormBinding& binding, QWidget* window) {
  std::vector<QWidget*> shown;
  for (const auto& b : binding.all()) {
    QWidget* w = b->widget();
    if (!w || w->isHidden()) continue;
    EXPECT_TRUE(window->rect().contains(InWindow(w))) << b->name() << " leaves the window";
    // The hint is capped by the maximum width because a widget held narrower cannot grow: with a
    // hint of 80 and a maximum of 60, a width of 60 passes.
    EXPECT_GE(w->width(), std::min(w->minimumSizeHint().width(), w->maximumWidth()))
        << b->name() << " is clipped";
    shown.push_back(w);
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (!shown[i]->isAncestorOf(shown[j]) && !shown[j]->isAncestorOf(shown[i])) {
        EXPECT_FALSE(InWindow(shown[i]).intersects(InWindow(shown[j])))
            << shown[i]->objectName().toStdString() << " overlaps "
            << shown[j]->objectName().toStdString();
      }
}

// The content stresses the layout: a long path in the caption, a long info text and rows filled
// away from the start. lblError is made visible so that it is measured too, since hidden widgets
// are skipped.
void FillBandSelect(frmBandSelect& f) {
  f.caption = "/home/op/qd6250M40List.txt";
  f.fraBand.caption = "40 Meters";
  const char* rows[][3] = {{"7.030", "CW", "QRP calling"},
                           {"7.074", "USB", "FT8"},
                           {"7.200", "LSB", "net  control, Sundays 1800Z"},
                           {"7.255", "AME", "AM window"}};
  for (std::size_t i = 0; i < 4; ++i) {
    f.txtFreq[i].text = rows[i][0];
    f.txtMode[i].text = rows[i][1];
    f.txtInfo[i].text = rows[i][2];
  }
  f.txtFreq[13].text = "7.12500";
  f.txtMode[13].text = "LSB";
  f.txtFreq[5].text = "7125";
  f.txtFreq[5].foreColour = colour::kRed;
  f.lblError.visible = true;
}

TEST_F(GuiTest, ListDialogsAreLaidOutInRowsAndTidy) {
  windowing.ShowForm(program->main);
  FillBandSelect(program->bandSelect);
  program->scanFreqs.txtFreq[0].text = "14.2";
  program->scanFreqs.txtMode[0].text = "USB";
  program->scanFreqs.txtInfo[0].text = "net";
  program->scanFreqs.Check1[0].value = 1;
  program->scanFreqs.Check1[0].backColour = colour::kRed;
  program->scanBands.txtScanLow.text = "1.800";
  program->scanBands.txtScanHi.text = "2.000";
  program->scanBands.txtFreq.text = "F01801000";

  // Each dialog is shown, repainted, checked and grabbed in turn. SCOPED_TRACE names the form in
  // any failure, and a failed ASSERT ends the whole test.
  for (const char* form : {"frmBandSelect", "frmScanFreqs", "frmScanBands"}) {
    SCOPED_TRACE(form);
    FormEntry& entry = program->forms.at(form);
    windowing.ShowForm(*entry.form);
    windowing.Repaint();
    auto* view = qobject_cast<gui::DialogView*>(windowing.View(form));
    ASSERT_NE(view, nullptr);
    ExpectLaidOut(view->binding(), view);
    EXPECT_TRUE(
        view->grab().save(QString::fromStdString(ScreenshotFolder() + "/" + form + ".png")));
  }

  // Rows run top to bottom in index order, each on one line.
  auto* first = As<QLineEdit>("txtFreq(0)", "frmScanFreqs");
  auto* last = As<QLineEdit>("txtFreq(12)", "frmScanFreqs");
  ASSERT_TRUE(first && last);
  EXPECT_LT(InWindow(first).y(), InWindow(last).y());
  // The info box of row 12 has the same top as its frequency box, so a row stays on one line.
  EXPECT_EQ(InWindow(As<QWidget>("txtInfo(12)", "frmScanFreqs")).y(), InWindow(last).y());
  EXPECT_EQ(As<QPushButton>("cmdStop", "frmScanFreqs")->isHidden(), true);
  EXPECT_EQ(As<QGroupBox>("fraBand", "frmScanFreqs")->title(), "Freqs");
  EXPECT_EQ(As<QRadioButton>("Option1(4)", "frmScanBands")->text(), "1KHz");
}

TEST_F(GuiTest, AClickOnARowReachesItsHandler) {
  Record("Option1", "Click", "frmBandSelect");
  windowing.ShowForm(program->main);
  windowing.ShowForm(program->bandSelect);
  As<QRadioButton>("Option1(3)", "frmBandSelect")->click();
  // Yield lets the click's queued action run, so exactly one handled entry is expected, and it
  // names the indexed control.
  Yield();
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].control, "Option1(3)");
  EXPECT_TRUE(program->bandSelect.Option1[3].value);
}

}  // namespace
}  // namespace qd::test
