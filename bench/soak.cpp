// A day of operation in virtual time: the soak session of tests/loop over 24
// hours (or the hours given as the first argument), with its seed from
// QD6250_SOAK_SEED or 1. Prints hours simulated, actions, and the largest
// queue and buffer sizes seen in each half; exits 1 on a broken invariant.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "../tests/loop/soak_session.h"

int main(int argc, char** argv) {
  const double hours = argc > 1 ? std::atof(argv[1]) : 24;
  const unsigned seed = qd::test::SoakSeed(1);
  const auto started = std::chrono::steady_clock::now();
  const qd::test::SoakFigures f = qd::test::RunSoak(hours, seed);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "seed %u: %.2f h simulated in %.1f s, %ld actions, %ld fault periods, %ld keyings, "
      "%ld/%ld CAT polls answered, %ld yields\n",
      f.seed, f.hours, seconds, f.actions, f.faultPeriods, f.keyings, f.catAnswers, f.catPolls,
      f.yields);
  std::printf("%-18s %12s %12s\n", "largest", "first half", "second half");
  for (const auto& [what, first] : f.largestFirstHalf)
    std::printf("%-18s %12zu %12zu\n", what.c_str(), first, f.largestSecondHalf.at(what));
  for (const std::string& v : f.violations)
    std::printf("seed %u (rerun with QD6250_SOAK_SEED=%u): %s\n", f.seed, f.seed, v.c_str());
  return f.violations.empty() ? 0 : 1;
}
