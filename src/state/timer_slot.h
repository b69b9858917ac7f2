// The program's record of one timer control: which form's timer it is and
// when its interval began. Plain data; the yield drives it (program/timers.h).
#pragma once

#include <string>

#include "controls/controls.h"

namespace qd {

struct TimerSlot {
  std::string form;
  Timer* timer = nullptr;
  bool running = false;     // enabled and counting from `startedAt`
  double startedAt = 0;     // time of day the current interval began
  bool tickQueued = false;  // posted and not yet run
  bool busy = false;        // its handler is running
};

}  // namespace qd
