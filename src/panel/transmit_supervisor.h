// The transmit supervisor: the one place that answers "may the transmitter key
// now?" and "may the radio be retuned now?", and the watch, run at every yield
// and wait, that keeps a keyed transmitter alive or ends it.
#pragma once

#include <string>

#include "program/program.h"

namespace qd {

// No retune may reach the radio: the panel has decided to key (or is keyed)
// and the transmission has not ended, or frequency entry is locked (the
// radio's own channels, LOCAL).
bool RetuneLocked(const Program& p);

// Asks for a retune by `what` ("VFO A", "Swap", "Station software"...): when
// locked, says so in txtInfo and returns false.
bool RetuneAllowed(Program& p, const std::string& what);

}  // namespace qd
