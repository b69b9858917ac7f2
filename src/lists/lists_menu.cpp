/*
 * Registers the two Scan menu entries' clicks, then hands over to the registration functions of
 * Frequency Select, Scan Freqs, Scan Bands and the Band Map.
 */
#include "lists/lists_menu.h"

#include "lists/band_map_window.h"
#include "lists/band_select.h"
#include "lists/scan_bands.h"
#include "lists/scan_freqs.h"
#include "program/events.h"

namespace qd {

void RegisterListHandlers(Program& p) {
  OnAction(p, "mnuScanBands", "Click", [](Program& p, const Action&) { mnuScanBands_Click(p); });
  OnAction(p, "mnuScanFreqs", "Click", [](Program& p, const Action&) { mnuScanFreqs_Click(p); });
  RegisterBandSelectHandlers(p);
  RegisterScanFreqsHandlers(p);
  RegisterScanBandsHandlers(p);
  RegisterBandMapHandlers(p);
}

}  // namespace qd
