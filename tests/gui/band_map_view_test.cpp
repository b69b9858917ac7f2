// The Band Map window on screen: the painter's images (a step's bar, the
// waterfall's newest row on top, a missing reading grey and never the
// floor's colour), the window laid out with its map, a click on the map
// posting where it fell, the arrow keys posting next/previous, and a picture
// saved as PNG.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "gui/band_map_painter.h"
#include "gui/dialog_view.h"
#include "gui_fixture.h"

namespace qd::test {
namespace {

constexpr BandLimits k40m{700000, 730000};

// 301 steps of 1 kHz: floor 3, a signal of 18 at 7.100, the step at 7.200 lost.
MapSweep SweepOf40m(BandMap& map, std::int64_t t) {
  for (std::int32_t f = k40m.low; f <= k40m.high; f += 100)
    map.AddReading(f, f == 720000 ? std::nullopt : std::optional<int>(f == 710000 ? 18 : 3), t);
  return *map.FinishSweep();
}

TEST(BandMapPainter, StepsAreBarsAndTheNewestSweepIsTheWaterfallsTopRow) {
  EnsureApplication();
  BandMap map(k40m);
  gui::BandMapPainter painter;
  painter.Resize(QSize(602, 100), QSize(602, 30));  // two pixels a step
  SweepOf40m(map, 0);
  painter.Update(map);
  const int signalX = painter.X(710000);
  const int lostX = painter.X(720000);
  const int floorX = painter.X(705000);
  const QImage& fall = painter.Waterfall();
  EXPECT_EQ(fall.pixel(signalX, 0), gui::BandMapPainter::LevelColour(18));
  EXPECT_EQ(fall.pixel(floorX, 0), gui::BandMapPainter::LevelColour(3));
  EXPECT_NE(fall.pixel(lostX, 0), gui::BandMapPainter::LevelColour(3));
  EXPECT_NE(fall.pixel(lostX, 0), gui::BandMapPainter::LevelColour(0));
  EXPECT_EQ(fall.pixel(lostX, 0), gui::BandMapPainter::LevelColour(kMissingLevel));

  // A second sweep without the signal: on top, the first one row lower.
  for (std::int32_t f = k40m.low; f <= k40m.high; f += 100) map.AddReading(f, 3, 1);
  map.FinishSweep();
  painter.Update(map);
  EXPECT_EQ(fall.pixel(signalX, 0), gui::BandMapPainter::LevelColour(3));
  EXPECT_EQ(fall.pixel(signalX, gui::BandMapPainter::kRowHeight),
            gui::BandMapPainter::LevelColour(18));

  // The sweep under way: a strong step is a tall bar in its level's colour.
  map.AddReading(700000, 21, 2);
  painter.Update(map);
  const QImage& trace = painter.Trace();
  EXPECT_EQ(trace.pixel(painter.X(700000), 5), gui::BandMapPainter::LevelColour(21));
  EXPECT_NE(trace.pixel(painter.X(701000), 5), gui::BandMapPainter::LevelColour(21));
}

TEST_F(GuiTest, TheBandMapWindowShowsTheMapAndPostsClicksAndKeys) {
  Record("picMap", "MouseDown", "frmBandMap");
  Record("cmdNextSignal", "Click", "frmBandMap");
  Record("cmdPrevSignal", "Click", "frmBandMap");
  windowing.ShowForm(program->main);
  frmBandMap& f = program->bandMap;
  BandMap& map = f.maps.Choose(k40m);
  SweepOf40m(map, 1'800'000'000);
  f.radioFreq = 707400;
  f.listEntries = {703000, 707400};
  f.lstSignals.items = {"7.10000 MHz   level 18   first 08:00:00   last 08:00:00"};
  f.loaded = true;
  windowing.ShowForm(f);
  windowing.Repaint();
  auto* view = qobject_cast<gui::DialogView*>(windowing.View("frmBandMap"));
  ASSERT_NE(view, nullptr);
  auto* canvas = view->findChild<QWidget*>("picMap");
  ASSERT_NE(canvas, nullptr);
  EXPECT_GE(canvas->width(), 480);
  EXPECT_EQ(As<QListWidget>("lstSignals", "frmBandMap")->count(), 1);

  const QPointF at(canvas->width() / 4.0, 20);
  QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &press);
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(canvas, &e);
  }
  Yield();
  ASSERT_EQ(handled.size(), 3u);
  EXPECT_NEAR(handled[0].value, kMapClickScale / 4, kMapClickScale / 100);
  EXPECT_EQ(handled[1].control, "cmdNextSignal");
  EXPECT_EQ(handled[2].control, "cmdPrevSignal");

  const std::string picture = ScreenshotFolder() + "/frmBandMap.png";
  ASSERT_TRUE(windowing.SavePicture(f, picture));
  QImage saved(QString::fromStdString(picture));
  EXPECT_EQ(saved.size(), canvas->size() * canvas->devicePixelRatio());
  EXPECT_TRUE(
      view->grab().save(QString::fromStdString(ScreenshotFolder() + "/frmBandMapWindow.png")));
}

}  // namespace
}  // namespace qd::test
