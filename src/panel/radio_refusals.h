// Settings the panel does not pass on because the radio could not take them
// (in LOCAL it ignores commands; silent or gone it hears none): the caller
// shows the radio's own value again, and txtInfo says why.
#pragma once

#include "program/program.h"

namespace qd {

inline constexpr const char* kSetAtTheRadio = "Radio in LOCAL: change it at the radio";
inline constexpr const char* kRadioNotHeard = "Radio not answering: nothing was sent";
inline constexpr const char* kTransmitClickDropped =
    "Transmit not started: it was clicked while the link was starting again";

// True, with the reason in txtInfo, while the panel is set up for LOCAL.
bool RefusedInLocal(Program& p);

// True, with the reason in txtInfo, while the radio's port is gone or the
// radio has not answered lately.
bool RefusedUnheard(Program& p);

// Drops an XMT or TUNE start clicked while the link was being set up again
// (a lost port, a restart): keying seconds later would surprise the operator.
// A click that ends a transmission still counts.
void DropStaleTransmitStarts(Program& p);

}  // namespace qd
