#include "program/timers.h"

#include <algorithm>

#include "program/events.h"

namespace qd {

namespace {

// Times of day are sums of fractions: a timer this close to its due time is
// due, or a wait for the remainder could be too small to move the clock.
constexpr double kDueTolerance = 1e-6;

double Elapsed(Program& p, double since) {
  double elapsed = p.clock.TimeOfDay() - since;
  if (elapsed < 0) elapsed += kSecondsPerDay;  // midnight passed
  return elapsed;
}

double Interval(const TimerSlot& slot) {
  return std::max(slot.timer->intervalMs, 1) / 1000.0;
}

// An enabled timer starts counting when a yield first sees it enabled; a
// disabled one stops.
void Follow(Program& p, TimerSlot& slot) {
  if (!slot.timer->enabled) {
    slot.running = false;
  } else if (!slot.running) {
    slot.running = true;
    slot.startedAt = p.clock.TimeOfDay();
  }
}

TimerSlot* SlotOf(Program& p, const Timer& timer) {
  for (TimerSlot& slot : p.timers)
    if (slot.timer == &timer) return &slot;
  return nullptr;
}

}  // namespace

void OnTimer(Program& p, Form& form, Timer& timer, std::function<void(Program&)> handler) {
  if (!SlotOf(p, timer)) p.timers.push_back({form.name, &timer});
  OnAction(
      p, timer.name, "Timer",
      [&timer, handler = std::move(handler)](Program& p, const Action&) {
        TimerSlot* slot = SlotOf(p, timer);
        if (!slot) return;
        slot->tickQueued = false;
        if (!timer.enabled || slot->busy) return;  // stopped meanwhile
        struct Busy {
          TimerSlot& slot;
          ~Busy() { slot.busy = false; }
        } busy{*slot};
        slot->busy = true;
        handler(p);
      },
      form.name);
}

void PostDueTicks(Program& p) {
  for (TimerSlot& slot : p.timers) {
    if (p.actions.Empty()) slot.tickQueued = false;  // the queue was cleared
    Follow(p, slot);
    if (!slot.running || slot.tickQueued || slot.busy) continue;
    if (Elapsed(p, slot.startedAt) < Interval(slot) - kDueTolerance) continue;
    slot.startedAt = p.clock.TimeOfDay();
    slot.tickQueued = true;
    Action tick;
    tick.form = slot.form;
    tick.control = slot.timer->name;
    tick.event = "Timer";
    p.actions.Post(tick);
  }
}

std::optional<double> SecondsToNextTick(Program& p) {
  std::optional<double> next;
  for (TimerSlot& slot : p.timers) {
    Follow(p, slot);
    if (!slot.running || slot.tickQueued || slot.busy) continue;
    double left = Interval(slot) - Elapsed(p, slot.startedAt);
    if (left < kDueTolerance) left = 0;
    next = next ? std::min(*next, left) : left;
  }
  return next;
}

}  // namespace qd
