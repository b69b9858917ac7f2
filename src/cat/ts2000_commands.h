// The "TS-2000" rig type: the answers Hamlib's TS-2000 and TS-480 models ask
// for on top of FA and MD (ID, IF, PS, AI, FB, FR, FT, FW, SA, KS). Read from
// the radio's reports and the panel; nothing here commands the radio.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program/program.h"

namespace qd {

inline constexpr const char* kTs2000RigType = "TS-2000";

// True when the CAT port speaks the TS-2000 language.
bool Ts2000RigType(const Program& p);

// The answer to a command only the TS-2000 type knows. `known` is set when
// the command is one of them (a set form is accepted silently).
std::optional<std::string> Ts2000Answer(const Program& p, std::string_view command, bool& known);

// True for a transmit command (TX, TX0 microphone, TX1 data), false for
// receive (RX), nothing for any other command.
std::optional<bool> Ts2000PttCommand(std::string_view command);

}  // namespace qd
