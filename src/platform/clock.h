// The clock seam: time of day for the panel's own arithmetic (with its midnight
// corrections) and sleeping for a duration. Every wait of the program goes through
// it, so tests run long time-outs in virtual time.
#pragma once

#include <functional>

namespace qd {

constexpr double kSecondsPerDay = 86400.0;

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since local midnight, fractional; wraps at 86400.
  virtual double TimeOfDay() = 0;
  // Sleeps for a duration (never a time-of-day deadline). Implementations keep
  // the attached serial ports' output flowing while they sleep.
  virtual void Sleep(double seconds) = 0;
  // Sleeps for a duration like Sleep, but calls `onInput` whenever input may
  // have arrived on an attached port (and once at the start); the sleep ends
  // early when it returns true. Returns whether it ended that way. Unless
  // `awaitsAnyInput`, input on a port attached as read in passing need not
  // wake it: that input is taken at the next wake instead.
  virtual bool SleepUntil(double seconds, const std::function<bool()>& onInput,
                          bool awaitsAnyInput = true) = 0;
};

}  // namespace qd
