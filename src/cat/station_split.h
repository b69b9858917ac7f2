// Split from station software, on the panel's own controls: VFO B's digits,
// its mode box and the transmit-VFO choice change as the operator's clicks
// would change them, and XMT's split path then keys on VFO B. Nothing here
// talks to the radio, so the CAT port and the network rig port carry these
// sets out as they arrive (also inside the link's waits).
#pragma once

#include <optional>
#include <string>

#include "program/program.h"

namespace qd {

// Each returns why the set was refused, or nothing when it was carried out (a
// set that changes nothing is always carried out).
std::optional<std::string> SetSplitFromStation(Program& p, bool on);
// Seven digits in 10 Hz units.
std::optional<std::string> SetVfoBFromStation(Program& p, const std::string& digits);
// A text of cmbVFOBMode ("USB", "LSB", "AME", "CW").
std::optional<std::string> SetVfoBModeFromStation(Program& p, const std::string& mode);

}  // namespace qd
