// Whether a set from station software can be carried out now, and why not:
// the main loop must be free to reach it soon (no dialog, no scan, a radio
// that answers), and a key must also pass XMT's own checks. The CAT port and
// the network rig port both ask here before they accept a set.
#pragma once

#include <optional>
#include <string>

#include "program/program.h"

namespace qd {

// A set not carried out this long after it arrived is given up: a late
// retune would surprise the operator and mislead a logger.
constexpr double kCatSetLifetimeSeconds = 1.0;

// Why a set cannot be carried out now ("the panel is starting", "no radio",
// "scanning", "a dialog is open"), or nothing when it can.
std::optional<std::string> CatSetRefusal(const Program& p);
// Why station software may not key now, or nothing when it may; `arriving`
// while the key is taken in (XMT's own state is asked when it is carried out).
std::optional<std::string> CatKeyRefusal(Program& p, bool arriving);
// Says so in the information line.
void ShowPttRefused(Program& p, const std::string& reason);
// A key that went through: an earlier refusal no longer stands in the line.
void ClearPttRefused(Program& p);

}  // namespace qd
