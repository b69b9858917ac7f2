#include "program/events.h"

#include <algorithm>
#include <vector>

#include "program/timers.h"

namespace qd {

namespace {

// Sets a flag for the outermost of nested scopes and clears it when that one
// ends: an inner scope leaves it set.
class OutermostFlag {
 public:
  explicit OutermostFlag(bool& flag) : flag_(flag), outer_(!flag) { flag_ = true; }
  ~OutermostFlag() {
    if (outer_) flag_ = false;
  }
  OutermostFlag(const OutermostFlag&) = delete;
  OutermostFlag& operator=(const OutermostFlag&) = delete;

 private:
  bool& flag_;
  bool outer_;
};

// Applies what the widget reported to the model control it names.
class ApplyWidgetValue : public ControlVisitor {
 public:
  explicit ApplyWidgetValue(const Action& a) : a_(a), base_(ActionBaseName(a)) {}

  void Visit(ComboBox& c) override {
    if (c.name == a_.control && a_.text) c.text = *a_.text;
  }
  void Visit(TextBox& c) override {
    if (c.name == a_.control && a_.text) c.text = *a_.text;
  }
  void Visit(ScrollBar& c) override {
    if (c.name == a_.control && a_.event == "Change") c.value = a_.value;
  }
  void Visit(CheckBox& c) override {
    if (c.name == a_.control && a_.event == "Click") c.value = a_.value;
  }
  void Visit(ListBox& c) override {
    if (c.name == a_.control && a_.event == "Click") c.listIndex = a_.value;
  }
  void Visit(OptionButton& c) override {
    if (a_.event != "Click") return;
    // The model keeps a group exclusive: the clicked option is selected and
    // its siblings (same array name) are cleared.
    if (c.name == a_.control)
      c.value = true;
    else if (ActionIndex(a_) >= 0 && c.name.rfind(base_ + "(", 0) == 0)
      c.value = false;
  }

 private:
  const Action& a_;
  std::string base_;
};

// A control's input is judged before the value is applied.
class CheckDeliverable : public ControlVisitor {
 public:
  explicit CheckDeliverable(const std::string& name) : name_(name) {}
  void Visit(Button& c) override { Note(c); }
  void Visit(Label& c) override { Note(c); }
  void Visit(TextBox& c) override { Note(c); }
  void Visit(ComboBox& c) override { Note(c); }
  void Visit(ListBox& c) override { Note(c); }
  void Visit(OptionButton& c) override { Note(c); }
  void Visit(CheckBox& c) override { Note(c); }
  void Visit(Frame& c) override { Note(c); }
  void Visit(ScrollBar& c) override { Note(c); }
  void Visit(Shape& c) override { Note(c); }
  void Visit(ProgressBar& c) override { Note(c); }
  void Visit(MenuEntry& c) override { Note(c); }
  bool deliverable = true;

