#include "panel/frequency_entry.h"

#include <cstdint>
#include <cstdio>

#include "link/reply_reader.h"
#include "link/send.h"
#include "panel/busy_scope.h"
#include "panel/radio_refusals.h"
#include "panel/transmit_supervisor.h"
#include "program/events.h"
#include "state/vocabulary.h"
#include "status/band_guard.h"
#include "status/display_pass.h"

namespace qd {

namespace {

constexpr int kDigits = vocab::kFreqDigits;
constexpr double kFreqPauseSeconds = 0.4;
// A held button sends each of its first steps, then every second one.
constexpr std::int16_t kStepsAlwaysSent = 5;

bool InRange(std::int32_t v) {
  return v >= vocab::kLowestFreq && v <= vocab::kHighestFreq;
}

std::string ShownDigits(const frmQD6250& f) {
  std::string digits;
  for (const Button& b : f.cmdF) digits += b.caption;
  return digits;
}

// The shown frequency, or -1 when the captions are not a frequency in range.
std::int32_t ShownValue(const std::string& digits) {
  if (!vocab::IsFreqDigits(digits)) return -1;
  const std::int32_t v = std::stoi(digits);
  return InRange(v) ? v : -1;
}

void SendFreq(Program& p, const std::string& digits) {
  SendCommand(p, std::string(1, vocab::kFreq) + digits, true, kFreqPauseSeconds);
  ReadReply(p);
  GuardPttEnable(p);
}

// The row goes back to the frequency the radio reported.
void ShowRadioFrequency(Program& p) {
  const std::string& item = p.status.Text(vocab::Item::Freq);
  if (!p.status.FreqWellFormed || !vocab::IsCodeWithDigits(item, vocab::kFreq, kDigits)) return;
  for (int i = 0; i < kDigits; ++i) p.main.cmdF[i].caption = item.substr(1 + i, 1);
}

// A key decided since the press (XMT, a foot switch, station software) locks
// the digits at once: the step is refused and the row shows the radio again.
bool StepMayGoOut(Program& p) {
  if (RetuneAllowed(p, "VFO A")) return true;
  ShowRadioFrequency(p);
  return false;
}

// The repeat of a press (held) or of a single step: one step per pass while
// the button is held or a step is pending, then the final frequency again.
void TuneDigit(Program& p, int digit, int button, bool held) {
  frmQD6250& f = p.main;
  {
    BusyScope busy(f.DigitBusy);
    f.DigitHeld = held;
    // A press always steps once, even when its release is already queued
    // behind it and arrives in the first yield.
    f.KeyStepPending = true;
    const std::int32_t step = DigitPlaceValue(digit);
    f.lblInfo.caption = "";
    DoEvents(p, 0);

    f.DigitRepeatCount = 0;
    std::string digits = ShownDigits(f);
    while (f.DigitHeld || f.KeyStepPending) {
      f.KeyStepPending = false;
      if (RetuneLocked(p)) {
        StepMayGoOut(p);
        f.DigitHeld = false;
        break;
      }
      std::int32_t v = ShownValue(digits);
      if (v < 0) {
        // Nothing to step from a stray value; wait for the release.
        DoEvents(p);
        continue;
      }
      if (button == kStepUp) {
        if (v + step > vocab::kHighestFreq)
          p.windowing.Beep();
        else
          v += step;
      } else if (button == kStepDown) {
        if (v - step < vocab::kLowestFreq)
          p.windowing.Beep();
        else
          v -= step;
      }
      digits = FreqDigitText(v);
      for (int i = 0; i < kDigits; ++i) f.cmdF[i].caption = digits.substr(i, 1);
      if (f.DigitRepeatCount < kStepsAlwaysSent || f.DigitRepeatCount % 2 == 0) SendFreq(p, digits);
      // A very long hold keeps the alternation instead of overflowing.
      f.DigitRepeatCount =
          f.DigitRepeatCount == INT16_MAX ? kStepsAlwaysSent + 1 : f.DigitRepeatCount + 1;
      DoEvents(p, 0);
    }
    f.DigitHeld = false;
  }
  if (ShownValue(ShownDigits(f)) >= 0 && StepMayGoOut(p)) SendFreq(p, ShownDigits(f));
  gUpdateDisplay(p);
}

// The digits show the radio's frequency: a step the radio cannot take (it is
// in LOCAL, silent or gone) leaves them as they are.
bool DigitRefused(Program& p) {
  return RefusedInLocal(p) || RefusedUnheard(p);
}

}  // namespace

std::int32_t DigitPlaceValue(int index) {
  std::int32_t value = 1;
  for (int i = index; i < kDigits - 1; ++i) value *= 10;
  return value;
}

std::string FreqDigitText(std::int32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%07d", static_cast<int>(v));
  return text;
}

std::optional<int> StepSizeDigit(const std::string& stepSize) {
  if (stepSize == "10Hz") return 6;
  if (stepSize == "100Hz") return 5;
  if (stepSize == "1KHz") return 4;
  if (stepSize == "10KHz") return 3;
  return std::nullopt;
}

void cmdF_MouseDown(Program& p, int index, int button) {
  const frmQD6250& f = p.main;
  if (f.DigitBusy || index < 0 || index > kDigits - 1 + 6) return;
  // Transmitting says why; the radio's channels lock the digits silently.
  if (!RetuneAllowed(p, "VFO A") || f.FreqEntryLocked) return;
  if (DigitRefused(p)) return;
  if (index >= kDigits)
    TuneDigit(p, index - 6, button, false);
  else
    TuneDigit(p, index, button, true);
}

void cmdF_MouseUp(Program& p) {
  p.main.DigitHeld = false;
}

void cmdF_Step(Program& p, int index, int button) {
  const frmQD6250& f = p.main;
  if (f.DigitBusy || index < 0 || index >= kDigits) return;
  // Transmitting says why; the radio's channels lock the digits silently.
  if (!RetuneAllowed(p, "VFO A") || f.FreqEntryLocked) return;
  if (DigitRefused(p)) return;
  TuneDigit(p, index, button, false);
}

void Form_KeyDown(Program& p, int keyCode, int) {
  frmQD6250& f = p.main;
  if (f.KeyDownBusy || (keyCode != kKeyUp && keyCode != kKeyDown)) return;
  const std::optional<int> digit = StepSizeDigit(f.cmbStepSize.text);
  if (!digit) return;
  BusyScope busy(f.KeyDownBusy);
  cmdF_MouseDown(p, *digit + 6, keyCode == kKeyUp ? kStepUp : kStepDown);
}

void RegisterFrequencyEntryHandlers(Program& p) {
  OnAction(p, "cmdF", "MouseDown",
           [](Program& p, const Action& a) { cmdF_MouseDown(p, ActionIndex(a), a.button); });
  OnAction(p, "cmdF", "MouseUp", [](Program& p, const Action&) { cmdF_MouseUp(p); });
  OnAction(p, "cmdF", "Step",
           [](Program& p, const Action& a) { cmdF_Step(p, ActionIndex(a), a.button); });
  OnAction(p, "Form", "KeyDown",
           [](Program& p, const Action& a) { Form_KeyDown(p, a.keyCode, a.shift); });
}

}  // namespace qd
