// The faults the panel must live through, switched on and off on the
// simulated radio and its port while the whole panel runs: the matrix test
// runs each alone, the soak switches them at random.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "keying_watch.h"
#include "loop_rig.h"

namespace qd::test {

enum class RadioFault {
  Silent,    // nothing answers
  Slow,      // answers past the read limit
  Drop,      // 30 % of the answers lost
  Cut,       // every answer cut inside a message
  Parity,    // parity errors
  Breaks,    // a break every few seconds
  Garbage,   // noise lines and unknown codes
  BadFreq,   // "F" with six and with eight digits, the radio tuned at its front panel
  Flapping,  // LOCAL and REMOTE every few seconds
  PortGone,  // the adapter unplugged, plugged in again when switched off
};

inline constexpr std::array kAllFaults = {
    RadioFault::Silent,   RadioFault::Slow,    RadioFault::Drop,    RadioFault::Cut,
    RadioFault::Parity,   RadioFault::Breaks,  RadioFault::Garbage, RadioFault::BadFreq,
    RadioFault::Flapping, RadioFault::PortGone};

const char* FaultName(RadioFault fault);

// In-band frequencies the radio is tuned to at its front panel.
inline constexpr std::array<const char*, 5> kInBandFreqs = {"0712500", "1425000", "1435000",
                                                            "0533050", "2100000"};

// Switches the faults; those that act over time (breaks, front-panel tuning
// with a bad "F") are driven at each yield. The radio is port 1 and the CAT
// port 2; while the port is gone neither probe nor open finds port 1.
class FaultSwitch {
 public:
  FaultSwitch(LoopRig& rig, KeyWatch& watch);

  void Set(RadioFault fault, bool on);
  bool On(RadioFault fault) const { return on_[Index(fault)]; }
  bool AnyOn() const;
  // Every fault off, the radio back in REMOTE and tuned at its front panel to
  // `freq` (reported at once), so the panel has news to recover with.
  void AllOff(const char* freq);

 private:
  static std::size_t Index(RadioFault fault) { return static_cast<std::size_t>(fault); }
  void Tick();

  LoopRig& rig_;
  KeyWatch& watch_;
  std::array<bool, kAllFaults.size()> on_{};
  double nextBreak_ = 0;
  double nextTurn_ = 0;
  int turns_ = 0;
  bool portGone_ = false;
};

// Watches for the link to be whole again after a moment: the port open, the
// panel in REMOTE as the radio is, the radio's frequency shown readable, and a
// sync answered since.
class RecoveryWatch {
 public:
  explicit RecoveryWatch(LoopRig& rig);

  // Starts watching from now; forgets an earlier recovery.
  void Start();
  // Seconds from Start() to the first yield where the link was whole.
  std::optional<double> RecoveredAfter() const { return recoveredAfter_; }

 private:
  void Tick();

  LoopRig& rig_;
  std::optional<double> since_;
  std::optional<double> recoveredAfter_;
  std::size_t wireSeen_ = 0;
  std::string heard_;  // the radio's bytes since Start(), only their tail kept
  bool syncAnswered_ = false;
};

// Seconds between breaks, and between front-panel turns with a bad "F".
constexpr double kBreakEverySeconds = 3;
constexpr double kTurnEverySeconds = 4;
constexpr double kFlapEverySeconds = 5;
constexpr double kDropShare = 0.3;

}  // namespace qd::test
