// The emulated transceiver's language: cutting received text into commands,
// answering queries at once from the panel's state, and queueing sets for the
// main loop, which carries them out with ServiceCatCommand (cat_port.h).
#pragma once

#include <functional>
#include <string>

#include "program/program.h"

namespace qd {

// Receives each answer text ("FA00014200000;") for the station software.
using CatAnswerSink = std::function<void(const std::string&)>;

// Cuts the complete commands out of `buffer`, answers each query through
// `answer` and queues each accepted set (the newest of a kind replaces an
// older one still waiting). Leaves in `buffer` only the start of a command
// still arriving. Never writes to the radio port, so it may run inside the
// link's waits.
void TakeCatCommands(Program& p, std::string& buffer, const CatAnswerSink& answer);

// Queues a set for the main loop; an older one of its kind is superseded. The
// network rig port's sets join the same queue.
void AcceptCatSet(Program& p, CatSet set);

}  // namespace qd
