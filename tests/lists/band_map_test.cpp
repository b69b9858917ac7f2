// The band map's arithmetic on made-up sweeps: the floor and the signals above
// it, readings that stay missing, the bounded history, signals followed from
// sweep to sweep, the map of each band, and BandMap.csv kept whole when its
// write fails.
#include "state/band_map.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "lists/band_map_csv.h"
#include "platform/errors.h"
#include "platform/text_file.h"
#include "support/file_faults.h"
#include "support/test_files.h"

namespace qd::test {
namespace {

constexpr BandLimits k40m{700000, 730000};
constexpr std::int32_t kStep = 100;  // 1 kHz
constexpr std::int64_t kT0 = 1'800'000'000;

// One sweep over 40 m at 1 kHz: the floor alternates 3 and 4; `levels` puts
// a level (or a missing reading, -1) at a step's frequency.
void Sweep(BandMap& map, std::int64_t t, const std::map<std::int32_t, int>& levels) {
  for (std::int32_t f = k40m.low; f <= k40m.high; f += kStep) {
    const auto it = levels.find(f);
    std::optional<int> level = 3 + (f / kStep) % 2;
    if (it != levels.end()) level = it->second < 0 ? std::nullopt : std::optional<int>(it->second);
    map.AddReading(f, level, t + (f - k40m.low) / kStep);
  }
  map.FinishSweep();
}

const std::map<std::int32_t, int> kThreeSignals{
    {703000, 12},                               // CW, one step wide
    {707300, 5},  {707400, 15}, {707500, 6},    // a digital signal with shoulders
    {718400, 9},  {718500, 18}, {718600, 10}};  // a voice signal

TEST(BandMap, ASweepWithKnownLevelsGivesItsFloorAndTheSignalsAboveIt) {
  BandMap map(k40m);
  Sweep(map, kT0, kThreeSignals);
  ASSERT_EQ(map.History().size(), 1u);
  EXPECT_EQ(map.History().front().samples.size(), 301u);
  EXPECT_TRUE(map.Current().samples.empty());
  ASSERT_TRUE(map.NoiseFloor());
  EXPECT_DOUBLE_EQ(*map.NoiseFloor(), 4.0);  // the middle of 147 threes, 147 fours and 7 above
  ASSERT_EQ(map.Signals().size(), 3u);
  const std::int32_t freqs[] = {703000, 707400, 718500};
  const int levels[] = {12, 15, 18};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(map.Signals()[i].freq, freqs[i]);
    EXPECT_EQ(map.Signals()[i].level, levels[i]);
    EXPECT_EQ(map.Signals()[i].firstSeen, kT0 + (freqs[i] - k40m.low) / kStep);
  }
  EXPECT_EQ(map.NextSignal(707400)->freq, 718500);
  EXPECT_EQ(map.PreviousSignal(707400)->freq, 703000);
  EXPECT_FALSE(map.NextSignal(718500));
  EXPECT_FALSE(map.PreviousSignal(703000));
  EXPECT_EQ(map.NextSignal(k40m.low - 1)->freq, 703000);
}

TEST(BandMap, MissingReadingsStayMissingAndNeitherRaiseNorLowerTheMap) {
  BandMap map(k40m);
  std::map<std::int32_t, int> levels = kThreeSignals;
  levels[707400] = -1;  // the digital signal's peak reading was lost
  for (std::int32_t f = 710000; f < 715000; f += kStep) levels[f] = -1;
  Sweep(map, kT0, levels);
  const MapSweep& sweep = map.History().front();
  int missing = 0;
  for (const MapSample& s : sweep.samples)
    if (s.level == kMissingLevel) ++missing;
  EXPECT_EQ(missing, 51);
  // The floor counts present readings only: a missing one is no zero.
  EXPECT_DOUBLE_EQ(*map.NoiseFloor(), 4.0);
  // A missing step is no signal; its shoulders alone stay under the margin.
  ASSERT_EQ(map.Signals().size(), 2u);
  EXPECT_EQ(map.Signals()[0].freq, 703000);
  EXPECT_EQ(map.Signals()[1].freq, 718500);
  const std::vector<std::string> lines = SweepCsvLines(sweep);
  EXPECT_EQ(lines[74], UtcIsoTime(kT0 + 74) + ",7074000,");
  EXPECT_EQ(lines[30], UtcIsoTime(kT0 + 30) + ",7030000,12");

  BandMap silent(k40m);
  for (std::int32_t f = k40m.low; f <= k40m.high; f += kStep)
    silent.AddReading(f, std::nullopt, kT0);
  EXPECT_FALSE(silent.NoiseFloor());
  silent.FinishSweep();
  EXPECT_FALSE(silent.NoiseFloor());
  EXPECT_TRUE(silent.Signals().empty());
}

TEST(BandMap, TheHistoryIsBoundedNewestFirstAndSignalsLeaveWithTheirSweeps) {
  BandMap map(k40m, 5);
  Sweep(map, kT0, kThreeSignals);  // the only sweep with signals
  for (int i = 1; i < 8; ++i) Sweep(map, kT0 + 1000 * i, {});
  EXPECT_EQ(map.History().size(), 5u);
  EXPECT_EQ(map.SweepsFinished(), 8u);
  EXPECT_EQ(map.History().front().samples.front().time, kT0 + 7000);
  EXPECT_EQ(map.History().back().samples.front().time, kT0 + 3000);
  EXPECT_TRUE(map.Signals().empty());
  // What the history holds is about five sweeps' samples, no more.
  EXPECT_LT(map.HistoryBytes(), 6 * 301 * sizeof(MapSample) + 1024);
}

TEST(BandMap, ASignalSeenAgainKeepsItsFirstSightingAndFollowsItsPeak) {
  BandMap map(k40m);
  Sweep(map, kT0, kThreeSignals);
  std::map<std::int32_t, int> moved = kThreeSignals;
  moved[707400] = 6;
  moved[707500] = 16;  // the digital signal's peak is a step higher now
  moved.erase(703000);
  Sweep(map, kT0 + 1000, moved);
  ASSERT_EQ(map.Signals().size(), 3u);
  const MapSignal& digital = map.Signals()[1];
  EXPECT_EQ(digital.freq, 707500);
  EXPECT_EQ(digital.level, 16);
  EXPECT_EQ(digital.firstSeen, kT0 + 74);
  EXPECT_EQ(digital.lastSeen, kT0 + 1000 + 75);
  EXPECT_EQ(map.Signals()[0].lastSeen, kT0 + 30);  // not heard in the second sweep
}

TEST(BandMap, AClickFallsOnTheNearestStepRead) {
  BandMap map(k40m);
  EXPECT_EQ(map.FrequencyAt(0.5), 715000);  // nothing read yet: where it fell
  Sweep(map, kT0, {});
  EXPECT_EQ(map.FrequencyAt(0.0), 700000);
  EXPECT_EQ(map.FrequencyAt((707440.0 - k40m.low) / (k40m.high - k40m.low)), 707400);
  EXPECT_EQ(map.FrequencyAt(1.5), 730000);
}

TEST(BandMap, EachBandKeepsItsOwnMapAndTheOldestGoesBeyondTheBound) {
  BandMaps maps;
  Sweep(maps.Choose(k40m), kT0, kThreeSignals);
  maps.Choose({180000, 200000}).AddReading(180000, 5, kT0);
  EXPECT_EQ(maps.Choose(k40m).History().size(), 1u);
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(BandMaps::kMaxBands); ++i)
    maps.Choose({1000000 + i, 1100000});
  EXPECT_TRUE(maps.Choose(k40m).History().empty());  // it was the least recently chosen
}

