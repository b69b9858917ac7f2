/*
 * Keeps two RGB32 images, the level trace and the waterfall, in step with a BandMap while
 * redrawing as little as possible. Update compares the map's identity, its limits, its count of
 * finished sweeps and the steps already drawn. From that it picks one of three paths: a full
 * redraw, waterfall rows pushed in then the trace redrawn, or only the new steps painted. Columns
 * turns each sample into pixel columns through X, and both images use it, so bars and waterfall
 * cells line up. Resize must come first, since an empty image makes every paint a no-op.
 */
#include "gui/band_map_painter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace qd::gui {

namespace {

const QRgb kBackground = qRgb(14, 18, 32);
const QRgb kFaintBar = qRgb(52, 60, 88);
const QRgb kMissing = qRgb(96, 96, 96);
constexpr int kMissingMarkHeight = 4;

// Dark blue at the floor through cyan and yellow to red at the top.
std::array<QRgb, kTopLevel + 1> MakePalette() {
  struct Stop {
    double at;
    int r, g, b;
  };
  constexpr Stop stops[] = {{0.0, 10, 20, 70},
                            {0.2, 20, 60, 160},
                            {0.45, 0, 190, 210},
                            {0.7, 240, 230, 40},
                            {1.0, 240, 30, 20}};
  std::array<QRgb, kTopLevel + 1> palette{};
  for (int level = 0; level <= kTopLevel; ++level) {
    const double x = static_cast<double>(level) / kTopLevel;
    std::size_t i = 0;
    while (i + 2 < std::size(stops) && x > stops[i + 1].at) ++i;
    const Stop& a = stops[i];
    const Stop& b = stops[i + 1];
    const double t = std::clamp((x - a.at) / (b.at - a.at), 0.0, 1.0);
    palette[static_cast<std::size_t>(level)] =
        qRgb(static_cast<int>(a.r + t * (b.r - a.r)), static_cast<int>(a.g + t * (b.g - a.g)),
             static_cast<int>(a.b + t * (b.b - a.b)));
  }
  return palette;
}

}  // namespace

QRgb BandMapPainter::LevelColour(int level) {
  // Built once, on the first call, and shared by every later call.
  static const std::array<QRgb, kTopLevel + 1> palette = MakePalette();
  // Checked before the clamp, so a missing sample is grey whatever its value.
  if (level == kMissingLevel) return kMissing;
  return palette[static_cast<std::size_t>(std::clamp(level, 0, kTopLevel))];
}

int BandMapPainter::X(std::int32_t freq) const {
  // The wider image sets the scale. The 64-bit product avoids overflow: with limits 700000..730000
  // and width 600, 715000 maps to 15000 * 600 / 30000 = 300. Frequencies outside the limits give x
  // below 0 or past the width.
  const int width = std::max(trace_.width(), waterfall_.width());
  const std::int64_t span = limits_.high - limits_.low;
  if (span <= 0 || width <= 0) return 0;
  return static_cast<int>((static_cast<std::int64_t>(freq - limits_.low) * width) / span);
}

std::pair<int, int> BandMapPainter::Columns(const MapSweep& sweep, std::size_t index,
                                            int width) const {
  const std::vector<MapSample>& s = sweep.samples;
  // The gap to the previous sample, or for the first sample the gap to the next; a lone sample has
  // step 0 and still gets one column.
  std::int32_t step = 0;
  if (index > 0)
    step = std::abs(s[index].freq - s[index - 1].freq);
  else if (s.size() > 1)
    step = std::abs(s[1].freq - s[0].freq);
  const std::int32_t f = s[index].freq;
  // Neighbouring steps tile the width; a step narrower than a pixel still gets one.
  int x0 = X(f - step / 2);
  int x1 = std::max(X(f + (step + 1) / 2), x0 + 1);
  // Clamped only after the +1, so a sample beyond either edge yields an empty range, which callers
  // skip or fill with nothing.
  x0 = std::clamp(x0, 0, width);
  x1 = std::clamp(x1, 0, width);
  return {x0, x1};
}

void BandMapPainter::Resize(QSize trace, QSize waterfall) {
  // Same sizes keep the drawn pixels; any change clears both images to the background.
  if (trace == trace_.size() && waterfall == waterfall_.size()) return;
  trace_ = QImage(trace, QImage::Format_RGB32);
  waterfall_ = QImage(waterfall, QImage::Format_RGB32);
  trace_.fill(kBackground);
  waterfall_.fill(kBackground);
  map_ = nullptr;  // the next update draws everything
}

void BandMapPainter::FillTrace(int x0, int x1, int y0, int y1, QRgb colour) {
  // Rows are clipped to the image; the columns must already lie within the width, as Columns
  // ensures.
  for (int y = std::max(y0, 0); y < std::min(y1, trace_.height()); ++y) {
    auto* line = reinterpret_cast<QRgb*>(trace_.scanLine(y));
    std::fill(line + x0, line + x1, colour);
  }
}

