#include "lists/list_file.h"

#include <cstdlib>

#include "state/vocabulary.h"

namespace qd {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The seven positions of the scans: from the second when the text's second
// character is ".", every character but "." in turn; nullopt when they overflow.
std::optional<std::string> ScanPositions(std::string_view text) {
  std::string positions(vocab::kFreqDigits, '0');
  std::size_t at = text.size() > 1 && text[1] == '.' ? 1 : 0;
  for (char c : text) {
    if (c == '.') continue;
    if (at >= positions.size()) return std::nullopt;
    positions[at++] = c;
  }
  return positions;
}

std::int64_t LeadingDigitsValue(std::string_view s) {
  std::int64_t v = 0;
  for (char c : s) {
    if (!IsDigit(c)) break;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

// A list line, CR LF ended in the file:
//   7.125 LSB  net on Sundays
//   |     |    `- note: the rest of the line, inner spaces kept
//   |     `- mode: the run of non-spaces after the spaces
//   `- frequency: everything before the first space (a line without one is a frequency alone)
ListRow ParseListLine(std::string_view line) {
  ListRow row;
  const auto firstSpace = line.find(' ');
  row.freq = line.substr(0, firstSpace);
  if (firstSpace == std::string_view::npos) return row;
  std::string_view rest = line.substr(firstSpace);
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  const auto modeEnd = std::min(rest.find(' '), rest.size());
  row.mode = rest.substr(0, modeEnd);
  rest.remove_prefix(modeEnd);
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  row.note = rest;
  return row;
}

std::string ListLine(const ListRow& row) {
  return row.freq + " " + row.mode + " " + row.note;
}

bool InRadioRange(std::int64_t value) {
  return value >= vocab::kLowestFreq && value <= vocab::kHighestFreq;
}

std::optional<std::string> SelectDigits(std::string_view text) {
  std::string digits(vocab::kFreqDigits, '0');
  // "7.125": the tens-of-MHz digit stays "0" ("7125" is 71.25 MHz).
  const bool singleMHz = text.size() >= 3 && IsDigit(text[0]) && text[1] == '.' && IsDigit(text[2]);
  std::size_t at = singleMHz ? 1 : 0;
  for (char c : text) {
    if (!IsDigit(c)) continue;
    if (at >= digits.size()) return std::nullopt;
    digits[at++] = c;
  }
  return digits;
}

std::optional<std::string> ScanCommand(std::string_view text) {
  const std::optional<std::string> positions = ScanPositions(text);
  if (!positions || !vocab::IsFreqDigits(*positions)) return std::nullopt;
  if (!InRadioRange(LeadingDigitsValue(*positions))) return std::nullopt;
  return vocab::kFreq + *positions;
}

std::optional<std::int32_t> ScanLimitValue(std::string_view text) {
  const std::optional<std::string> positions = ScanPositions(Trim(text));
  if (!positions) return std::nullopt;
  const std::int64_t value = LeadingDigitsValue(*positions);
  if (!InRadioRange(value)) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string FreqCommand(std::int32_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() == 6) digits.insert(0, "0");
  return vocab::kFreq + digits;
}

std::optional<std::string> ListModeCode(std::string_view text, bool acceptAm) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (acceptAm && upper == "AM") upper = "AME";
  for (std::size_t i = 0; i < vocab::kModeNames.size(); ++i)
    if (upper == vocab::kModeNames[i]) return vocab::kMode + std::to_string(i + 1);
  return std::nullopt;
}

float LeadingNumber(std::string_view text) {
  // Only a plain decimal number counts: no exponent, hex, "inf" or "nan".
  const std::string_view s = Trim(text);
  std::size_t end = s.size() > 0 && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  while (end < s.size() && IsDigit(s[end])) ++end;
  if (end < s.size() && s[end] == '.')
    for (++end; end < s.size() && IsDigit(s[end]);) ++end;
  return std::strtof(std::string(s.substr(0, end)).c_str(), nullptr);
}

}  // namespace qd
