// The CAT port MSComm2: opening it from the CAT settings, its receive and
// line events, and ServiceCatCommand. The receive handler answers queries at
// once (also inside the link's waits) and queues sets; the main loop carries
// the sets out later with ServiceCatCommand.
#pragma once

#include <cstddef>

#include "program/program.h"

namespace qd {

// A receive event once this many characters wait.
constexpr int kCatReceiveThreshold = 3;
// Longest start of a command kept waiting for its rest; longer is noise.
constexpr std::size_t kCatBufferLimit = 256;
// Most text kept while commands wait behind a set still being carried out.
constexpr std::size_t kCatHeldBufferLimit = 4096;
// Settings of a virtual CAT port when "CATSetup.txt" gives none.
inline constexpr const char* kVirtualCatSettings = "4800,N, 8, 1";
// Shown in txtInCat and txtOutCAT when the CAT port cannot be used.
inline constexpr const char* kNoCatPort = "No CAT Port";

// (Re)opens the CAT port from CatPortNumber / CatPortSettings / CatHandshake.
void SetUpCatPort(Program& p);
// Handles one event code of the CAT port (comm_event numbers).
void MSComm2_OnComm(Program& p, int commEvent);
// Carries out the sets waiting in CatSets, oldest first (the main loop's request).
void ServiceCatCommand(Program& p);
// Answers the commands that waited behind the CAT port's set, once it is done.
void TakeHeldCatCommands(Program& p);

}  // namespace qd
