// The panel's yield: pump the windowing system, deliver the ports' events to
// their handlers, then run the queued actions in order, all from core code.
// Also the modal-dialog loop built on it.
#pragma once

#include <functional>
#include <string>

#include "program/program.h"

namespace qd {

// Longest sleep of an idle yield.
constexpr double kIdleYieldSeconds = 0.05;
// Longest a wait of the link goes without running the watches.
constexpr double kWatchIntervalSeconds = 0.25;

// One yield. Sleeps (up to maxWait) only when nothing is pending.
void DoEvents(Program& p, double maxWaitSeconds = kIdleYieldSeconds);

// Runs one action now: applies the value the widget reported (combo text,
// scroll position, check state) to the model control, then calls its handler.
void RunAction(Program& p, const Action& action);

// Registers a handler for an event of a control (named without its array
// index) of a form; the main window's (and the ports') handlers need no form.
void OnAction(Program& p, const std::string& control, const std::string& event,
              ActionHandler handler, const std::string& form = "");
// The handler table's key: "cmdF/MouseDown", "frmPortSetup:cmdApply/Click".
std::string HandlerKey(const std::string& form, const std::string& control,
                       const std::string& event);

// The array index of the action's control, "cmdF(4)" -> 4, or -1.
int ActionIndex(const Action& action);
// The control's name without its index: "cmdF(4)" -> "cmdF".
std::string ActionBaseName(const Action& action);

// The link's sleep: up to `seconds`, ending early once `done` holds (checked
// whenever input may have arrived). Meanwhile the CAT port's events are
// delivered, so station software is answered while the link waits; their
// handlers must not write to the radio port. Returns whether `done` ended it.
bool SleepServing(Program& p, double seconds, const std::function<bool()>& done = {});

// Decides which queued actions a wait that serves input runs at once.
using ActionFilter = std::function<bool(const Action&)>;

// A wait that keeps taking the operator's input of one kind: like SleepServing
// (up to `seconds`, ending once `done` holds, the CAT port answered), but it
// also pumps the windowing system and runs the queued actions `take` accepts
// (tuning steps, so the display follows the hand while the radio is busy).
// Every other action waits for the next full yield, in its order.
bool WaitTakingInput(Program& p, double seconds, const ActionFilter& take,
                     const std::function<bool()>& done = {});

// Runs the registered watches, unless one is already running (a watch that
// sends waits, and its waits must not re-enter it).
void RunWatches(Program& p);

// Shows a form and yields until it is unloaded; the caller disables and
// re-enables the main window as the dialog's behaviour says.
void ShowModal(Program& p, Form& form);

}  // namespace qd
