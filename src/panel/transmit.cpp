#include "panel/transmit.h"

#include <optional>

#include "link/reply_reader.h"
#include "link/send.h"
#include "link/sync.h"
#include "panel/busy_scope.h"
#include "panel/radio_refusals.h"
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

// Syncs sent since the last answer (the one just sent counts): beyond this
// the radio has not been heard for two syncs and may be anywhere.
constexpr int kMaxSyncsUnheardToKey = 2;

bool MayKeyHere(Program& p) {
  return p.main.ModeText == "REMOTE" && !p.link.ScanActive &&
         p.link.SyncFailCount <= kMaxSyncsUnheardToKey;
}

// Keys the transmitter now, remembering the frequency report it keyed on.
void Key(Program& p) {
  p.main.KeyedFreqReports = p.status.FreqReports;
  p.link.SyncChar = kKey;
  gSendSync(p, kKey);
}

void SetTransmitButtons(frmQD6250& f, Button& other, bool enabled) {
  for (Button* b : {&other, &f.cmdSwap, &f.cmdPTT}) b->enabled = enabled;
}

// A keyed transmitter stays keyed only while the guard allows its transmit VFO
// and the radio's frequency, if it reported one since keying, is in band.
bool KeyingStillAllowed(Program& p) {
  if (!GuardAllowsTransmit(p) || !MayKeyHere(p)) return false;
  return p.status.FreqReports == p.main.KeyedFreqReports || RadioFrequencyAllowsTransmit(p);
}

// Push-to-talk refused: yield until the mouse and the external key are released.
void AwaitPttRelease(Program& p) {
  while (p.main.PttHeld || !p.main.ExtPttState) DoEvents(p);
}

// Push-to-talk: key unless refused; returns the split return frequency item
// ("" without split), or nullopt when refused.
std::optional<std::string> KeyForPtt(Program& p) {
  frmQD6250& f = p.main;
  if (!f.cmdPTT.enabled) return std::nullopt;
  if (!SplitOn(f)) {
    if (!RadioFrequencyAllowsTransmit(p)) return std::nullopt;
    Key(p);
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
  WriteRadioPort(p, b + vocab::kLineFeed);
  Key(p);
  WaitSeconds(p, kPttSplitSettleSeconds);
  return a;
}

}  // namespace

bool FrequencyAllowsTransmit(Program& p, const std::string& freqItem) {
  if (!MayKeyHere(p) || !vocab::IsCodeWithDigits(freqItem, vocab::kFreq, vocab::kFreqDigits))
    return false;
  try {
    return InBand(p, freqItem);
  } catch (const RuntimeError&) {
    return false;
  }
}

bool RadioFrequencyAllowsTransmit(Program& p) {
  return p.status.FreqWellFormed && UnreportedFreqInBand(p) &&
         FrequencyAllowsTransmit(p, p.status.Text(Item::Freq));
}

bool StartTransmit(Program& p) {
  frmQD6250& f = p.main;
  if (!f.cmdXmit.enabled || f.cmdXmit.caption != "&XMT ON") return false;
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
    WriteRadioPort(p, b + vocab::kLineFeed);
    WaitSeconds(p, kSplitRetuneSeconds);
  } else if (!RadioFrequencyAllowsTransmit(p) || !GuardAllowsTransmit(p)) {
    return false;
  }
  Key(p);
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
    WriteRadioPort(p, vocab::kFreq + f.SplitSavedVfoA + vocab::kLineFeed);
    f.SplitSavedVfoA.clear();
  }
  f.TransmitOn = false;
  // However it ended, station software no longer owns a transmission.
  p.cat.PttClient.reset();
  f.cmdXmit.caption = "&XMT ON";
  SetTransmitButtons(f, f.cmdTune, true);
}

void XmitCmd(Program& p) {
  p.main.requests.xmit = false;
  if (p.main.cmdXmit.caption == "&XMT OFF")
    StopTransmit(p);
  else
    StartTransmit(p);
}

void TuneCmd(Program& p) {
  frmQD6250& f = p.main;
  f.requests.tune = false;
  if (f.cmdTune.caption == "T&UNE OFF") {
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
  // The carrier goes out on the radio's own frequency, also with split.
  if (!f.cmdTune.enabled || !RadioFrequencyAllowsTransmit(p) || !GuardAllowsTransmit(p)) return;
  if (RefusedUnheard(p)) return;
  f.TuneSavedMode = p.status.Text(Item::Mode);
  f.TuneSavedSource = p.status.Text(Item::AudioSource);
  SetMode(p, "M3");
  // The mode change read a reply: ask again right before keying.
  if (!RadioFrequencyAllowsTransmit(p)) {
    SetMode(p, f.TuneSavedMode);
    return;
  }
  Key(p);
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

  const std::optional<std::string> splitReturn = KeyForPtt(p);
  if (!splitReturn) {
    AwaitPttRelease(p);
    return;
  }
  std::string pendingReturn = *splitReturn;
  bool keyed = true;
  while (f.PttHeld || !f.ExtPttState || !pendingReturn.empty()) {
    DoEvents(p);
    const bool held = f.PttHeld || !f.ExtPttState;
    if (keyed && (!held || !KeyingStillAllowed(p))) {
      p.link.SyncChar = kRelease;
      keyed = false;
      if (!pendingReturn.empty()) {
        WriteRadioPort(p, kRelease);
        WaitSeconds(p, kSplitRetuneSeconds);
        WriteRadioPort(p, pendingReturn + vocab::kLineFeed);
        pendingReturn.clear();
      }
    }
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
  SetPttEnable(p, p.module.PttEnableWanted && PttEnableAllowed(p) && MayKeyHere(p));
}

void EndBlockedTransmissions(Program& p) {
  frmQD6250& f = p.main;
  const bool keyedHere = p.link.SyncChar == kKey;
  // A report may have waited while a held button kept the loop away: judged
  // before the key is repeated, not after.
  if (keyedHere && p.MSComm1.InBufferCount() > 0) ReadReply(p);
  const bool blocked = keyedHere && !KeyingStillAllowed(p);
  if (f.cmdTune.caption == "T&UNE OFF" && (!f.cmdTune.enabled || blocked)) TuneCmd(p);
  if (f.cmdXmit.caption == "&XMT OFF" && (!f.cmdXmit.enabled || blocked)) XmitCmd(p);
  if (p.link.TuneTimerOn && blocked) {
    p.link.TuneTimerOn = false;
    p.link.SyncChar = kRelease;
    gSendSync(p, kRelease);
  }
}

void RegisterTransmitHandlers(Program& p) {
  OnAction(p, "cmdPTT", "MouseDown",
           [](Program& p, const Action& a) { cmdPTT_MouseDown(p, a.button); });
  OnAction(p, "cmdPTT", "MouseUp", [](Program& p, const Action&) { cmdPTT_MouseUp(p); });
}

}  // namespace qd
