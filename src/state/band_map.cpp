/*
 * Records the levels a band scan reads and the signals standing out of them. AddReading appends to
 * the sweep under way, and FinishSweep moves that sweep to the front of a bounded history and runs
 * TrackSignals on it. TrackSignals takes peaks above the sweep's median level, matches them to
 * known signals within a span, and drops signals that no kept sweep showed. The noise floor and
 * FrequencyAt read the newest finished sweep, or the sweep under way before any has finished.
 * BandMaps keeps one map per set of limits and evicts the least recently chosen.
 */
#include "state/band_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace qd {

namespace {

// A peak this close to a known signal is that signal again (its strongest
// step wanders a step or so with the noise).
constexpr std::int32_t kMinMatchSpan = 50;  // 500 Hz

// Smallest nonzero gap between neighbouring readings, e.g. 700000, 700050, 700100 give 50; it is 0
// with fewer than two samples.
std::int32_t StepOf(const MapSweep& sweep) {
  std::int32_t step = 0;
  for (std::size_t i = 1; i < sweep.samples.size(); ++i) {
    const std::int32_t d = std::abs(sweep.samples[i].freq - sweep.samples[i - 1].freq);
    if (d > 0 && (step == 0 || d < step)) step = d;
  }
  return step;
}

}  // namespace

BandMap::BandMap(BandLimits limits, std::size_t history)
    : limits_(limits), historyLimit_(std::max<std::size_t>(history, 1)) {}

void BandMap::AddReading(std::int32_t freq, std::optional<int> level, std::int64_t time) {
  MapSample s;
  s.freq = freq;
  // Out-of-range levels are clamped, e.g. 25 becomes 21, so only a missing reading is stored as
  // kMissingLevel.
  s.level = level ? static_cast<std::int16_t>(std::clamp(*level, 0, kTopLevel)) : kMissingLevel;
  s.time = time;
  current_.samples.push_back(s);
  ++revision_;
}

const MapSweep* BandMap::FinishSweep() {
  if (current_.samples.empty()) return nullptr;
  current_.samples.shrink_to_fit();
  history_.push_front(std::move(current_));
  current_ = MapSweep{};
  if (history_.size() > historyLimit_) history_.pop_back();
  ++sweepsFinished_;
  ++revision_;
  // The counter is raised first, so signals matched or added here carry this sweep's number.
  TrackSignals(history_.front());
  return &history_.front();
}

// The partial sweep is set aside and put back afterwards, so readings keep adding to it; an empty
// restored sweep is not kept.
void BandMap::RestoreSweep(MapSweep sweep) {
  MapSweep underWay = std::move(current_);
  current_ = std::move(sweep);
  FinishSweep();
  current_ = std::move(underWay);
}

void BandMap::DiscardCurrent() {
  if (current_.samples.empty()) return;
  current_ = MapSweep{};
  ++revision_;
}

std::optional<double> MedianLevel(const MapSweep& sweep) {
  std::vector<std::int16_t> levels;
  levels.reserve(sweep.samples.size());
  for (const MapSample& s : sweep.samples)
    if (s.level != kMissingLevel) levels.push_back(s.level);
  if (levels.empty()) return std::nullopt;
  const std::size_t mid = levels.size() / 2;
  std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(mid), levels.end());
  const double upper = levels[mid];
  if (levels.size() % 2 == 1) return upper;
  // nth_element leaves only values no greater than the middle before it, so their maximum is the
  // lower middle, e.g. 2,4,6,8 give (4+6)/2 = 5.
  const double lower =
      *std::max_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(mid));
  return (lower + upper) / 2;
}

std::optional<double> BandMap::NoiseFloor() const {
  if (!history_.empty()) return MedianLevel(history_.front());
  return MedianLevel(current_);
}

std::vector<MapSample> PeaksAbove(const MapSweep& sweep, double floor) {
  std::vector<MapSample> peaks;
  std::optional<MapSample> run;  // the strongest step of the run under way
  for (const MapSample& s : sweep.samples) {
    // With a floor of 5, a level of 8 or more counts as above.
    const bool above = s.level != kMissingLevel && s.level >= floor + kSignalMargin;
    if (!above) {
      if (run) peaks.push_back(*run);
      run.reset();
      continue;
    }
    // On equal levels the first step of the run is kept.
    if (!run || s.level > run->level) run = s;
  }
  if (run) peaks.push_back(*run);
  return peaks;
}