TEST(BandMapCsv, EachSweepIsAppendedUnderOneHeader) {
  TempCwd cwd;
  BandMap map(k40m);
  Sweep(map, kT0, kThreeSignals);
  AppendSweepCsv(kBandMapCsvFile, map.History().front());
  Sweep(map, kT0 + 1000, {});
  AppendSweepCsv(kBandMapCsvFile, map.History().front());
  const std::string text = FileBytes(kBandMapCsvFile);
  EXPECT_EQ(text.find("time,frequency_hz,level\r\n"), 0u);
  EXPECT_EQ(text.find("time,", 1), std::string::npos);
  EXPECT_NE(text.find(UtcIsoTime(kT0 + 74) + ",7074000,15\r\n"), std::string::npos);
  EXPECT_EQ(UtcIsoTime(kT0), "2027-01-15T08:00:00Z");
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 1u + 2 * 301);
}

TEST(BandMapCsv, ABandsLastSweepsAreReadBackAmongOtherBandsAndNoise) {
  TempCwd cwd;
  BandMap map40(k40m);
  BandMap map160({180000, 200000});
  std::map<std::int32_t, int> lost = kThreeSignals;
  lost[707400] = -1;
  Sweep(map40, kT0, lost);
  AppendSweepCsv(kBandMapCsvFile, map40.History().front());
  for (std::int32_t f = 180000; f <= 200000; f += 1000) map160.AddReading(f, 5, kT0 + 500);
  AppendSweepCsv(kBandMapCsvFile, *map160.FinishSweep());
  Sweep(map40, kT0 + 1000, kThreeSignals);
  AppendSweepCsv(kBandMapCsvFile, map40.History().front());
  std::vector<std::string> lines = ReadLines(kBandMapCsvFile);
  lines.insert(lines.begin() + 150, "2027-01-15T08:02:30Z,seven,3");  // a line a hand spoiled

  // The first sweep is spoiled in its middle: only the whole second one is 40 m's.
  std::vector<MapSweep> back = SweepsFromCsv(lines, k40m, kMapHistory);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].samples.size(), 301u);
  EXPECT_EQ(back[0].samples[74].level, 15);
  EXPECT_EQ(back[0].samples[74].time, kT0 + 1000 + 74);

  lines.erase(lines.begin() + 150);
  back = SweepsFromCsv(lines, k40m, kMapHistory);
  ASSERT_EQ(back.size(), 2u);  // oldest first
  EXPECT_EQ(back[0].samples[74].level, kMissingLevel);
  EXPECT_EQ(back[1].samples[74].level, 15);
  EXPECT_EQ(SweepsFromCsv(lines, k40m, 1).size(), 1u);
  EXPECT_EQ(SweepsFromCsv(lines, {180000, 200000}, kMapHistory).size(), 1u);

  BandMap restored(k40m);
  for (MapSweep& sweep : back) restored.RestoreSweep(std::move(sweep));
  EXPECT_EQ(restored.History().size(), 2u);
  EXPECT_EQ(restored.Signals().size(), 3u);
  EXPECT_EQ(restored.Signals()[1].firstSeen, kT0 + 1000 + 74);  // lost in the first sweep
}

TEST(BandMapCsv, AFailedWriteLeavesTheFileAsItWas) {
  TempCwd cwd;
  BandMap map(k40m);
  Sweep(map, kT0, kThreeSignals);
  AppendSweepCsv(kBandMapCsvFile, map.History().front());
  const std::string before = FileBytes(kBandMapCsvFile);
  Sweep(map, kT0 + 1000, {});
  for (FileStep step : {FileStep::Create, FileStep::Write, FileStep::ShortWrite, FileStep::Flush,
                        FileStep::Close, FileStep::Rename}) {
    SCOPED_TRACE(StepName(step));
    {
      FileFault fault(step, ENOSPC);
      EXPECT_THROW(AppendSweepCsv(kBandMapCsvFile, map.History().front()), RuntimeError);
    }
    EXPECT_EQ(FileBytes(kBandMapCsvFile), before);
  }
}

}  // namespace
}  // namespace qd::test
