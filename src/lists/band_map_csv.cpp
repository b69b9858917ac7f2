#include "lists/band_map_csv.h"

#include <ctime>
#include <filesystem>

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
    std::string line = UtcIsoTime(s.time) + "," + std::to_string(std::int64_t{s.freq} * 10) + ",";
    if (s.level != kMissingLevel) line += std::to_string(s.level);
    lines.push_back(std::move(line));
  }
  return lines;
}

void AppendSweepCsv(const std::string& path, const MapSweep& sweep) {
  // A file that is there but cannot be read is not replaced by this sweep alone.
  std::error_code ec;
  std::vector<std::string> lines =
      std::filesystem::exists(path, ec) ? ReadLines(path) : std::vector<std::string>{};
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) lines.push_back(kBandMapCsvHeader);
  const std::vector<std::string> added = SweepCsvLines(sweep);
  lines.insert(lines.end(), added.begin(), added.end());
  WriteLines(path, lines);
}

}  // namespace qd
