// Timer controls driven by the yield: an enabled timer whose interval has
// passed posts its tick as the action "<timer> Timer" of its form, delivered
// like a click at a yield. No second tick is posted while one is queued or its
// handler runs, so a handler that waits longer than the interval is never
// re-entered; the next interval counts from the tick's posting.
#pragma once

#include <functional>
#include <optional>

#include "program/program.h"

namespace qd {

// Registers a form's timer and the handler its ticks run.
void OnTimer(Program& p, Form& form, Timer& timer, std::function<void(Program&)> handler);

// Posts the tick of every enabled timer that is due.
void PostDueTicks(Program& p);

// Seconds until the next enabled timer is due (0 when one is due now), or
// nullopt when no timer runs: an idle yield sleeps no longer than this.
std::optional<double> SecondsToNextTick(Program& p);

}  // namespace qd
