// The band map: the receive level the band scan read at each step, the sweep
// under way and a bounded history of earlier sweeps of the same limits, the
// noise floor and the signals standing above it. Plain data and arithmetic;
// the scan feeds it, the Band Map window's view only draws it.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace qd {

// A step whose reading was missing or malformed: drawn as a gap, never as 0.
constexpr std::int16_t kMissingLevel = -1;
// The meter's scale on the panel's bar.
constexpr int kTopLevel = 21;
// Sweeps kept per band.
constexpr std::size_t kMapHistory = 100;
// A signal stands this many meter units above the noise floor.
constexpr int kSignalMargin = 3;

// Frequencies are in 10 Hz units, as the scan holds them; times in seconds
// since 1970 (UTC).
struct MapSample {
  std::int32_t freq = 0;
  std::int16_t level = kMissingLevel;
  std::int64_t time = 0;
};

struct MapSweep {
  std::vector<MapSample> samples;  // in the order the scan read them
};

struct MapSignal {
  std::int32_t freq = 0;  // the strongest step of the signal
  int level = 0;
  std::int64_t firstSeen = 0;
  std::int64_t lastSeen = 0;
  std::uint64_t lastSweep = 0;  // the number of the last sweep that showed it
};

struct BandLimits {
  std::int32_t low = 0;
  std::int32_t high = 0;
  auto operator<=>(const BandLimits&) const = default;
};

class BandMap {
 public:
  explicit BandMap(BandLimits limits = {}, std::size_t history = kMapHistory);

  const BandLimits& Limits() const { return limits_; }
  // A level the scan read (nullopt: missing or malformed) at `freq`.
  void AddReading(std::int32_t freq, std::optional<int> level, std::int64_t time);
  // Ends the sweep under way (nothing happens for an empty one): it becomes the
  // newest of the history, the oldest beyond the bound goes, and the floor and
  // signals are taken from it. Returns the finished sweep.
  const MapSweep* FinishSweep();
  // Takes a sweep read back from earlier as the newest finished one.
  void RestoreSweep(MapSweep sweep);
  // Drops the sweep under way (a scan stopped inside it).
  void DiscardCurrent();

  const MapSweep& Current() const { return current_; }
  const std::deque<MapSweep>& History() const { return history_; }  // newest first
  std::uint64_t SweepsFinished() const { return sweepsFinished_; }

  // The median of the present levels of the newest finished sweep (of the
  // sweep under way before one finished); nullopt without any reading.
  std::optional<double> NoiseFloor() const;
  // Signals seen in the sweeps the history holds, by frequency.
  const std::vector<MapSignal>& Signals() const { return signals_; }
  // The first signal above / the last below `freq`.
  std::optional<MapSignal> NextSignal(std::int32_t freq) const;
  std::optional<MapSignal> PreviousSignal(std::int32_t freq) const;

  // The frequency at a fraction 0..1 across the limits, on the nearest step
  // the newest data read (on the 10 Hz grid without data).
  std::int32_t FrequencyAt(double fraction) const;

  // Changes with every reading and finished sweep, so a view redraws only
  // when something is new.
  std::uint64_t Revision() const { return revision_; }
  // Bytes the sweeps hold.
  std::size_t HistoryBytes() const;

 private:
  void TrackSignals(const MapSweep& sweep);

  BandLimits limits_;
  std::size_t historyLimit_;
  MapSweep current_;
  std::deque<MapSweep> history_;
  std::vector<MapSignal> signals_;
  std::uint64_t sweepsFinished_ = 0;
  std::uint64_t revision_ = 0;
};

// The steps of a sweep above floor + margin, one per run of neighbouring
// steps (its strongest); a missing step ends a run.
std::vector<MapSample> PeaksAbove(const MapSweep& sweep, double floor);

// The median of a sweep's present levels.
std::optional<double> MedianLevel(const MapSweep& sweep);

// The map of each band scanned (by its limits), kept while the program runs,
// so a band scanned again shows its last map at once. At most kMaxBands.
class BandMaps {
 public:
  static constexpr std::size_t kMaxBands = 16;
  // The map of these limits, made when new; the least recently chosen other
  // map goes beyond the bound.
  BandMap& Choose(const BandLimits& limits);
  BandMap* Chosen() { return chosen_ ? &maps_.at(*chosen_).map : nullptr; }
  const BandMap* Chosen() const { return chosen_ ? &maps_.at(*chosen_).map : nullptr; }

 private:
  struct Entry {
    BandMap map;
    std::uint64_t usedAt = 0;
  };
  std::map<BandLimits, Entry> maps_;
  std::optional<BandLimits> chosen_;
  std::uint64_t uses_ = 0;
};

}  // namespace qd
