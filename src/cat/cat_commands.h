// The emulated transceiver's language: cutting received text into commands,
// answering queries at once from the radio's last reports and the panel, and
// queueing sets for the main loop, which carries them out with
// ServiceCatCommand (cat_port.h) or gives them up after a second.
#pragma once

#include <functional>
#include <optional>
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

// Queues a set for the main loop (an older one of its kind is superseded), or
// returns why it cannot be carried out now. A key refused is shown in the
// information line. The network rig port's sets join the same queue.
std::optional<std::string> AcceptCatSet(Program& p, CatSet set);

// The radio reports what the set asks for, and no set of its kind is on its
// way elsewhere: the set needs no pass of the main loop.
bool CatSetAlreadyDone(const Program& p, const CatSet& set);

// The watch that gives up sets the main loop has not reached within
// kCatSetLifetimeSeconds (a network client hears "RPRT -9"). A release is
// never given up.
void DropStaleCatSets(Program& p);

}  // namespace qd
