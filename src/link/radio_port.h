// The radio's serial port MSComm1: opening it from the port settings
// (SetUpRadioPort) and acting on its events (line errors, break, modem lines).
#pragma once

#include "program/program.h"

namespace qd {

// (Re)opens the radio port from RadioPortNumber / RadioPortSettings / RadioHandshake.
bool SetUpRadioPort(Program& p);
// Handles one port event code of the radio port (comm_event numbers).
void MSComm1_OnComm(Program& p, int commEvent);

// Shown while the radio port's device is gone.
inline constexpr const char* kRadioPortLost =
    "Radio port lost. Check the cable: the port reopens by itself when it is back.";
// How often a lost radio port is looked for.
constexpr double kLostPortLookSeconds = 1.0;

// After the radio port's device went away (RadioPortLost): true once the same
// port can be opened again, looked for at most once every kLostPortLookSeconds;
// the caller then reopens it and starts the link as at start-up.
bool LostRadioPortIsBack(Program& p);

}  // namespace qd
