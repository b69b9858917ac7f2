// What the CAT port and the network rig port both say about the radio, read
// from the radio's last reports and the panel: frequency in Hz, the mode as
// the emulated transceiver's digit, and VFO B's digits.
#pragma once

#include <optional>
#include <string>

#include "program/program.h"

namespace qd {

// The radio's frequency as eleven digits of Hz ("00014200000"), or nothing
// before the radio reported a well-formed one. A set not yet carried out
// never counts: station software hears where the radio is.
std::optional<std::string> FrequencyHzDigits(const Program& p);
// The mode code the radio last reported ("M1").
std::string RadioModeCode(const Program& p);
// VFO B's seven digits from the panel as eleven digits of Hz, or nothing.
std::optional<std::string> VfoBHzDigits(const Program& p);
// The emulated transceiver's mode digit: the digital mode box wins, else the
// radio's mode; nothing before a mode was reported.
std::optional<char> ModeDigit(const Program& p);
// The radio mode code a mode-set digit selects ("M2" for 1), or nullptr.
const char* ModeCodeForDigit(char digit);
// True while the panel transmits on VFO B.
bool SplitOn(const Program& p);

}  // namespace qd
