// Keying from station software: the CAT port's TX/RX and the network rig
// port's T queue a keying set; the main loop carries it out through the XMT
// path (StartTransmit / StopTransmit), so every refusal of XMT applies. A
// transmission keyed so never outlives its client: it ends when the client
// releases it, goes away, or falls silent.
#pragma once

#include <optional>
#include <string>

#include "program/program.h"
#include "state/cat_state.h"

namespace qd {

inline constexpr const char* kPttKey = "1";
inline constexpr const char* kPttRelease = "0";

// True while a transmission keyed by station software is on the air.
bool StationSoftwareKeyed(const Program& p);
// Carries out a keying set (the main loop's CAT request); returns why a key
// was refused, or nothing. A key while the panel transmits already changes
// nothing; a release ends only a transmission keyed by the same client.
std::optional<std::string> ServeCatPtt(Program& p, const CatSet& set);
// The client sent something: it is still there.
void HeardFromCatClient(Program& p, int client);
// The client closed or was lost: its waiting key is dropped and its
// transmission ends at the main loop's next pass. Safe inside the link's waits.
void CatClientGone(Program& p, int client);
// The main loop's interlock: ends a transmission whose client is gone, or has
// been silent for the CAT settings' PttSilenceSeconds.
void EndAbandonedCatPtt(Program& p);
// Seconds until the keying client's silence ends its transmission, if one is keyed.
double SecondsToCatPttSilence(Program& p);

}  // namespace qd
