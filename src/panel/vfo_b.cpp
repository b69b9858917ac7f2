#include "panel/vfo_b.h"

#include <cstdint>
#include <string>

#include "link/send.h"
#include "panel/busy_scope.h"
#include "panel/frequency_entry.h"
#include "panel/mode_agc.h"
#include "panel/transmit_supervisor.h"
#include "program/events.h"
#include "state/vocabulary.h"
#include "status/setting_commands.h"

namespace qd {

namespace {

constexpr int kDigits = vocab::kFreqDigits;
constexpr double kRepeatSeconds = 0.25;
constexpr double kSwapPauseSeconds = 0.4;

void ShowVfoB(frmQD6250& f, const std::string& digits) {
  for (int i = 0; i < kDigits; ++i) f.cmdVFOB[i].caption = digits.substr(i, 1);
}

// One step of a VFO B digit: a shown value outside the range is first pulled
// to its nearer end; a step past either end is refused silently.
void StepVfoB(frmQD6250& f, int index, int button) {
  std::string digits;
  for (const Button& b : f.cmdVFOB) digits += b.caption;
  std::int32_t v = vocab::IsFreqDigits(digits) ? std::stoi(digits) : 0;
  if (v < vocab::kLowestFreq || v > vocab::kHighestFreq) {
    v = v < vocab::kLowestFreq ? vocab::kLowestFreq : vocab::kHighestFreq;
    ShowVfoB(f, FreqDigitText(v));
  }
  if (button == kStepUp) v += DigitPlaceValue(index);
  if (button == kStepDown) v -= DigitPlaceValue(index);
  if (v < vocab::kLowestFreq || v > vocab::kHighestFreq) return;
  ShowVfoB(f, FreqDigitText(v));
}

}  // namespace

void cmdVFOB_MouseDown(Program& p, int index, int button) {
  frmQD6250& f = p.main;
  if (index < 0 || index >= kDigits) return;
  f.VfoBDigitHeld = true;
  f.VfoBHeldDigit = index;
  f.VfoBHeldButton = button;
  StepVfoB(f, index, button);
  // A press while the repeat runs (a quick second click) joins it.
  if (f.VfoBDigitBusy) return;
  BusyScope busy(f.VfoBDigitBusy);
  while (true) {
    // Clicks meanwhile step at once; the wait still paces the repeat.
    WaitTakingInput(p, kRepeatSeconds, IsTuningInput);
    DoEvents(p, 0);
    if (!f.VfoBDigitHeld) break;
    StepVfoB(f, f.VfoBHeldDigit, f.VfoBHeldButton);
  }
}

void cmdVFOB_MouseUp(Program& p) {
  p.main.VfoBDigitHeld = false;
}

void cmdVFOB_Step(Program& p, int index, int button) {
  if (index < 0 || index >= kDigits) return;
  StepVfoB(p.main, index, button);
}

void optTXVFO_Click(Program& p, int index) {
  frmQD6250& f = p.main;
  if (index == 0) {
    f.lblSplit.caption = "Split Off";
  } else if (index == 1) {
    if (f.cmbMode.text != f.cmbVFOBMode.text) {
      p.windowing.MessageBox("Modes must be same for Split", p.link.ProgramTitle);
      f.lblSplit.caption = "Split Off";
      SelectOption(f.optTXVFO, 0);
    } else {
      f.lblSplit.caption = "Split On";
    }
  }
}

void CopyVfoAToB(Program& p) {
  frmQD6250& f = p.main;
  f.requests.a2b = false;
  for (int i = 0; i < kDigits; ++i) f.cmdVFOB[i].caption = f.cmdF[i].caption;
}

void SwapVfos(Program& p) {
  frmQD6250& f = p.main;
  f.requests.swap = false;
  // The radio is tuned only through VFO A; while it transmits or works its
  // own channels, swapping would retune it under the operator's hand.
  if (f.FreqEntryLocked || !RetuneAllowed(p, "Swap")) return;
  std::string digits;
  for (int i = 0; i < kDigits; ++i) {
    std::swap(f.cmdF[i].caption, f.cmdVFOB[i].caption);
    digits += f.cmdF[i].caption;
  }
  if (!vocab::IsFreqDigits(digits) || std::stoi(digits) < vocab::kLowestFreq ||
      std::stoi(digits) > vocab::kHighestFreq)
    return;
  const std::string freq = std::string(1, vocab::kFreq) + digits + vocab::kLineFeed;
  std::string mode;
  if (f.cmbVFOBMode.text != f.cmbMode.text) {
    const std::string vfoBMode = f.cmbVFOBMode.text;
    f.cmbVFOBMode.text = f.cmbMode.text;
    mode = ModeSteps(p, ModeCmdString(vfoBMode));
  }
  // One write, so the radio takes the mode and the frequency together.
  WriteRadioPort(p, mode.empty() ? freq : mode + vocab::kLineFeed + freq);
  WaitSeconds(p, kSwapPauseSeconds);
}

void RegisterVfoBHandlers(Program& p) {
  OnAction(p, "cmdVFOB", "MouseDown",
           [](Program& p, const Action& a) { cmdVFOB_MouseDown(p, ActionIndex(a), a.button); });
  OnAction(p, "cmdVFOB", "MouseUp", [](Program& p, const Action&) { cmdVFOB_MouseUp(p); });
  OnAction(p, "cmdVFOB", "Step",
           [](Program& p, const Action& a) { cmdVFOB_Step(p, ActionIndex(a), a.button); });
  OnAction(p, "optTXVFO", "Click",
           [](Program& p, const Action& a) { optTXVFO_Click(p, ActionIndex(a)); });
}

}  // namespace qd
