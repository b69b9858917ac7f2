// The soak: the whole panel against the simulated radio for hours of virtual
// time, with random operator actions on every control of the main window,
// dialogs opened and closed, scans, band lists and channels, the amplifier;
// the radio's faults switched on and off and its front panel turned; station
// software polling and setting on the CAT port. It records the largest size
// every queue and buffer reached, in the first and the second half, and
// every broken invariant. Shared by the CI test and bench/soak.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace qd::test {

struct SoakFigures {
  unsigned seed = 0;
  double hours = 0;
  long actions = 0;       // operator actions posted
  long faultPeriods = 0;  // radio faults switched on
  long keyings = 0;
  long catPolls = 0;
  long catAnswers = 0;
  long yields = 0;
  // Largest size seen, by what was measured, over the first and second half.
  std::map<std::string, std::size_t> largestFirstHalf;
  std::map<std::string, std::size_t> largestSecondHalf;
  std::vector<std::string> violations;
};

SoakFigures RunSoak(double hours, unsigned seed);

// The seed to run: $QD6250_SOAK_SEED when set, else `fallback`.
unsigned SoakSeed(unsigned fallback);

}  // namespace qd::test
