/*
 * Converts band-map sweeps to and from CSV lines of UTC time, frequency in hertz and an optional
 * level. AppendSweepCsv reads the whole existing file, drops trailing blank lines, adds the header
 * only when nothing is left, and writes everything back. SweepsFromCsv parses lines back into
 * samples and regroups them into complete sweeps for one band's limits, keeping only the newest
 * few.
 */
#include "lists/band_map_csv.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <optional>

#include "platform/text_file.h"

namespace qd {

std::string UtcIsoTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::vector<std::string> SweepCsvLines(const MapSweep& sweep) {
  std::vector<std::string> lines;
  lines.reserve(sweep.samples.size());
  for (const MapSample& s : sweep.samples) {
    // Frequencies are held in tens of hertz: a freq of 707400 is written as 7074000.
    std::string line = UtcIsoTime(s.time) + "," + std::to_string(std::int64_t{s.freq} * 10) + ",";
    // A missing level leaves the last field empty, so the line still ends in a comma.
    if (s.level != kMissingLevel) line += std::to_string(s.level);
    lines.push_back(std::move(line));
  }
  return lines;
}

void AppendSweepCsv(const std::string& path, const MapSweep& sweep) {
  // A file that is there but cannot be read is not replaced by this sweep alone.
  std::error_code ec;
  // exists with an error code returns false on a failure to look instead of throwing, so the file
  // is then treated as new.
  std::vector<std::string> lines =
      std::filesystem::exists(path, ec) ? ReadLines(path) : std::vector<std::string>{};
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) lines.push_back(kBandMapCsvHeader);
  const std::vector<std::string> added = SweepCsvLines(sweep);
  lines.insert(lines.end(), added.begin(), added.end());
  WriteLines(path, lines);
}

namespace {

// "2026-12-13T12:05:15Z,7074000,15" (or an empty level) as a sample.
std::optional<MapSample> ParseCsvLine(const std::string& line) {
  std::tm utc{};
  // The format also matches the comma after the Z, so rest points at the frequency field.
  const char* rest = strptime(line.c_str(), "%Y-%m-%dT%H:%M:%SZ,", &utc);
  if (!rest) return std::nullopt;
  char* end = nullptr;
  const long long hz = std::strtoll(rest, &end, 10);
  // Rejects hertz that are not a whole number of tens, negative values, and anything above
  // 400000000, which also keeps hz / 10 within int32.
  if (end == rest || *end != ',' || hz % 10 != 0 || hz < 0 || hz > 400'000'000) return std::nullopt;
  MapSample s;
  // timegm reads the broken-down time as UTC, matching how UtcIsoTime wrote it.
  s.time = timegm(&utc);
  s.freq = static_cast<std::int32_t>(hz / 10);
  const std::string level(end + 1);
  if (level.empty()) return s;
  // Only one or two digits are accepted, and the value is capped at kTopLevel.
  if (level.size() > 2 || !std::all_of(level.begin(), level.end(), ::isdigit)) return std::nullopt;
  s.level = static_cast<std::int16_t>(std::min(std::stoi(level), kTopLevel));
  return s;
}

// The scan wraps once a step would pass the upper limit: a whole sweep's last
// step is within one step of it.
bool ReachesTop(const MapSweep& run, const BandLimits& limits) {
  const std::vector<MapSample>& s = run.samples;
  // A single sample gives no step to measure, so the run counts only when that sample is the upper
  // limit itself.
  if (s.size() < 2) return s.back().freq == limits.high;
  // For example, steps of 1000 ending at 714000 with high 714500: 714000 + 1000 > 714500, so the
  // run reached the top.
  return s.back().freq + (s.back().freq - s[s.size() - 2].freq) > limits.high;
}

}  // namespace

std::vector<MapSweep> SweepsFromCsv(const std::vector<std::string>& lines, const BandLimits& limits,
                                    std::size_t most) {
  std::deque<MapSweep> found;
  MapSweep run;
  auto endRun = [&] {
    // A run is kept only when it starts exactly at the lower limit and reaches the top; any other
    // run is dropped.
    if (!run.samples.empty() && run.samples.front().freq == limits.low && ReachesTop(run, limits)) {
      found.push_back(std::move(run));
      // Only the newest `most` sweeps are kept, and the oldest drops from the front.
      if (found.size() > most) found.pop_front();
    }
    run = MapSweep{};
  };
  for (const std::string& line : lines) {
    const std::optional<MapSample> s = ParseCsvLine(line);
    // Another band's lines, like a spoiled line, end a run.
    if (!s || s->freq < limits.low || s->freq > limits.high) {
      endRun();
      continue;
    }
    // A frequency that does not rise means a new sweep began, so the current run is closed and
    // this sample starts the next one.
    if (!run.samples.empty() && s->freq <= run.samples.back().freq) endRun();
    run.samples.push_back(*s);
  }
  endRun();
  return {std::make_move_iterator(found.begin()), std::make_move_iterator(found.end())};
}

}  // namespace qd
