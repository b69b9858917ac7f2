#include "panel/transmit_supervisor.h"

#include "link/reply_reader.h"
#include "link/send.h"
#include "link/sync.h"
#include "panel/receiver_adjustments.h"
#include "panel/transmit.h"
#include "platform/errors.h"
#include "status/band_guard.h"

namespace qd {

namespace {

const std::string kKey(1, vocab::kSyncTransmit);
const std::string kRelease(1, vocab::kSyncReceive);

bool KeyedHere(const Program& p) {
  return p.link.SyncChar == kKey;
}

// Inside a wait of the link an exchange with the radio is under way: the watch
// may send a release, but reads nothing and runs no procedure.
bool AtYield(const Program& p) {
  return !p.inLinkWait;
}

void ShowTimeOut(Program& p) {
  ShowInfoMessage(p, "Timeout: Tune Cancelled");
  if (AtYield(p))
    RefreshStatus(p);
  else
    p.main.requests.getStatus = true;
}

// The amplifier's tune carrier ends 20 s after it began, whatever loop runs.
void AmpTuneTimeLimit(Program& p) {
  LinkState& link = p.link;
  if (!link.TuneTimerOn) return;
  const float now = static_cast<float>(p.clock.TimeOfDay());
  if (static_cast<float>(link.TuneStartTime) > now) {
    link.TuneStartTime -= kSecondsPerDay;  // midnight passed
    return;
  }
  if (p.clock.TimeOfDay() - link.TuneStartTime <= kTuneTimeoutSeconds) return;
  link.TuneTimerOn = false;
  ReleaseTransmitter(p);
  ShowTimeOut(p);
}

// The push-to-talk button and the external key: a key is held only while one
// of them is. The key's line is read here, not only at its port event, so a
// release is seen inside a wait too.
bool PttStillHeld(Program& p) {
  frmQD6250& f = p.main;
  if (p.link.ExtPttEnabled && p.MSComm1.IsOpen()) f.ExtPttState = p.MSComm1.DsrHolding();
  return f.PttHeld || !f.ExtPttState;
}

// Ends push-to-talk: "U" at once; with split, the return to VFO A follows.
void ReleasePtt(Program& p) {
  frmQD6250& f = p.main;
  f.PttKeyed = false;
  if (!p.MSComm1.IsOpen()) p.link.ReleaseOwed = true;
  p.link.SyncChar = kRelease;
  if (f.PttSplitReturn.empty()) {
    gSendSync(p, kRelease);
    return;
  }
  WriteRadioPort(p, kRelease);
  WaitSeconds(p, kSplitRetuneSeconds);
  WriteSplitRetune(p, f.PttSplitReturn + vocab::kLineFeed);
  f.PttSplitReturn.clear();
}

// Whatever ended a transmission (the radio, the amplifier's "tuned", the
// supervisor inside a wait), the buttons follow once the link is free.
void FinishEndedTransmissions(Program& p) {
  frmQD6250& f = p.main;
  if (KeyedHere(p)) return;
  if (f.cmdXmit.caption == "&XMT OFF") StopTransmit(p);
  if (f.cmdTune.caption == "T&UNE OFF") TuneCmd(p);
}

// A keyed transmitter the guard no longer allows: released at once; at a
// yield its button's procedure ends it as a click would.
void EndForbiddenKeying(Program& p) {
  frmQD6250& f = p.main;
  if (!KeyedHere(p)) return;
  const bool tuneBlocked = f.cmdTune.caption == "T&UNE OFF" && !f.cmdTune.enabled;
  const bool xmitBlocked = f.cmdXmit.caption == "&XMT OFF" && !f.cmdXmit.enabled;
  if (!tuneBlocked && !xmitBlocked && KeyingStillAllowed(p)) return;
  if (f.PttKeyed) {
    ReleasePtt(p);
    return;
  }
  if (p.link.TuneTimerOn) p.link.TuneTimerOn = false;
  ReleaseTransmitter(p);
}

// The keep-alive: the sync character repeated and its answer read, in every
// loop, so a keyed transmitter neither drops nor counts its answers unheard.
void KeepAlive(Program& p) {
  if (KeyedHere(p)) SyncTick(p);
}

// A key asked for while the radio's port is gone is refused now, not served
// seconds later when the port is back and the operator has moved on. A click
// meant to stop is left: the stop procedures run once the link is free.
void DropKeysWhilePortLost(Program& p) {
  if (!p.link.RadioPortLost) return;
  RequestFlags& r = p.main.requests;
  if (r.xmit && !p.main.XmitClickStops && p.main.cmdXmit.caption == "&XMT ON") r.xmit = false;
  if (r.tune && !p.main.TuneClickStops && p.main.cmdTune.caption == "T&UNE ON") r.tune = false;
  r.tuneAmp = false;
}

}  // namespace

bool KeyingPossibleHere(Program& p) {
  return p.main.ModeText == "REMOTE" && !p.link.ScanActive && p.MSComm1.IsOpen() &&
         p.link.SyncFailCount <= kMaxSyncsUnheardToKey;
}

bool FrequencyAllowsTransmit(Program& p, const std::string& freqItem) {
  if (!KeyingPossibleHere(p) ||
      !vocab::IsCodeWithDigits(freqItem, vocab::kFreq, vocab::kFreqDigits))
    return false;
  try {
    return InBand(p, freqItem);
  } catch (const RuntimeError&) {
    return false;
  }
}

bool RadioFrequencyAllowsTransmit(Program& p) {
  return p.status.FreqWellFormed && UnreportedFreqInBand(p) &&
         FrequencyAllowsTransmit(p, p.status.Text(vocab::Item::Freq));
}

void KeyTransmitter(Program& p) {
  p.main.KeyedFreqReports = p.status.FreqReports;
  p.link.SyncChar = kKey;
  gSendSync(p, kKey);
}

void ReleaseTransmitter(Program& p) {
  if (!p.MSComm1.IsOpen()) p.link.ReleaseOwed = true;
  p.link.SyncChar = kRelease;
  p.link.LastSyncChar = kKey;  // so gSendSync sends the change now
  gSendSync(p, kRelease);
}

bool KeyingStillAllowed(Program& p) {
  if (!GuardAllowsTransmit(p) || !KeyingPossibleHere(p)) return false;
  return p.status.FreqReports == p.main.KeyedFreqReports || RadioFrequencyAllowsTransmit(p);
}

bool TransmitterBusy(const Program& p) {
  const frmQD6250& f = p.main;
  return KeyedHere(p) || f.TransmitOn || f.PttKeyed || !f.PttSplitReturn.empty() ||
         !f.SplitSavedVfoA.empty() || p.link.TuneTimerOn || f.cmdTune.caption == "T&UNE OFF";
}

bool TransmitterMayBeKeyed(const Program& p) {
  return TransmitterBusy(p) || p.status.TransmitterKeyed;
}

bool RetuneLocked(const Program& p) {
  return TransmitterMayBeKeyed(p);
}

bool RetuneAllowed(Program& p, const std::string& what) {
  if (!RetuneLocked(p)) return true;
  ShowInfoMessage(p, what + ": not retuned while transmitting");
  return false;
}

void WriteSplitRetune(Program& p, const std::string& freqItem) {
  p.link.SplitRetuneWriting = true;
  WriteRadioPort(p, freqItem);
  p.link.SplitRetuneWriting = false;
}

void SuperviseTransmitter(Program& p) {
  frmQD6250& f = p.main;
  DropKeysWhilePortLost(p);
  if (f.ModeText != "REMOTE") return;
  AmpTuneTimeLimit(p);
  if (f.PttKeyed && !PttStillHeld(p)) ReleasePtt(p);
  EndForbiddenKeying(p);
  if (!AtYield(p)) return;
  KeepAlive(p);
  FinishEndedTransmissions(p);
}

void EndBlockedTransmissions(Program& p) {
  frmQD6250& f = p.main;
  const bool keyedHere = KeyedHere(p);
  // A report may have waited while a held button kept the loop away: judged
  // before the key is repeated, not after.
  if (keyedHere && p.MSComm1.InBufferCount() > 0) ReadReply(p);
  const bool blocked = keyedHere && !KeyingStillAllowed(p);
  if (f.cmdTune.caption == "T&UNE OFF" && (!f.cmdTune.enabled || blocked)) TuneCmd(p);
  if (f.cmdXmit.caption == "&XMT OFF" && (!f.cmdXmit.enabled || blocked)) XmitCmd(p);
  if (p.link.TuneTimerOn && blocked) {
    p.link.TuneTimerOn = false;
    ReleaseTransmitter(p);
  }
}

void RegisterTransmitSupervisor(Program& p) {
  for (const Watch& w : p.watches)
    if (w.target<void (*)(Program&)>() && *w.target<void (*)(Program&)>() == &SuperviseTransmitter)
      return;
  p.watches.emplace_back(&SuperviseTransmitter);
}

}  // namespace qd
