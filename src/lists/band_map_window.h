// The Band Map window's procedures: opening it (its menu entry, and beside
// Scan Bands), the band scan's readings going into the map, the sweep's line
// in BandMap.csv, and tuning the radio from the map, its signal list and its
// next/previous keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/band_map.h"
#include "program/program.h"

namespace qd {

void mnuBandMap_Click(Program& p);
// Shows the window, placed below the main window, unless it is shown.
void OpenBandMap(Program& p);
void RegisterBandMapHandlers(Program& p);

// True when the radio's chosen meter reads signal strength while receiving.
bool MeterReadsSignal(const Program& p);
// The note the window shows when it does not; empty when it does.
std::string MeterNote(const Program& p);

// The scan's side. A sweep starts at the lower limit; the map of those limits
// is shown (its last sweeps, when the band was scanned before).
void BandMapSweepStart(Program& p, const BandLimits& limits);
// After a confirmed step and its dwell: a sync, whose "J" answer is the level
// (nullopt when it is missing or malformed).
std::optional<int> ReadStepLevel(Program& p);
void BandMapReading(Program& p, std::int32_t freq, std::optional<int> level);
// The sweep reached the upper limit: into the history and BandMap.csv.
void BandMapSweepEnd(Program& p);

// Tunes the radio to `freq` (10 Hz units) as the map's click does: a running
// band scan pauses first; the transmit lock and the band guard apply.
void TuneFromMap(Program& p, std::int32_t freq);

namespace band_map {

void picMap_MouseDown(Program& p, int clickParts);
void lstSignals_Click(Program& p, int index);
void cmdNextSignal_Click(Program& p);
void cmdPrevSignal_Click(Program& p);
void cmdSavePicture_Click(Program& p);
void Form_Unload(Program& p);

}  // namespace band_map
}  // namespace qd