 private:
  void Note(const Control& c) {
    if (c.name == name_) deliverable = c.enabled && c.visible;
  }
  const std::string& name_;
};

void DeliverPortEvents(Program& p, SerialPort& port, const char* name) {
  if (port.IsOpen()) port.Service();
  // A port's handler that waits must not take the next event of its own port
  // inside that wait.
  OutermostFlag delivering(p.deliveringPortEvents);
  while (auto event = port.TakeEvent()) {
    Action a;
    a.form = "";
    a.control = name;
    a.event = "OnComm";
    a.value = event->code;
    RunAction(p, a);
  }
}

// Clients of the network rig port: what they sent, and that they left.
void DeliverNetworkEvents(Program& p) {
  if (!p.rigNet) return;
  p.rigNet->Service();
  while (auto event = p.rigNet->TakeEvent()) {
    Action a;
    a.form = "";
    a.control = "Rigctld";
    a.event = event->kind == NetEvent::Kind::Data ? "Data" : "Closed";
    a.value = event->client;
    a.text = std::move(event->bytes);
    RunAction(p, a);
  }
}

// What an idle pump wakes for besides input: the ports and the network clients.
std::vector<int> WakeFds(Program& p) {
  std::vector<int> fds;
  for (SerialPort* port : {&p.MSComm1, &p.MSComm2})
    if (port->IsOpen() && port->PollFd() >= 0) fds.push_back(port->PollFd());
  if (p.rigNet)
    for (int fd : p.rigNet->PollFds()) fds.push_back(fd);
  return fds;
}

}  // namespace

int ActionIndex(const Action& action) {
  const std::string& n = action.control;
  auto open = n.find('(');
  if (open == std::string::npos || n.back() != ')') return -1;
  try {
    return std::stoi(n.substr(open + 1, n.size() - open - 2));
  } catch (...) {
    return -1;
  }
}

std::string ActionBaseName(const Action& action) {
  auto open = action.control.find('(');
  return open == std::string::npos ? action.control : action.control.substr(0, open);
}

std::string HandlerKey(const std::string& form, const std::string& control,
                       const std::string& event) {
  const bool mainWindow = form.empty() || form == "frmQD6250";
  return (mainWindow ? "" : form + ":") + control + "/" + event;
}

void OnAction(Program& p, const std::string& control, const std::string& event,
              ActionHandler handler, const std::string& form) {
  p.handlers[HandlerKey(form, control, event)] = std::move(handler);
}

void RunAction(Program& p, const Action& action) {
  auto formIt = p.forms.find(action.form);
  if (formIt != p.forms.end()) {
    Form& form = *formIt->second.form;
    // Input to a disabled window (a modal dialog is open) is not delivered;
    // unload requests and timer ticks are, and so is a mouse release: it ends
    // a hold, even on a control disabled since the press.
    const bool release = action.event == "MouseUp";
    bool windowEvent = action.control == "unload" || action.event == "Timer" || release;
    if (!windowEvent && !form.enabled) return;
    CheckDeliverable check(action.control);
    formIt->second.controls(check);
    if (!check.deliverable && !release) return;
    ApplyWidgetValue apply(action);
    formIt->second.controls(apply);
  }
  auto it = p.handlers.find(HandlerKey(action.form, ActionBaseName(action), action.event));
  if (it != p.handlers.end()) {
    ActionHandler handler = it->second;  // a handler may replace its own entry
    handler(p, action);
  }
}

void DoEvents(Program& p, double maxWaitSeconds) {
  const std::vector<int> fds = WakeFds(p);
  if (auto tick = SecondsToNextTick(p)) maxWaitSeconds = std::min(maxWaitSeconds, *tick);
  p.windowing.Pump(p.actions, maxWaitSeconds, fds);
  DeliverPortEvents(p, p.MSComm1, "MSComm1");
  DeliverPortEvents(p, p.MSComm2, "MSComm2");
  DeliverNetworkEvents(p);
  PostDueTicks(p);
  // Watches run after each action, not before the first: a click is taken
  // with the window as the operator saw it ("XMT OFF" stops, even when the
  // transmission has just ended), and whatever it decided is judged at once.
  while (auto action = p.actions.Take()) {
    RunAction(p, *action);
    RunWatches(p);
  }
  RunWatches(p);
}

bool WaitTakingInput(Program& p, double seconds, const ActionFilter& take,
                     const std::function<bool()>& done) {
  // Shortest wait worth a pump: virtual time cannot add less to a time of day.
  constexpr double kMinWaitSeconds = 1e-6;
  const double start = p.clock.TimeOfDay();
  // An exchange with the radio may be under way, as in the link's own waits.
  OutermostFlag waiting(p.inLinkWait);
  struct ReleaseHeld {
    ActionQueue& actions;
    ~ReleaseHeld() { actions.Release(); }
  } release{p.actions};
  while (true) {
    // Takes what arrived on both ports, so the radio's bytes are counted.
    p.MSComm1.Service();
    p.MSComm2.Service();
    if (done && done()) return true;
    double elapsed = p.clock.TimeOfDay() - start;
    if (elapsed < 0) elapsed += kSecondsPerDay;  // midnight passed
    if (seconds - elapsed <= kMinWaitSeconds) return false;
    // The radio's port wakes the pump only for a caller waiting for its bytes;
    // its bytes are read into the port's buffer above, so it cannot stay ready.
    std::vector<int> fds = WakeFds(p);
    if (!done && p.MSComm1.IsOpen()) std::erase(fds, p.MSComm1.PollFd());
    p.windowing.Pump(p.actions, seconds - elapsed, fds);
    if (!p.deliveringPortEvents) DeliverPortEvents(p, p.MSComm2, "MSComm2");
    DeliverNetworkEvents(p);
    while (auto action = p.actions.Take()) {
      if (!take(*action)) {
        p.actions.Hold(std::move(*action));
        continue;
      }
      RunAction(p, *action);
      RunWatches(p);
    }
    RunWatches(p);
  }
}

void RunWatches(Program& p) {
  if (p.watching) return;
  OutermostFlag watching(p.watching);
  for (std::size_t i = 0; i < p.watches.size(); ++i) p.watches[i](p);
}

bool SleepServing(Program& p, double seconds, const std::function<bool()>& done) {
  // Only a caller waiting for the radio's answer wakes for each of its bytes.
  const bool awaitsRadio = static_cast<bool>(done);
  OutermostFlag waiting(p.inLinkWait);
  auto onInput = [&p, &done] {
    // Takes what arrived on both ports, so a virtual clock moves past it.
    p.MSComm1.Service();
    p.MSComm2.Service();
    if (!p.deliveringPortEvents) DeliverPortEvents(p, p.MSComm2, "MSComm2");
    DeliverNetworkEvents(p);
    RunWatches(p);
    return done && done();
  };
  if (p.watches.empty() || p.watching) return p.clock.SleepUntil(seconds, onInput, awaitsRadio);
  // The watches run also when nothing arrives (a silent radio is news too).
  for (double left = seconds; left > 0; left -= kWatchIntervalSeconds)
    if (p.clock.SleepUntil(std::min(left, kWatchIntervalSeconds), onInput, awaitsRadio))
      return true;
  return false;
}

void ShowModal(Program& p, Form& form) {
  form.loaded = true;
  form.visible = true;
  p.windowing.ShowForm(form);
  while (form.loaded) DoEvents(p);
  form.visible = false;
  p.windowing.HideForm(form);
}

}  // namespace qd
