// Tuning VFO A from the panel: the seven digit buttons (press to step, hold to
// repeat), a single step of one digit (mouse wheel, arrow keys) and the
// external knob's "i"/"d" keys. Every step shows at once; steps taken while the
// radio is still busy with the last frequency go out together in the next one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "program/program.h"

namespace qd {

// Button numbers of the mouse events: 1 steps up, 2 steps down.
constexpr int kStepUp = 1;
constexpr int kStepDown = 2;

// Key codes of the knob's keys.
constexpr int kKeyUp = 73;    // "I"
constexpr int kKeyDown = 68;  // "D"

// 10 Hz units of digit `index`: 1000000 for 0 down to 1 for 6.
std::int32_t DigitPlaceValue(int index);
// Seven digits, a "0" in front of a six-digit value.
std::string FreqDigitText(std::int32_t value);

// Digit index 0..6 stepped by a cmbStepSize text, or none ("OFF", unknown).
std::optional<int> StepSizeDigit(const std::string& stepSize);

// A press on cmdF(index), or with index 7..12 a keyboard step of digit
// index - 6. Repeats while the button is held, yielding on every pass; a press
// or step arriving while the repeat runs joins it.
void cmdF_MouseDown(Program& p, int index, int button);
// A release on any digit ends the hold.
void cmdF_MouseUp(Program& p);
// One step of cmdF(index), as one click.
void cmdF_Step(Program& p, int index, int button);
void Form_KeyDown(Program& p, int keyCode, int shift);

// The operator's tuning input (the digit rows of VFO A, VFO B and the channel,
// the knob keys), which the tuning repeats take while they wait for the radio.
bool IsTuningInput(const Action& a);

void RegisterFrequencyEntryHandlers(Program& p);

}  // namespace qd
