#include "panel/transmit.h"

#include <optional>
#include <utility>

#include "link/reply_reader.h"
#include "link/send.h"
#include "link/sync.h"
#include "panel/busy_scope.h"
#include "panel/radio_refusals.h"
#include "panel/transmit_supervisor.h"
#include "platform/errors.h"
#include "program/events.h"
#include "status/band_guard.h"
#include "status/display_pass.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

using vocab::Item;

const std::string kKey(1, vocab::kSyncTransmit);
const std::string kRelease(1, vocab::kSyncReceive);
constexpr const char* kModesDiffer = "Modes must be same for Split";

bool SplitOn(const frmQD6250& f) {
  return f.lblSplit.caption == "Split On";
}

std::string Digits(const std::array<Button, 7>& row) {
  std::string digits;
  for (const Button& b : row) digits += b.caption;
  return digits;
}

std::string FreqItem(const std::array<Button, 7>& row) {
  return std::string(1, vocab::kFreq) + Digits(row);
}

// Shows VFO B's digits in the VFO A row: the transmit frequency.
void ShowVfoBAsA(frmQD6250& f) {
  for (std::size_t i = 0; i < f.cmdF.size(); ++i) f.cmdF[i].caption = f.cmdVFOB[i].caption;
}

void SetTransmitButtons(frmQD6250& f, Button& other, bool enabled) {
  for (Button* b : {&other, &f.cmdSwap, &f.cmdPTT}) b->enabled = enabled;
}

// Push-to-talk: key unless refused; returns the split return frequency item
// ("" without split), or nullopt when refused.
std::optional<std::string> KeyForPtt(Program& p) {
  frmQD6250& f = p.main;
  if (!f.cmdPTT.enabled || TransmitterBusy(p)) return std::nullopt;
  if (!SplitOn(f)) {
    if (!RadioFrequencyAllowsTransmit(p)) return std::nullopt;
    f.PttKeyed = true;
    KeyTransmitter(p);
    return std::string();
  }
  if (f.cmbMode.text != f.cmbVFOBMode.text) {
    p.windowing.MessageBox(kModesDiffer, p.link.ProgramTitle);
    f.lblSplit.caption = "Split Off";
    SelectOption(f.optTXVFO, 0);
    return std::nullopt;
  }
  const std::string a = FreqItem(f.cmdF);
  const std::string b = FreqItem(f.cmdVFOB);
  if (!FrequencyAllowsTransmit(p, b)) return std::nullopt;
  ShowVfoBAsA(f);
  f.PttSplitReturn = a;
  WriteSplitRetune(p, b + vocab::kLineFeed);
  f.PttKeyed = true;
  KeyTransmitter(p);
  WaitSeconds(p, kPttSplitSettleSeconds);
  return a;
}

}  // namespace

bool StartTransmit(Program& p) {
  frmQD6250& f = p.main;
  if (!f.cmdXmit.enabled || f.cmdXmit.caption != "&XMT ON" || TransmitterBusy(p)) return false;
  // Nothing would reach the radio: the button must not latch as if it did.
  if (RefusedUnheard(p)) return false;
  f.SplitSavedVfoA.clear();
  if (SplitOn(f)) {
    if (f.cmbMode.text != f.cmbVFOBMode.text) {
      p.windowing.MessageBox(kModesDiffer, p.link.ProgramTitle);
      p.windowing.Beep();
      return false;
    }
    // Refused before the VFO A row changes, so it never shows a frequency
    // the radio is not on.
    const std::string b = FreqItem(f.cmdVFOB);
    if (!FrequencyAllowsTransmit(p, b)) {
      p.windowing.Beep();
      return false;
    }
    f.SplitSavedVfoA = Digits(f.cmdF);
    ShowVfoBAsA(f);
    WriteSplitRetune(p, b + vocab::kLineFeed);
    WaitSeconds(p, kSplitRetuneSeconds);
  } else if (!RadioFrequencyAllowsTransmit(p) || !GuardAllowsTransmit(p)) {
    return false;
  }
  KeyTransmitter(p);
  f.TransmitOn = true;
  f.cmdXmit.caption = "&XMT OFF";
  SetTransmitButtons(f, f.cmdTune, false);
  return true;
}

