// The transmit supervisor: the one place that answers "may the transmitter key
// now?" and "may the radio be retuned now?", and the watch, run at every yield
// and inside every wait of the link, that keeps a keyed transmitter alive or
// ends it (out of band, radio unheard, key released, button disabled, the
// amplifier's tune limit). XMT, TUNE, push-to-talk, the external key, the
// amplifier's tune and station software key and release only through here.
#pragma once

#include <string>

#include "program/program.h"

namespace qd {

// The amplifier's tune carrier is dropped after this long.
constexpr double kTuneTimeoutSeconds = 20.0;
// Syncs sent since the last answer (the one just sent counts): beyond this the
// radio has not been heard for two syncs and may be anywhere.
constexpr int kMaxSyncsUnheardToKey = 2;

// --- keying

// Keying is possible at all: REMOTE, no scan, the port open and the radio heard.
bool KeyingPossibleHere(Program& p);

// The guard's verdict on keying now: REMOTE, no scan, the radio heard, and the
// frequency item (or the radio's reported frequency) readable and in band.
bool FrequencyAllowsTransmit(Program& p, const std::string& freqItem);
bool RadioFrequencyAllowsTransmit(Program& p);

// The decision to key, and the "K" at once. From here on no retune reaches the
// radio until the transmission has ended.
void KeyTransmitter(Program& p);
// "U" now, also where the last sync sent was not a "K" (the amplifier's tune
// keys with a direct "K").
void ReleaseTransmitter(Program& p);

// A keyed transmitter stays keyed only while the guard allows its transmit VFO
// and the radio's frequency, if it reported one since keying, is in band.
bool KeyingStillAllowed(Program& p);

// Some way of keying holds the transmitter (or is ending, its split return
// still owed): another way may not key meanwhile.
bool TransmitterBusy(const Program& p);

// Busy, or the radio reports transmitting: what shutdown releases.
bool TransmitterMayBeKeyed(const Program& p);

// --- retuning

// No retune may reach the radio: the panel has decided to key or is keyed, the
// radio reports transmitting, or a split transmission still owes its return to
// VFO A. (Frequency entry's own lock for the radio's channels and LOCAL is
// frmQD6250::FreqEntryLocked.)
bool RetuneLocked(const Program& p);

// Asks for a retune by `what` ("VFO A", "Swap", "Channel", ...): when locked,
// says so in txtInfo and returns false.
bool RetuneAllowed(Program& p, const std::string& what);

// A split transmission's own retune: to VFO B before keying, back to VFO A
// after the release. The only retune written under the lock.
void WriteSplitRetune(Program& p, const std::string& freqItem);

// --- the watch

// Run at every yield and wait (registered by RegisterTransmitSupervisor).
void SuperviseTransmitter(Program& p);

// The main loop's interlock: ends a transmission or tune whose button the band
// guard disabled, and any keying whose frequency the radio reports outside the
// bands. A report waiting to be read is read first.
void EndBlockedTransmissions(Program& p);

void RegisterTransmitSupervisor(Program& p);

}  // namespace qd
