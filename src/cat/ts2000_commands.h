// The "TS-2000" rig type: the commands Hamlib's TS-2000 and TS-480 models use
// on top of FA and MD. Queries are read from the radio's reports and the
// panel; the split commands (FB, FR, FT) set the panel's VFO B and split as
// they arrive; nothing here commands the radio.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program/program.h"

namespace qd {

inline constexpr const char* kTs2000RigType = "TS-2000";
// A TS-2000's answer to a command it cannot carry out or does not know.
inline constexpr const char* kTs2000Refused = "?;";

// True when the CAT port speaks the TS-2000 language.
bool Ts2000RigType(const Program& p);

// Handles a command only the TS-2000 type knows: its answer ("" for a set
// that is not answered), or nothing when the command is not one of them.
std::optional<std::string> Ts2000Command(Program& p, std::string_view command);

// True for a transmit command (TX, TX0 microphone, TX1 data), false for
// receive (RX), nothing for any other command.
std::optional<bool> Ts2000PttCommand(std::string_view command);

// The radio's receive meter as a TS-2000's S-meter reading, 0 (S0) to 30
// (S9+60 dB), S9 at 15; 0 while the meter shows no signal strength.
int Ts2000SMeter(const Program& p);

}  // namespace qd