void StopTransmit(Program& p) {
  frmQD6250& f = p.main;
  p.link.SyncChar = kRelease;
  gSendSync(p, kRelease);
  // The return to VFO A follows the way the transmission started.
  if (vocab::IsFreqDigits(f.SplitSavedVfoA)) {
    WaitSeconds(p, kSplitRetuneSeconds);
    WriteSplitRetune(p, vocab::kFreq + f.SplitSavedVfoA + vocab::kLineFeed);
    f.SplitSavedVfoA.clear();
  }
  f.TransmitOn = false;
  // However it ended, station software no longer owns a transmission.
  p.cat.PttClient.reset();
  f.cmdXmit.caption = "&XMT ON";
  SetTransmitButtons(f, f.cmdTune, true);
}

void XmitCmd(Program& p) {
  frmQD6250& f = p.main;
  f.requests.xmit = false;
  const bool clickStops = std::exchange(f.XmitClickStops, false);
  if (f.cmdXmit.caption == "&XMT OFF")
    StopTransmit(p);
  else if (!clickStops)
    StartTransmit(p);
}

void TuneCmd(Program& p) {
  frmQD6250& f = p.main;
  f.requests.tune = false;
  if (f.cmdTune.caption == "T&UNE OFF") {
    f.TuneClickStops = false;
    p.link.SyncChar = kRelease;
    gSendSync(p, kRelease);
    ReadReply(p);
    SetMode(p, f.TuneSavedMode);
    // Only a source of the "H" cycle can be stepped back to.
    const std::string& saved = f.TuneSavedSource;
    const bool steppable = saved == "H1" || saved == "H2" || saved == "H3";
    int steps = 0;
    while (steppable && p.status.Text(Item::AudioSource) != saved && steps < kMaxSourceSteps) {
      SendCommand(p, std::string(1, vocab::kAudioSource), true, 0.5);
      ReadReply(p);
      ++steps;
    }
    if (steppable && p.status.Text(Item::AudioSource) != saved)
      ShowInfoMessage(p, "Tune: the radio's audio source did not return to " + saved);
    f.cmdTune.caption = "T&UNE ON";
    SetTransmitButtons(f, f.cmdXmit, true);
    return;
  }
  if (std::exchange(f.TuneClickStops, false)) return;  // it ended meanwhile
  // The carrier goes out on the radio's own frequency, also with split.
  if (!f.cmdTune.enabled || TransmitterBusy(p) || !RadioFrequencyAllowsTransmit(p) ||
      !GuardAllowsTransmit(p))
    return;
  if (RefusedUnheard(p)) return;
  f.TuneSavedMode = p.status.Text(Item::Mode);
  f.TuneSavedSource = p.status.Text(Item::AudioSource);
  SetMode(p, "M3");
  // The mode change read a reply: ask again right before keying.
  if (!RadioFrequencyAllowsTransmit(p)) {
    SetMode(p, f.TuneSavedMode);
    return;
  }
  KeyTransmitter(p);
  f.cmdTune.caption = "T&UNE OFF";
  SetTransmitButtons(f, f.cmdXmit, false);
}

void cmdPTT_MouseDown(Program& p, int button) {
  frmQD6250& f = p.main;
  if (f.PttLoopRunning) {
    // Another press while the loop runs: a left press holds again.
    if (button == 1) f.PttHeld = true;
    return;
  }
  BusyScope running(f.PttLoopRunning);
  f.PttHeld = button == 1;
  DoEvents(p);
  if (!f.PttHeld && f.ExtPttState) return;
  // A refused press waits for nothing: its release just ends the hold.
  if (!KeyForPtt(p)) return;
  // The supervisor releases the key (and returns a split to VFO A) at the
  // yield that sees the button and the external key let go, or the guard
  // forbid it, whatever loop or dialog runs meanwhile.
  while (f.PttKeyed || !f.PttSplitReturn.empty()) {
    DoEvents(p);
    SyncTick(p);
    gUpdateDisplay(p);
  }
}

void cmdPTT_MouseUp(Program& p) {
  p.main.PttHeld = false;
}

void TogglePttEnable(Program& p) {
  p.main.requests.pttEn = false;
  p.module.PttEnableWanted = !p.module.PttEnableWanted;
  // Switched on only where the guard allows it.
  SetPttEnable(p, p.module.PttEnableWanted && PttEnableAllowed(p) && KeyingPossibleHere(p));
}

void RegisterTransmitHandlers(Program& p) {
  RegisterTransmitSupervisor(p);
  OnAction(p, "cmdPTT", "MouseDown",
           [](Program& p, const Action& a) { cmdPTT_MouseDown(p, a.button); });
  OnAction(p, "cmdPTT", "MouseUp", [](Program& p, const Action&) { cmdPTT_MouseUp(p); });
}

}  // namespace qd
