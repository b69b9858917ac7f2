/*
 * Steers the simulated radio's faults during loop tests and measures how long the panel takes to
 * recover. FaultSwitch maps each named fault to simulator fault flags, port availability, or a
 * schedule that its per-yield Tick drives (breaks, badly formed frequencies). RecoveryWatch,
 * started at a chosen moment, scans the radio bytes that arrive after it and records the elapsed
 * time when the panel first looks whole. Both constructors register lambdas capturing this with
 * the rig, so each object must outlive every later Run.
 */
#include "radio_faults.h"

#include <algorithm>
#include <climits>

#include "platform/serial_port.h"

namespace qd::test {

// Readable labels for test messages; "?" covers a value outside the enumeration.
const char* FaultName(RadioFault fault) {
  switch (fault) {
    case RadioFault::Silent:
      return "silent radio";
    case RadioFault::Slow:
      return "slow answers (1 s)";
    case RadioFault::Drop:
      return "30 % answers dropped";
    case RadioFault::Cut:
      return "bursts cut mid-message";
    case RadioFault::Parity:
      return "parity errors";
    case RadioFault::Breaks:
      return "breaks every 3 s";
    case RadioFault::Garbage:
      return "garbage lines, unknown codes";
    case RadioFault::BadFreq:
      return "six- and eight-digit F";
    case RadioFault::Flapping:
      return "LOCAL/REMOTE every 5 s";
    case RadioFault::PortGone:
      return "port gone and back";
  }
  return "?";
}

FaultSwitch::FaultSwitch(LoopRig& rig, KeyWatch& watch) : rig_(rig), watch_(watch) {
  // Port 2 is always present; port 1 is present only while the PortGone fault is off.
  rig.s.p.portPresent = [this](int n) { return n == 2 || (n == 1 && !portGone_); };
  rig.OnYield([this] { Tick(); });
}

bool FaultSwitch::AnyOn() const {
  return std::any_of(on_.begin(), on_.end(), [](bool on) { return on; });
}

// Setting a fault to the state it already has returns early, so the break and frequency schedules
// are not restarted. Breaks and BadFreq take effect at the next Tick, because their next time is
// set to now.
void FaultSwitch::Set(RadioFault fault, bool on) {
  if (On(fault) == on) return;
  on_[Index(fault)] = on;
  const double now = rig_.s.clock.Now();
  sim::Faults& f = rig_.sim.Radio().MutableFaults();
  switch (fault) {
    case RadioFault::Silent:
      f.silent = on;
      break;
    case RadioFault::Slow:
      f.slow = on;
      break;
    case RadioFault::Drop:
      f.dropShare = on ? kDropShare : 0;
      break;
    case RadioFault::Cut:
      f.cutBursts = on ? INT_MAX : 0;
      break;
    case RadioFault::Parity:
      f.parityError = on;
      break;
    case RadioFault::Breaks:
      nextBreak_ = now;
      break;
    case RadioFault::Garbage:
      f.garbageLine = f.unknownCode = on;
      break;
    case RadioFault::BadFreq:
      if (!on) f.malformedFreq = f.longFreq = false;
      nextTurn_ = now;
      break;
    case RadioFault::Flapping:
      f.flapSeconds = on ? kFlapEverySeconds : 0;
      watch_.Unasked();
      break;
    // The radio becomes unopenable and loses its device; turning the fault off makes only port 1
    // openable again.
    case RadioFault::PortGone:
      watch_.Unasked();
      portGone_ = on;
      if (on) {
        rig_.s.radio.SetOpenablePorts({});
        rig_.s.radio.LoseDevice(now);
      } else {
        rig_.s.radio.SetOpenablePorts({1});
      }
      break;
  }
}

// Clears every fault, then has the radio report REMOTE and turn to freq, with Unasked called on
// the key watch beforehand.
void FaultSwitch::AllOff(const char* freq) {
  for (RadioFault fault : kAllFaults) Set(fault, false);
  sim::SimRadio& radio = rig_.sim.Radio();
  const double now = rig_.s.clock.Now();
  watch_.Unasked();
  // Reported even when already in REMOTE: the report of the last flip may
  // have been lost to another fault, and LOCAL sends nothing to find out.
  radio.SetControlState(true, now);
  radio.TurnFrequency(freq, now);
}

// Both schedules run only while their fault is on and fire at the first yield at or after their
// due time.
void FaultSwitch::Tick() {
  const double now = rig_.s.clock.Now();
  sim::SimRadio& radio = rig_.sim.Radio();
  if (On(RadioFault::Breaks) && now >= nextBreak_) {
    radio.SendBreak(now);
    nextBreak_ = now + kBreakEverySeconds;
  }
  if (On(RadioFault::BadFreq) && now >= nextTurn_) {
    sim::Faults& f = radio.MutableFaults();
    // Reports alternate by turn: turn 0 is malformed, turn 1 long, turn 2 malformed again, while
    // the frequency cycles through kInBandFreqs.
    f.malformedFreq = turns_ % 2 == 0;
    f.longFreq = !f.malformedFreq;
    watch_.Unasked();
    radio.TurnFrequency(kInBandFreqs[static_cast<std::size_t>(turns_) % kInBandFreqs.size()], now);
    ++turns_;
    nextTurn_ = now + kTurnEverySeconds;
  }
}

}  // namespace qd::test

namespace qd::test {

RecoveryWatch::RecoveryWatch(LoopRig& rig) : rig_(rig) {
  rig.OnYield([this] { Tick(); });
}

// Only bytes that arrive after Start are scanned, and any earlier recovery time is forgotten.
void RecoveryWatch::Start() {
  since_ = rig_.s.clock.Now();
  recoveredAfter_.reset();
  wireSeen_ = rig_.s.radio.Wire().size();
  heard_.clear();
  syncAnswered_ = false;
}

void RecoveryWatch::Tick() {
  // Does nothing before Start, and the first recovery time stays fixed until the next Start.
  if (!since_ || recoveredAfter_) return;
  const std::vector<WireEntry>& wire = rig_.s.radio.Wire();
  for (; wireSeen_ < wire.size(); ++wireSeen_) {
    if (wire[wireSeen_].fromProgram) continue;
    heard_ += wire[wireSeen_].bytes;
    // A sync's answer: its character, then the meter reading.
    if (heard_.find("U\nJ") != std::string::npos || heard_.find("K\nJ") != std::string::npos)
      syncAnswered_ = true;
    // Keeps only the last eight bytes heard, so a three-byte answer split across wire entries is
    // still found.
    if (heard_.size() > 8) heard_.erase(0, heard_.size() - 8);
  }
  const Program& p = rig_.s.p;
  // Whole means a sync was answered, the port is open and not lost, mode and label both read
  // REMOTE, and the well-formed frequency matches the simulator's.
  const bool whole = syncAnswered_ && rig_.s.radio.IsOpen() && !p.link.RadioPortLost &&
                     p.main.ModeText == "REMOTE" && p.main.lblREMOTE.caption == "REMOTE" &&
                     p.status.FreqWellFormed &&
                     p.status.Text(vocab::Item::Freq) == "F" + rig_.sim.Radio().State().freq;
  if (whole) recoveredAfter_ = rig_.s.clock.Now() - *since_;
}

}  // namespace qd::test
