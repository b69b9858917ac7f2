/*
 * Serves the panel's amplifier requests by sending commands to the radio. Power and operate each
 * flip between two states through AmpSwitch, which marks the label as changing until a report
 * rewrites it. Tune starts or stops a keyed carrier, recording the start in the link state.
 */
#include "panel/amplifier.h"

#include "link/send.h"
#include "panel/transmit_supervisor.h"
#include "status/band_guard.h"

namespace qd {

namespace {

constexpr double kAmpPauseSeconds = 0.2;
constexpr const char* kChanging = " >> ";
constexpr const char* kChangingBack = " << ";

// Sends `toOn` or `toOff` by what the label shows; a change under way or an
// unknown state sends nothing.
void AmpSwitch(Program& p, Label& label, const char* off, const char* on, const char* toOn,
               const char* toOff) {
  // While the label shows a changing marker, it matches neither state, so repeated clicks send
  // nothing until a report rewrites it.
  if (label.caption == off) {
    label.caption = kChanging;
    SendCommand(p, toOn, true, kAmpPauseSeconds);
  } else if (label.caption == on) {
    label.caption = kChangingBack;
    SendCommand(p, toOff, true, kAmpPauseSeconds);
  }
}

}  // namespace

void AmpPowerCmd(Program& p) {
  // The request is cleared first, so it counts as served even when the label's state sends
  // nothing.
  p.main.requests.ampPwr = false;
  AmpSwitch(p, p.main.lblAmpPwr, "OFF", "ON", "O2", "O1");
}

void AmpOperateCmd(Program& p) {
  p.main.requests.ampOpr = false;
  AmpSwitch(p, p.main.lblAmpOpStby, "Standby", "Operate", "O4", "O3");
}

void AmpTuneCmd(Program& p) {
  frmQD6250& f = p.main;
  LinkState& link = p.link;
  f.requests.tuneAmp = false;
  const std::string key(1, vocab::kSyncTransmit);
  const std::string release(1, vocab::kSyncReceive);
  // While a tune carrier runs, any call releases it, whatever the label shows.
  if (link.TuneTimerOn) {
    link.TuneTimerOn = false;
    link.SyncChar = release;
    SendCommand(p, release, false, kAmpPauseSeconds);
    return;
  }
  // Keying is refused with a beep on a busy transmitter or a disallowed frequency.
  if (f.lblAmpTuned.caption != "Start Tune") return;
  // The carrier goes out on the radio's frequency.
  if (TransmitterBusy(p) || !RadioFrequencyAllowsTransmit(p) || !GuardAllowsTransmit(p)) {
    p.windowing.Beep();
    return;
  }
  f.lblAmpTuned.caption = kChanging;
  link.TuneTimerOn = true;
  link.TuneStartTime = p.clock.TimeOfDay();
  f.KeyedFreqReports = p.status.FreqReports;
  SendCommand(p, key, false, kAmpPauseSeconds);
  link.SyncChar = key;
}

}  // namespace qd
