// The transmit band guard: which frequencies may be transmitted on, the
// transmit controls that follow it, and the radio's push-to-talk enable.
#pragma once

#include <string>

#include "program/program.h"

namespace qd {

bool InBand(Program& p, const std::string& freqItem);
// Nothing the radio has not reported is in doubt, or it is a retune to a
// frequency in band (a channel's or a lost report's is unknown, so not).
bool UnreportedFreqInBand(Program& p);
// Transmit controls, band indicator and the radio's push-to-talk enable follow
// inBand; transmit is enabled and the radio switched only in REMOTE.
void ApplyBandGuard(Program& p, bool inBand);
void SetPttEnable(Program& p, bool wanted);

// InBand for the VFO chosen for transmit (Freq, or VfoBFreq as the last display
// pass built it). A frequency report that was not well formed is out of band:
// its cut digits are not the radio's frequency; so is VFO A while a retune to
// an out-of-band frequency awaits its report. Fails as InBand fails.
bool TransmitFrequencyInBand(Program& p);

// The guard's verdict without acting on it: no scan runs and the VFO chosen for
// transmit is in band. An unreadable frequency is not.
bool GuardAllowsTransmit(Program& p);

// The radio's push-to-talk enable lets its own key transmit on the frequency
// it is on: allowed only where the guard allows transmit and the radio reports
// a frequency in band (with split, VFO A too).
bool PttEnableAllowed(Program& p);

// Switches the radio's push-to-talk enable off where it is not allowed, at
// once: a retune must not wait for the next display pass (a held digit or an
// open dialog can hold that off for long).
void GuardPttEnable(Program& p);

// ApplyBandGuard for the VFO chosen for transmit. A frequency that cannot be
// read blocks transmit, then its error is passed on to the caller.
void GuardTransmitFrequency(Program& p);

}  // namespace qd
