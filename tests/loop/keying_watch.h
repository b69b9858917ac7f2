// The safety invariants about keying, checked while the whole panel runs
// against the simulated radio: every "K" the radio obeys finds it in band (or
// the news of its leaving still on the way), never on an unreadable frequency
// the panel would transmit on; the push-to-talk enable is not left on out of
// band; at the end the last "K" was followed by a "U" and the radio is not keyed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "loop_rig.h"

namespace qd::test {

// The news of a change at the radio itself reaches the panel within this.
constexpr double kNewsSeconds = 3.0;
// The push-to-talk enable may stay on out of band at most this long.
constexpr double kEnableOffSeconds = 8.0;

// Sits between the radio port and the simulated radio (it attaches itself)
// and watches the enable at every yield.
class KeyWatch : public PortPeer {
 public:
  explicit KeyWatch(LoopRig& rig);

  void OnWrite(std::string_view bytes, double now) override;
  std::optional<double> NextArrival() override { return rig_.sim.NextArrival(); }
  std::string TakeArrivals(double upTo) override { return rig_.sim.TakeArrivals(upTo); }

  // Something changed that the panel can only learn from the radio.
  void Unasked();

  // Everything seen so far, plus the checks of a session's end.
  std::vector<std::string> FinalViolations() const;

  // While this holds the radio takes commands but its answers may not reach
  // the panel, so it cannot know the enable or, with a toggle, switch it: not
  // judged. A change made meanwhile excuses keying on it until the panel
  // hears a frequency report again.
  std::function<bool()> radioUnheard;

  std::vector<std::string> violations;
  int keyings = 0;        // "K" sent, each checked
  int enableSamples = 0;  // yields at which the enable was judged

 private:
  bool InBandItem(const std::string& item) const;
  void CheckKey(double at);
  void CheckEnable();
  void Note(double at, const std::string& what);

  LoopRig& rig_;
  double lastUnasked_ = -1e9;
  std::optional<std::uint32_t> reportsAtUnheardChange_;
  double enableOnOutOfBandSince_ = -1;
};

}  // namespace qd::test
