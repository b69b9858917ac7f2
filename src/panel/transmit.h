// Keying the transmitter: the latching XMT button, the TUNE carrier, the
// push-to-talk button (also pressed by the external key on DSR) and the
// push-to-talk enable. Every way in asks the transmit supervisor right before
// the "K" leaves; every way out ends in "U".
#pragma once

#include "program/program.h"

namespace qd {

// XMT: split retunes the radio to VFO B for the transmission and back after it.
constexpr double kSplitRetuneSeconds = 0.4;
// Push-to-talk with split waits this long after keying on VFO B.
constexpr double kPttSplitSettleSeconds = 0.5;
// TUNE steps the audio source back at most this many times (the cycle has three positions).
constexpr int kMaxSourceSteps = 3;

// Serves the transmit request: starts or stops by the cmdXmit caption.
void XmitCmd(Program& p);
// The two halves of XmitCmd, also for a CAT peer's transmit and receive
// commands. StartTransmit refuses (returns false) when cmdXmit is disabled,
// the transmit frequency is out of band or unreadable, or split modes differ.
bool StartTransmit(Program& p);
void StopTransmit(Program& p);

// Serves the tune request: starts or stops the AM tune carrier.
void TuneCmd(Program& p);

// Push-to-talk: button 1 is the left mouse button, 0 the external key. Runs
// its own loop (yielding, syncing, refreshing the display) until the
// supervisor has released the key.
void cmdPTT_MouseDown(Program& p, int button);
void cmdPTT_MouseUp(Program& p);

// Serves the push-to-talk enable request.
void TogglePttEnable(Program& p);

void RegisterTransmitHandlers(Program& p);

}  // namespace qd
