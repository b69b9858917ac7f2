// Paints a band map into two QImages, by pixel rows: the level of each
// step of the sweep under way as a bar (over the last sweep, faint), and the
// waterfall of finished sweeps, one row a sweep coloured by level, the newest
// on top. Both are drawn as the map grows: a step paints its own columns, a
// finished sweep moves the waterfall down one row and paints the new top row.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <utility>

#include "state/band_map.h"

namespace qd::gui {

class BandMapPainter {
 public:
  // Rows of the waterfall in pixels.
  static constexpr int kRowHeight = 5;

  // Sizes of the two images; a change redraws both.
  void Resize(QSize trace, QSize waterfall);
  // Brings both images up to the map: new steps, finished sweeps. Another
  // map (a band chosen again) is drawn whole.
  void Update(const BandMap& map);

  // Step `index` of the sweep on the level image.
  void DrawStep(const MapSweep& sweep, std::size_t index);
  // The waterfall one row down, the sweep as its top row.
  void AddWaterfallRow(const MapSweep& sweep);

  const QImage& Trace() const { return trace_; }
  const QImage& Waterfall() const { return waterfall_; }
  // The x of a frequency across the images, and the colour of a level.
  int X(std::int32_t freq) const;
  static QRgb LevelColour(int level);

 private:
  void RedrawTrace(const BandMap& map);
  void RedrawWaterfall(const BandMap& map);
  // The columns a sample covers on an image `width` wide.
  std::pair<int, int> Columns(const MapSweep& sweep, std::size_t index, int width) const;
  void PaintBar(const MapSweep& sweep, std::size_t index, bool faint);
  void FillTrace(int x0, int x1, int y0, int y1, QRgb colour);
  // The sweep as the waterfall's row starting at pixel row `top`.
  void PaintRow(const MapSweep& sweep, int top);

  BandLimits limits_;
  const BandMap* map_ = nullptr;
  std::uint64_t sweepsDrawn_ = 0;
  std::size_t stepsDrawn_ = 0;
  QImage trace_;
  QImage waterfall_;
};

}  // namespace qd::gui
