// BandMap.csv in the working folder: every finished sweep of the band map is
// appended to it, one line a step, and the file is rewritten atomically, so a
// failed write leaves it as it was. A band's last sweeps are read back from it
// when the band is first scanned after a start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/band_map.h"

namespace qd {

constexpr char kBandMapCsvFile[] = "BandMap.csv";
constexpr char kBandMapCsvHeader[] = "time,frequency_hz,level";

// "2026-12-13T12:05:15Z" for seconds since 1970.
std::string UtcIsoTime(std::int64_t seconds);

// The sweep's lines:
//   time,frequency_hz,level
//   2026-12-13T12:05:15Z,7074000,15
//   2026-12-13T12:05:16Z,7075000,        <- level missing
std::vector<std::string> SweepCsvLines(const MapSweep& sweep);

// Appends the sweep to the file (the header first when the file is new or
// empty). Throws RuntimeError when the file cannot be read or written; it then
// keeps its old content whole.
void AppendSweepCsv(const std::string& path, const MapSweep& sweep);

// The last `most` sweeps of these limits in the file's lines, oldest first: a
// sweep is a run of lines rising in frequency from the lower limit to within
// a step of the upper one. Lines that do not parse, or lie outside the
// limits, end a run.
std::vector<MapSweep> SweepsFromCsv(const std::vector<std::string>& lines, const BandLimits& limits,
                                    std::size_t most);

}  // namespace qd