// Faint bars draw over whatever is there without clearing, as an underlay of the last sweep. A
// normal bar first clears its columns, so a repainted step leaves no taller old bar behind.
void BandMapPainter::PaintBar(const MapSweep& sweep, std::size_t index, bool faint) {
  const auto [x0, x1] = Columns(sweep, index, trace_.width());
  if (x1 <= x0) return;
  const int height = trace_.height();
  const int level = sweep.samples[index].level;
  if (!faint) FillTrace(x0, x1, 0, height, kBackground);
  if (level == kMissingLevel) {
    // A gap, not a zero: a grey mark under the baseline.
    if (!faint) FillTrace(x0, x1, height - kMissingMarkHeight, height, kMissing);
    return;
  }
  // Levels scale over the height minus the missing mark, with at least one pixel. Half of
  // kTopLevel on a 104-pixel trace gives a 50-pixel bar.
  const int bar = std::max(1, level * (height - kMissingMarkHeight) / kTopLevel);
  FillTrace(x0, x1, height - bar, height, faint ? kFaintBar : LevelColour(level));
}

void BandMapPainter::DrawStep(const MapSweep& sweep, std::size_t index) {
  PaintBar(sweep, index, false);
}

void BandMapPainter::PaintRow(const MapSweep& sweep, int top) {
  const int width = waterfall_.width();
  // The last band is cut short when fewer than kRowHeight pixel rows remain below `top`.
  const int rows = std::min(kRowHeight, waterfall_.height() - top);
  if (rows <= 0 || width <= 0) return;
  const qsizetype line = waterfall_.bytesPerLine();
  uchar* first = waterfall_.scanLine(top);
  auto* pixels = reinterpret_cast<QRgb*>(first);
  // The row is cleared first, so columns no sample covers stay background.
  std::fill(pixels, pixels + width, kBackground);
  for (std::size_t i = 0; i < sweep.samples.size(); ++i) {
    const auto [x0, x1] = Columns(sweep, i, width);
    std::fill(pixels + x0, pixels + x1, LevelColour(sweep.samples[i].level));
  }
  // The first pixel row is copied down the band, using bytesPerLine so any line padding is copied
  // as well.
  for (int r = 1; r < rows; ++r)
    std::memcpy(first + r * line, first, static_cast<std::size_t>(line));
}

void BandMapPainter::AddWaterfallRow(const MapSweep& sweep) {
  const int height = waterfall_.height();
  if (height <= 0 || waterfall_.width() <= 0) return;
  const int rows = std::min(kRowHeight, height);
  const qsizetype line = waterfall_.bytesPerLine();
  uchar* bits = waterfall_.bits();
  // memmove because source and destination overlap. The bottom rows fall off, and an image shorter
  // than kRowHeight moves nothing.
  std::memmove(bits + rows * line, bits, static_cast<std::size_t>((height - rows) * line));
  PaintRow(sweep, 0);
}

void BandMapPainter::RedrawTrace(const BandMap& map) {
  trace_.fill(kBackground);
  if (!map.History().empty()) {
    // History's front is the newest finished sweep, drawn faint under the sweep under way.
    const MapSweep& last = map.History().front();
    for (std::size_t i = 0; i < last.samples.size(); ++i) PaintBar(last, i, true);
  }
  const MapSweep& current = map.Current();
  for (std::size_t i = 0; i < current.samples.size(); ++i) PaintBar(current, i, false);
}

void BandMapPainter::RedrawWaterfall(const BandMap& map) {
  waterfall_.fill(kBackground);
  for (std::size_t k = 0; k < map.History().size(); ++k) {
    const int top = static_cast<int>(k) * kRowHeight;
    if (top >= waterfall_.height()) break;
    PaintRow(map.History()[k], top);
  }
}

void BandMapPainter::Update(const BandMap& map) {
  // A different map or changed limits invalidates every column, so both images are redrawn whole.
  if (&map != map_ || !(map.Limits() == limits_)) {
    map_ = &map;
    limits_ = map.Limits();
    RedrawWaterfall(map);
    RedrawTrace(map);
  } else if (map.SweepsFinished() != sweepsDrawn_) {
    const std::size_t added = static_cast<std::size_t>(
        std::min<std::uint64_t>(map.SweepsFinished() - sweepsDrawn_, map.History().size()));
    for (std::size_t k = added; k-- > 0;) AddWaterfallRow(map.History()[k]);
    RedrawTrace(map);
  } else if (map.Current().samples.size() < stepsDrawn_) {
    RedrawTrace(map);
  } else {
    // Only the steps added since the last update are painted.
    for (std::size_t i = stepsDrawn_; i < map.Current().samples.size(); ++i)
      DrawStep(map.Current(), i);
  }
  // Recorded after every path, so the next Update compares against what is now on the images.
  sweepsDrawn_ = map.SweepsFinished();
  stepsDrawn_ = map.Current().samples.size();
}

}  // namespace qd::gui
