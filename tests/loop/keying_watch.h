// The safety invariants about keying, checked while the whole panel runs
// against the simulated radio, on the wire and at every yield: every "K" the
// radio obeys finds it in band (or the news of its leaving still on the way),
// never on an unreadable frequency the panel would transmit on; no frequency or
// channel reaches a keyed radio; a released key is answered by "U" within
// 0.5 s; the amplifier's tune carrier never passes 20 s; the push-to-talk
// enable is not left on out of band; at the end the last "K" was followed by a
// "U" and the radio is not keyed.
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
// A released push-to-talk key is answered by "U" within this.
constexpr double kReleaseSeconds = 0.5;
// The amplifier's tune carrier lasts at most this (its limit, and one pass).
constexpr double kAmpTuneSeconds = 20.5;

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
  // The operator let go of the push-to-talk button (mouse) or the external
  // key; push-to-talk must end when neither is held any more.
  void KeyReleased(bool mouse);
  // Pressed again: a release not yet answered no longer needs to be.
  void KeyPressed() { releasedAt_ = -1; }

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
  int yieldsJudged = 0;   // yields at which release, tune limit and keying were judged

 private:
  bool InBandItem(const std::string& item) const;
  void CheckKey(double at);
  void CheckEnable();
  void CheckAtYield();
  void CheckRetune(std::string_view bytes, double at);
  void Note(double at, const std::string& what);

  LoopRig& rig_;
  double lastUnasked_ = -1e9;
  std::optional<std::uint32_t> reportsAtUnheardChange_;
  double enableOnOutOfBandSince_ = -1;
  double releasedAt_ = -1;     // a keyed push-to-talk let go, not yet answered
  double ampTuneSince_ = -1;   // the amplifier's tune carrier keyed
  double keyedOutSince_ = -1;  // the radio keyed out of band with no news on the way
};

}  // namespace qd::test
