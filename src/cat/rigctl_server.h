// The network rig port: station software connects to it as to Hamlib's
// rigctld. Clients' lines arrive at the yields (as "Rigctld" Data and Closed
// events); queries are answered at once, sets wait for the main loop
// (ServeRigctlSets), which answers "RPRT 0" once the radio was commanded.
#pragma once

#include <cstddef>

#include "program/program.h"

namespace qd {

// A client whose line grows beyond this without a line end is dropped.
constexpr std::size_t kRigctlMaxLine = 512;
// Nor may lines sent ahead of a waiting set pile up beyond this.
constexpr std::size_t kRigctlMaxWaiting = 16 * 1024;

// Listens on rigctl.Endpoint, or stops listening when it is empty. A failure
// is shown in the info box.
void SetUpRigctlServer(Program& p);
// The handlers of the clients' events.
void RegisterRigctlHandlers(Program& p);
// Carries out the sets clients wait on and goes on with their next lines.
void ServeRigctlSets(Program& p);

}  // namespace qd
