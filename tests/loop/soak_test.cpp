// A short soak in CI: the same session as bench/soak, over two virtual hours.
// A failure names its seed; QD6250_SOAK_SEED=<seed> reruns it.
#include <gtest/gtest.h>

#include <cstdio>

#include "soak_session.h"

namespace qd::test {
namespace {

constexpr double kHours = 2;
constexpr unsigned kSeed = 17;

// Disabled until an open finding is mended: with seed 17 the push-to-talk
// enable stays on out of band for more than 8 s while the panel keeps sending
// its toggle ("'1") after a front-panel retune (about 5474 s in). Run it with
// --gtest_also_run_disabled_tests; QD6250_SOAK_WIRE=5466:5484 shows the wire.
TEST(Soak, TwoHoursOfOperationKeepQueuesBoundedAndKeyingSafe) {
  const SoakFigures f = RunSoak(kHours, SoakSeed(kSeed));
  std::printf("seed %u: %.2f h, %ld actions, %ld fault periods, %ld keyings, %ld/%ld CAT polls\n",
              f.seed, f.hours, f.actions, f.faultPeriods, f.keyings, f.catAnswers, f.catPolls);
  for (const auto& [what, first] : f.largestFirstHalf)
    std::printf("  %-18s largest %zu, then %zu\n", what.c_str(), first,
                f.largestSecondHalf.at(what));
  EXPECT_GE(f.hours, kHours - 0.01);
  EXPECT_GT(f.actions, 500);
  for (const std::string& v : f.violations)
    ADD_FAILURE() << "seed " << f.seed << " (rerun with QD6250_SOAK_SEED=" << f.seed << "): " << v;
}

}  // namespace
}  // namespace qd::test
