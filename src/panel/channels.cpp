#include "panel/channels.h"

#include "link/reply_reader.h"
#include "link/send.h"
#include "panel/busy_scope.h"
#include "panel/frequency_entry.h"
#include "panel/transmit_supervisor.h"
#include "program/events.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

using vocab::Item;

constexpr int kHighestChannel = 99;

std::string ChannelDigits(const frmQD6250& f) {
  return f.cmdM[0].caption + f.cmdM[1].caption;
}

// The channel the digit buttons show; anything but two digits counts as 00.
int ShownChannel(const frmQD6250& f) {
  const std::string digits = ChannelDigits(f);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.size() != 2 || !isDigit(digits[0]) || !isDigit(digits[1])) return 0;
  return (digits[0] - '0') * 10 + (digits[1] - '0');
}

void ShowChannelNumber(frmQD6250& f, int n) {
  f.cmdM[0].caption = std::string(1, static_cast<char>('0' + n / 10));
  f.cmdM[1].caption = std::string(1, static_cast<char>('0' + n % 10));
}

// One step of the tens (index 0) or units digit; past 99 or below 00 beeps.
void StepChannel(Program& p, int index, int button) {
  const int step = index == 0 ? 10 : 1;
  const int n = ShownChannel(p.main);
  const int next = button == 1 ? n + step : n - step;
  const bool refused = next > kHighestChannel || next < 0;
  if (refused) p.windowing.Beep();
  ShowChannelNumber(p.main, refused ? n : next);
}

// A channel's frequency may lie out of band: the radio is not retuned under a
// keyed transmitter, as the VFO digits are not. Returns whether it was sent.
bool SendChannel(Program& p) {
  if (!RetuneAllowed(p, "Channel " + ChannelDigits(p.main))) return false;
  SendCommand(p, std::string(1, vocab::kChannel) + ChannelDigits(p.main), true, 0.1);
  // The channel's frequency is known only from the radio's answer: filed
  // now, before any key press is served.
  ReadReply(p);
  return true;
}

}  // namespace

void cmdM_MouseDown(Program& p, int index, int button) {
  frmQD6250& f = p.main;
  if (index < 0 || index > 1 || (button != 1 && button != 2)) return;
  f.ChannelDigitHeld = true;
  f.ChannelHeldDigit = index;
  f.ChannelHeldButton = button;
  StepChannel(p, index, button);
  // A press while the repeat runs (a quick second click) joins it.
  if (f.ChannelDigitBusy) return;
  BusyScope busy(f.ChannelDigitBusy);
  while (true) {
    // Clicks meanwhile step at once; the wait still paces the repeat.
    WaitTakingInput(p, kChannelRepeatSeconds, IsTuningInput);
    DoEvents(p, 0);
    if (!f.ChannelDigitHeld) break;
    StepChannel(p, f.ChannelHeldDigit, f.ChannelHeldButton);
  }
  if (f.optChan[0].value) SendChannel(p);
}

void cmdM_MouseUp(Program& p) {
  p.main.ChannelDigitHeld = false;
}

void MemoryToVfo(Program& p) {
  p.main.requests.m2v = false;
  if (SendChannel(p)) p.main.lblInfo.caption = "Channel " + ChannelDigits(p.main);
}

// "P" + channel (2) + frequency digits (7) + mode digit (1): P0714250002.
void VfoToMemory(Program& p) {
  frmQD6250& f = p.main;
  f.requests.v2m = false;
  const std::string& freq = p.status.Text(Item::Freq);
  const std::string& mode = p.status.Text(Item::Mode);
  // What the radio last reported is stored; an unreadable report is not.
  if (!p.status.FreqWellFormed || !vocab::IsCodeWithDigits(mode, vocab::kMode, 1) ||
      mode[1] < '1' || mode[1] > '4') {
    ShowInfoMessage(p, "V->M: the radio has not reported a frequency and mode to store");
    return;
  }
  SendCommand(p, std::string(1, vocab::kChannelData) + ChannelDigits(f) + freq.substr(1) + mode[1],
              true, 0.1);
}

void optChan_Click(Program& p, int index) {
  frmQD6250& f = p.main;
  // Either way the radio is retuned, and the digits' lock would be lifted.
  if (RetuneLocked(p) && (index == 0 || index == 1)) {
    SelectOption(f.optChan, 1 - index);
    p.windowing.Beep();
    return;
  }
  if (index == 0) {
    f.FreqEntryLocked = true;
    // A second click keeps the VFO saved by the first.
    if (!vocab::IsFreqDigits(f.ChannelSavedVfo)) {
      f.ChannelSavedVfo.clear();
      for (const Button& b : f.cmdF) f.ChannelSavedVfo += b.caption;
      f.ChannelSavedMode = p.status.Text(Item::Mode);
    }
    if (std::string(1, vocab::kChannel) + ChannelDigits(f) != p.status.Text(Item::Channel))
      SendChannel(p);
  } else if (index == 1) {
    // Only once per channel use: the VFO may be retuned afterwards.
    if (vocab::IsFreqDigits(f.ChannelSavedVfo)) {
      for (std::size_t i = 0; i < f.cmdF.size(); ++i)
        f.cmdF[i].caption = f.ChannelSavedVfo.substr(i, 1);
      SetMode(p, f.ChannelSavedMode);
      SendCommand(p, vocab::kFreq + f.ChannelSavedVfo, true, 0.2);
      ReadReply(p);
      f.ChannelSavedVfo.clear();
    }
    f.FreqEntryLocked = false;
  }
}

void RegisterChannelHandlers(Program& p) {
  OnAction(p, "cmdM", "MouseDown",
           [](Program& p, const Action& a) { cmdM_MouseDown(p, ActionIndex(a), a.button); });
  OnAction(p, "cmdM", "MouseUp", [](Program& p, const Action&) { cmdM_MouseUp(p); });
  OnAction(p, "optChan", "Click",
           [](Program& p, const Action& a) { optChan_Click(p, ActionIndex(a)); });
}

}  // namespace qd
