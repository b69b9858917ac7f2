// The band map's drawing cost at its largest: a band of 2,000 steps with 100
// sweeps of history. Prints the time to draw one step of the sweep under way
// and one waterfall row (a finished sweep), each as the mean, the 99th
// percentile and the worst of many, the time to draw the whole map afresh (a band chosen again, a
// resize), and the memory the history and the images hold. Goal: under 5 ms each.
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gui/band_map_painter.h"
#include "state/band_map.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 2000;
constexpr int kSweeps = 100;
constexpr std::int32_t kLow = 1400000;  // 14.000 MHz, 100 Hz steps
constexpr std::int32_t kStep = 10;
const QSize kTrace(1200, 220);
const QSize kWaterfall(1200, kSweeps* qd::gui::BandMapPainter::kRowHeight);

// A made-up band: a floor with noise, a few signals, one reading in fifty missing.
std::optional<int> Level(int step, int sweep) {
  if ((step * 7 + sweep) % 50 == 0) return std::nullopt;
  const int noise = (step * 13 + sweep * 7) % 3;
  const int signal = step % 250 < 6 ? 15 - 2 * (step % 250) : 0;
  return std::max(3 + noise, signal);
}

void Sweep(qd::BandMap& map, int sweep) {
  for (int i = 0; i < kSteps; ++i)
    map.AddReading(kLow + i * kStep, Level(i, sweep), sweep * 3600 + i);
}

struct Figures {
  double meanMs = 0;
  double p99Ms = 0;  // a busy machine's odd descheduling shows in the worst, not here
  double worstMs = 0;
};

template <typename Work>
Figures Measure(int runs, Work work) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work(i);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  Figures f;
  for (double m : ms) f.meanMs += m / runs;
  std::sort(ms.begin(), ms.end());
  f.p99Ms = ms[static_cast<std::size_t>(0.99 * (ms.size() - 1))];
  f.worstMs = ms.back();
  return f;
}

void Print(const char* what, const Figures& f) {
  std::printf("%-28s mean %7.4f ms   99%% %7.4f ms   worst %7.4f ms   %s\n", what, f.meanMs,
              f.p99Ms, f.worstMs, f.p99Ms < 5.0 ? "under 5 ms" : "OVER 5 ms");
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const qd::BandLimits limits{kLow, kLow + (kSteps - 1) * kStep};
  qd::BandMap map(limits, kSweeps);
  for (int s = 0; s < kSweeps; ++s) {
    Sweep(map, s);
    map.FinishSweep();
  }
  qd::gui::BandMapPainter painter;
  painter.Resize(kTrace, kWaterfall);

  const Figures whole = Measure(5, [&](int) {
    painter.Resize(kTrace + QSize(1, 0), kWaterfall + QSize(1, 0));  // a resize: all afresh
    painter.Resize(kTrace, kWaterfall);
    painter.Update(map);
  });
  // The next sweep step by step, as the scan reads it.
  const Figures step = Measure(kSteps, [&](int i) {
    map.AddReading(kLow + i * kStep, Level(i, kSweeps), 0);
    painter.Update(map);
  });
  map.FinishSweep();
  painter.Update(map);
  const qd::MapSweep& newest = map.History().front();
  const Figures row = Measure(200, [&](int) { painter.AddWaterfallRow(newest); });

  std::printf("band map: %d steps x %d sweeps of history, images %dx%d and %dx%d\n", kSteps,
              kSweeps, kTrace.width(), kTrace.height(), kWaterfall.width(), kWaterfall.height());
  Print("draw one step", step);
  Print("draw one waterfall row", row);
  Print("draw the whole map afresh", whole);
  const double historyMb = map.HistoryBytes() / (1024.0 * 1024.0);
  const double imagesMb =
      (painter.Trace().sizeInBytes() + painter.Waterfall().sizeInBytes()) / (1024.0 * 1024.0);
  std::printf("memory: history %.2f MB (%zu bytes a step), images %.2f MB\n", historyMb,
              sizeof(qd::MapSample), imagesMb);
  return 0;
}
