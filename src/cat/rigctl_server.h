// The network rig port: station software connects to it as to Hamlib's
// rigctld. Clients' lines arrive at the yields and inside the link's waits (as
// "Rigctld" Data and Closed events) and are answered at once; sets join the
// CAT port's queue, which the main loop carries out.
#pragma once

#include <cstddef>

#include "program/program.h"

namespace qd {

// A client whose line grows beyond this without a line end is dropped.
constexpr std::size_t kRigctlMaxLine = 512;

// Listens on rigctl.Endpoint, or stops listening when it is empty. A failure
// is shown in the info box.
void SetUpRigctlServer(Program& p);
// The handlers of the clients' events.
void RegisterRigctlHandlers(Program& p);

}  // namespace qd