void BandMap::TrackSignals(const MapSweep& sweep) {
  const std::optional<double> floor = MedianLevel(sweep);
  if (floor) {
    // The span is twice the step but at least 50 units, e.g. a step of 100 gives 200.
    const std::int32_t span = std::max(2 * StepOf(sweep), kMinMatchSpan);
    for (const MapSample& peak : PeaksAbove(sweep, *floor)) {
      auto known = std::find_if(signals_.begin(), signals_.end(), [&](const MapSignal& s) {
        // A signal already matched in this sweep is skipped, so a second nearby peak becomes a new
        // signal.
        return std::abs(s.freq - peak.freq) <= span && s.lastSweep != sweepsFinished_;
      });
      if (known == signals_.end()) {
        signals_.push_back({peak.freq, peak.level, peak.time, peak.time, sweepsFinished_});
        continue;
      }
      known->freq = peak.freq;
      known->level = peak.level;
      known->lastSeen = peak.time;
      known->lastSweep = sweepsFinished_;
    }
  }
  // A signal no sweep of the history shows is gone.
  std::erase_if(signals_, [this](const MapSignal& s) {
    // With a bound of 100, a signal last shown in sweep 5 goes when sweep 105 finishes; this runs
    // even when the sweep had no levels.
    return s.lastSweep + historyLimit_ <= sweepsFinished_;
  });
  // Frequency order lets NextSignal and PreviousSignal return the first match they scan.
  std::sort(signals_.begin(), signals_.end(),
            [](const MapSignal& a, const MapSignal& b) { return a.freq < b.freq; });
}

std::optional<MapSignal> BandMap::NextSignal(std::int32_t freq) const {
  for (const MapSignal& s : signals_)
    if (s.freq > freq) return s;
  return std::nullopt;
}

std::optional<MapSignal> BandMap::PreviousSignal(std::int32_t freq) const {
  for (auto it = signals_.rbegin(); it != signals_.rend(); ++it)
    if (it->freq < freq) return *it;
  return std::nullopt;
}

std::int32_t BandMap::FrequencyAt(double fraction) const {
  fraction = std::clamp(fraction, 0.0, 1.0);
  // E.g. limits 700000..730000 at 0.5 give 715000.
  const std::int32_t wanted =
      limits_.low + static_cast<std::int32_t>(std::lround(fraction * (limits_.high - limits_.low)));
  // A whole sweep's steps, the newest; a far end the scan has not reached yet
  // stays where it was clicked.
  const MapSweep& data = history_.empty() ? current_ : history_.front();
  if (data.samples.empty()) return wanted;
  const MapSample& nearest = *std::min_element(
      data.samples.begin(), data.samples.end(), [wanted](const auto& a, const auto& b) {
        return std::abs(a.freq - wanted) < std::abs(b.freq - wanted);
      });
  const std::int32_t step = StepOf(data);
  // A step is snapped to only when it lies within one step of the wanted frequency.
  return step > 0 && std::abs(nearest.freq - wanted) <= step ? nearest.freq : wanted;
}

std::size_t BandMap::HistoryBytes() const {
  std::size_t bytes = current_.samples.capacity() * sizeof(MapSample);
  for (const MapSweep& s : history_)
    bytes += sizeof(MapSweep) + s.samples.capacity() * sizeof(MapSample);
  return bytes;
}

BandMap& BandMaps::Choose(const BandLimits& limits) {
  auto it = maps_.find(limits);
  if (it == maps_.end()) {
    // Eviction happens before the new map is added, so the new map is never the one removed.
    if (maps_.size() >= kMaxBands) {
      auto oldest = std::min_element(maps_.begin(), maps_.end(), [](const auto& a, const auto& b) {
        return a.second.usedAt < b.second.usedAt;
      });
      maps_.erase(oldest);
    }
    it = maps_.emplace(limits, Entry{BandMap(limits), 0}).first;
  }
  it->second.usedAt = ++uses_;
  chosen_ = limits;
  return it->second.map;
}

}  // namespace qd
