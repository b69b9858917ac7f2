// How long the main loop's yield may sleep when nothing is pending, so an
// idle panel wakes only when a pass has something to do by time; input (a
// click, a port's bytes, a signal) wakes it sooner.
#pragma once

#include "program/program.h"

namespace qd {

// Longest idle sleep, for what a pass watches by looking rather than by input.
constexpr double kLongestIdleSleepSeconds = 1.0;
// The external key's DSR line is read, not signalled: looked at this often.
constexpr double kExtPttLookSeconds = 0.1;

// Seconds until the next sync is due, the sync caption is blanked, a tune
// times out or the external key is looked at, at most kLongestIdleSleepSeconds.
double IdleSleepSeconds(Program& p);

}  // namespace qd
