/*
 * Turns the radio's last reports and the panel's controls into the values that the CAT port and
 * the network rig port answer with. Frequency and VFO B digits are checked and then widened to Hz,
 * and the mode digit prefers the digital mode box. The mode-set table maps digits back to radio
 * mode codes, the inverse of kModeAnswers.
 */
#include "cat/cat_answers.h"

#include <array>
#include <string_view>

#include "state/vocabulary.h"

namespace qd {

namespace {

// Mode-set digit -> radio mode code.
struct ModeDigitCode {
  char digit;
  const char* code;
};
// Digits without an entry, such as '4', make ModeCodeForDigit return nullptr, so that mode set is
// ignored.
constexpr std::array<ModeDigitCode, 4> kModeSetDigits{
    {{'1', "M2"}, {'2', "M1"}, {'3', "M4"}, {'5', "M3"}}};

// Mode-query answer: the digital mode box wins; otherwise the radio's mode.
struct AnswerFor {
  const char* key;
  char answer;
};
constexpr std::array<AnswerFor, 3> kDigitalAnswers{{{"PSK", 'A'}, {"FSK", '9'}, {"RTTY", '6'}}};
constexpr std::array<AnswerFor, 4> kModeAnswers{
    {{"M1", '2'}, {"M2", '1'}, {"M3", '5'}, {"M4", '3'}}};

// Seven digits in 10 Hz units become eleven Hz digits, e.g. "1420000" -> "00014200000".
std::string HzDigits(const std::string& tenHzDigits) {
  return "000" + tenHzDigits + "0";
}

}  // namespace

std::optional<std::string> FrequencyHzDigits(const Program& p) {
  // A report that was not well formed holds cut digits: no answer, as before
  // the first report.
  if (!p.status.FreqWellFormed) return std::nullopt;
  // Drops the item's leading letter, e.g. "F1420000" -> "1420000".
  const std::string digits = p.status.Text(vocab::Item::Freq).substr(1);
  if (!vocab::IsFreqDigits(digits)) return std::nullopt;
  return HzDigits(digits);
}

std::string RadioModeCode(const Program& p) {
  return p.status.Text(vocab::Item::Mode);
}

std::optional<std::string> VfoBHzDigits(const Program& p) {
  std::string digits;
  // Each button's caption adds its digit in order, so a blank or non-digit caption fails the check
  // below.
  for (const Button& b : p.main.cmdVFOB) digits += b.caption;
  if (!vocab::IsFreqDigits(digits)) return std::nullopt;
  return HzDigits(digits);
}

std::optional<char> ModeDigit(const Program& p) {
  // A digital mode such as PSK answers 'A' even while the radio reports M1.
  for (const AnswerFor& a : kDigitalAnswers)
    if (p.main.cmbDig.text == a.key) return a.answer;
  const std::string mode = RadioModeCode(p);
  for (const AnswerFor& a : kModeAnswers)
    if (mode == a.key) return a.answer;
  return std::nullopt;
}

const char* ModeCodeForDigit(char digit) {
  for (const ModeDigitCode& m : kModeSetDigits)
    if (m.digit == digit) return m.code;
  return nullptr;
}

bool SplitOn(const Program& p) {
  return p.main.lblSplit.caption == "Split On";
}

}  // namespace qd
