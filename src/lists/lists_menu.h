// Registers the Scan menu's entries and every handler of Frequency Select
// and the two scan dialogs. The band buttons only raise their requests; the
// main loop serves them with ShowBandList.
#pragma once

#include "program/program.h"

namespace qd {

void RegisterListHandlers(Program& p);

}  // namespace qd
