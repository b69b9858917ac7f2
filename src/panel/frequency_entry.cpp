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
#include "status/indicators.h"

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

// One step of a digit on the display; a step past either end beeps and leaves
// the frequency. A stray shown value (not a frequency in range) steps nothing.
void StepShown(Program& p, int digit, int button) {
  frmQD6250& f = p.main;
  std::int32_t v = ShownValue(ShownDigits(f));
  if (v < 0) return;
  const std::int32_t step = DigitPlaceValue(digit);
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
  const std::string digits = FreqDigitText(v);
  for (int i = 0; i < kDigits; ++i) f.cmdF[i].caption = digits.substr(i, 1);
}

// Input that arrives while the radio takes a frequency is shown at once and
// counted; the rest of the window's input waits for the repeat's next yield.
bool WaitServingTuning(Program& p, double seconds, const std::function<bool()>& done) {
  return WaitTakingInput(p, seconds, IsTuningInput, done);
}

// A key decided since the press (XMT, a foot switch, station software) locks
// the digits at once: the steps are dropped, the hold ends and the row shows
// the radio again.
bool StepsMayGoOut(Program& p) {
  if (!p.main.FreqEntryLocked && RetuneAllowed(p, "VFO A")) return true;
  p.main.DigitHeld = false;
  p.main.KeyStepPending = false;
  ShowFreq(p);
  return false;
}

// Sends the shown frequency, the radio's pause and its answer taken while
// the operator's tuning goes on. False when the radio may not be retuned now.
bool SendShown(Program& p) {
  const std::string digits = ShownDigits(p.main);
  if (ShownValue(digits) < 0) return true;
  if (!StepsMayGoOut(p)) return false;
  SendCommand(p, std::string(1, vocab::kFreq) + digits, true, 0);
  WaitServingTuning(p, kFreqPauseSeconds, {});
  ReadReply(p, [&p](double seconds, const std::function<bool()>& done) {
    return WaitServingTuning(p, seconds, done);
  });
  GuardPttEnable(p);
  return true;
}

// The repeat: one pass per step of a held digit, each pass sending the shown
// frequency (a held digit's first five, then every second one); steps that
// arrived meanwhile ride along. When input stops, the final frequency is sent
// once more, and again if more arrived during that send.
void TuneRepeat(Program& p) {
  frmQD6250& f = p.main;
  BusyScope busy(f.DigitBusy);
  DoEvents(p, 0);
  while (true) {
    while (f.DigitHeld || f.KeyStepPending) {
      if ((RetuneLocked(p) || f.FreqEntryLocked) && !StepsMayGoOut(p)) return;
      // A click on XMT or TUNE waits for the main loop: a hold (or a press that
      // took it over) must not keep it waiting; what is shown still goes out.
      if (f.requests.xmit || f.requests.tune) f.DigitHeld = false;
      const bool fresh = f.KeyStepPending;
      f.KeyStepPending = false;
      // A press took its first step itself.
      if (f.DigitHeld && f.DigitRepeatCount > 0) StepShown(p, f.HeldDigit, f.HeldButton);
      if (ShownValue(ShownDigits(f)) < 0) {
        // Nothing to step from a stray value; wait for the release.
        DoEvents(p);
        continue;
      }
      const bool send =
          fresh || f.DigitRepeatCount < kStepsAlwaysSent || f.DigitRepeatCount % 2 == 0;
      if (send && !SendShown(p)) return;
      // A very long hold keeps the alternation instead of overflowing.
      f.DigitRepeatCount =
          f.DigitRepeatCount == INT16_MAX ? kStepsAlwaysSent + 1 : f.DigitRepeatCount + 1;
      DoEvents(p, 0);
    }
    if (!SendShown(p)) return;
    if (!f.DigitHeld && !f.KeyStepPending) break;
  }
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

namespace {

// A press (held until its release) or a single step of one digit.
void TuneInput(Program& p, int digit, int button, bool held) {
  frmQD6250& f = p.main;
  // Transmitting says why (the radio's report of transmit locks the digits
  // too); the radio's channels lock them silently.
  if (!RetuneAllowed(p, "VFO A") || f.FreqEntryLocked) return;
  if (DigitRefused(p)) return;
  if (held) {
    f.DigitHeld = true;
    f.HeldDigit = digit;
    f.HeldButton = button;
    f.DigitRepeatCount = 0;
  }
  f.lblInfo.caption = "";
  // The display follows at once; the radio with the next frequency sent.
  StepShown(p, digit, button);
  f.KeyStepPending = true;
  if (!f.DigitBusy) {
    TuneRepeat(p);
    gUpdateDisplay(p);
  }
}

}  // namespace

void cmdF_MouseDown(Program& p, int index, int button) {
  if (index < 0 || index > kDigits - 1 + 6) return;
  if (index >= kDigits)
    TuneInput(p, index - 6, button, false);
  else
    TuneInput(p, index, button, true);
}

void cmdF_MouseUp(Program& p) {
  p.main.DigitHeld = false;
}

void cmdF_Step(Program& p, int index, int button) {
  if (index < 0 || index >= kDigits) return;
  TuneInput(p, index, button, false);
}

void Form_KeyDown(Program& p, int keyCode, int) {
  if (keyCode != kKeyUp && keyCode != kKeyDown) return;
  const std::optional<int> digit = StepSizeDigit(p.main.cmbStepSize.text);
  if (!digit) return;
  cmdF_MouseDown(p, *digit + 6, keyCode == kKeyUp ? kStepUp : kStepDown);
}

bool IsTuningInput(const Action& a) {
  if (a.form != "frmQD6250") return false;
  if (a.control == "Form") return a.event == "KeyDown";
  const std::string base = ActionBaseName(a);
  const bool digitRow = base == "cmdF" || base == "cmdVFOB" || base == "cmdM";
  return digitRow && (a.event == "MouseDown" || a.event == "MouseUp" || a.event == "Step");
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
