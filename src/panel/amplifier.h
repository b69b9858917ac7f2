// The external amplifier, commanded through the radio: power, operate or
// standby, and its tune cycle with the carrier the radio keys for it. Its state
// comes back in the radio's reports (the amplifier display).
#pragma once

#include "program/program.h"

namespace qd {

void AmpPowerCmd(Program& p);
void AmpOperateCmd(Program& p);
// Starts the tune carrier (only where the band guard allows keying) or, while
// one runs, stops it at once.
void AmpTuneCmd(Program& p);

}  // namespace qd
