// The Band Map window frmBandMap as data: its signal list, the keys that step
// from signal to signal, "Save Picture", the notes it shows, and the maps of
// the bands scanned, which its view draws (level against frequency, the
// waterfall of earlier sweeps, the marks).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/form.h"
#include "state/band_map.h"

namespace qd {

// A click on the map carries where it fell across the map, in these parts.
constexpr int kMapClickScale = 100000;

struct frmBandMap : Form {
  frmBandMap();

  Label lblMeterNote;  // the chosen meter does not read signal strength
  Label lblFloor;      // "Noise floor 4 - 3 signals"
  ListBox lstSignals;  // one line a signal, by frequency
  Button cmdPrevSignal;
  Button cmdNextSignal;
  Button cmdSavePicture;

  BandMaps maps;
  // The band-list entries inside the shown map's limits, 10 Hz units.
  std::vector<std::int32_t> listEntries;
  // The radio's reported frequency, 10 Hz units, when it can be read.
  std::optional<std::int32_t> radioFreq;
  std::uint32_t freqReportsSeen = 0;  // the radio's frequency reports taken so far
  std::string meterSeen;              // the meter choice the note was made for
  bool keyedSeen = false;
  std::uint64_t signalsShownAt = ~std::uint64_t{0};  // the map revision the list shows
};

void VisitControls(frmBandMap& form, ControlVisitor& visitor);

}  // namespace qd
