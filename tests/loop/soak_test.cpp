// The soak in CI: the same session as bench/soak, over a virtual day (a few
// seconds). A failure names its seed; QD6250_SOAK_SEED=<seed> reruns it and
// QD6250_SOAK_WIRE=<from>:<to> prints its wire and actions.
#include <gtest/gtest.h>

#include <cstdio>

#include "soak_session.h"

namespace qd::test {
namespace {

constexpr double kHours = 24;
constexpr unsigned kSeed = 17;

TEST(Soak, ADayOfOperationKeepsQueuesBoundedAndKeyingSafe) {
  const SoakFigures f = RunSoak(kHours, SoakSeed(kSeed));
  std::printf("seed %u: %.2f h, %ld actions, %ld fault periods, %ld keyings, %ld/%ld CAT polls\n",
              f.seed, f.hours, f.actions, f.faultPeriods, f.keyings, f.catAnswers, f.catPolls);
  for (const auto& [what, first] : f.largestFirstHalf)
    std::printf("  %-18s largest %zu, then %zu\n", what.c_str(), first,
                f.largestSecondHalf.at(what));
  EXPECT_GE(f.hours, kHours - 0.01);
  EXPECT_GT(f.actions, 10000);
  for (const std::string& v : f.violations)
    ADD_FAILURE() << "seed " << f.seed << " (rerun with QD6250_SOAK_SEED=" << f.seed << "): " << v;
}

}  // namespace
}  // namespace qd::test
