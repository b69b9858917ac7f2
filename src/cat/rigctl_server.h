// The network rig port: station software connects to it as to Hamlib's
// rigctld. Clients' lines arrive at the yields and inside the link's waits (as
// "Rigctld" Data and Closed events) and are answered in order; a queued set
// holds the client's further commands until the main loop has carried it out
// or given it up.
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
// The client's queued set was carried out (ok) or given up: answers it and
// goes on with the commands held behind it.
void RigctlSetDone(Program& p, int client, bool ok);

}  // namespace qd
