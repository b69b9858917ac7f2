// A clock for tests: time moves only when the program sleeps or waits, so a
// 20-second time-out runs in microseconds. It can start just before midnight.
// Fake ports register as input sources, so a sleep that watches for input
// stops at each of their arrivals.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <optional>

#include "platform/clock.h"

namespace qd::test {

class VirtualClock : public Clock {
 public:
  // Earliest absolute time a source has input for the program, if any.
  using InputSource = std::function<std::optional<double>()>;
  using SourceHandle = std::list<InputSource>::iterator;

  explicit VirtualClock(double startTimeOfDay = 12 * 3600.0) : now_(startTimeOfDay) {}

  double TimeOfDay() override { return std::fmod(now_, kSecondsPerDay); }
  void Sleep(double seconds) override { Advance(seconds); }
  // Every arrival wakes it: the link reads the same bytes either way.
  bool SleepUntil(double seconds, const std::function<bool()>& onInput, bool = true) override {
    const double deadline = now_ + std::max(0.0, seconds);
    while (true) {
      if (onInput && onInput()) return true;
      if (now_ >= deadline) return false;
      std::optional<double> next = NextInput();
      // Something due now that brought nothing still moves time on.
      AdvanceTo(next && *next < deadline ? std::max(*next, now_ + kStep) : deadline);
    }
  }

  // Absolute seconds since midnight of the first day (does not wrap).
  double Now() const { return now_; }
  void Advance(double seconds) {
    if (seconds > 0) now_ += seconds;
  }
  void AdvanceTo(double absolute) {
    if (absolute > now_) now_ = absolute;
  }

  SourceHandle AddInputSource(InputSource source) {
    return sources_.insert(sources_.end(), std::move(source));
  }
  void RemoveInputSource(SourceHandle handle) { sources_.erase(handle); }

 private:
  static constexpr double kStep = 1e-6;

  std::optional<double> NextInput() const {
    std::optional<double> next;
    for (const InputSource& source : sources_)
      if (std::optional<double> t = source(); t && (!next || *t < *next)) next = t;
    return next;
  }

  double now_;
  std::list<InputSource> sources_;
};

}  // namespace qd::test
