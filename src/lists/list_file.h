// The frequency list files ("M160List.txt" ... "MarsList.txt", "ScanFreqs.txt")
// line by line, and the three ways a frequency text in MHz becomes something
// the radio is sent: Frequency Select's digit string, the list scan's command
// and the band scan's limit value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qd {

// One row of a list: the texts of its frequency, mode and note boxes.
struct ListRow {
  std::string freq;
  std::string mode;
  std::string note;
};

// A list line: frequency, one or more spaces, mode, one or more spaces, note.
ListRow ParseListLine(std::string_view line);
// frequency + " " + mode + " " + note, as the boxes hold them.
std::string ListLine(const ListRow& row);

// Frequency Select's digit string: the digits of the text, in order, from the
// first position ("07.125", "14.2") or from the second when the text starts
// digit, ".", digit ("7.125"); other characters are skipped. nullopt when the digits do
// not fit the seven positions.
std::optional<std::string> SelectDigits(std::string_view text);

// The list scan's command: "F" and the seven positions, filled from the first
// (the second when the text's second character is ".") with every character
// but "."; nullopt unless all seven are digits within the radio's range.
std::optional<std::string> ScanCommand(std::string_view text);

// The band scan's limit value in 10 Hz units: the positions filled as for the
// list scan, read as their leading number; nullopt when the characters do not
// fit or the value is outside the radio's range. Surrounding blanks are ignored.
std::optional<std::int32_t> ScanLimitValue(std::string_view text);

// True for a value from 1.6 to 29.99999 MHz in 10 Hz units.
bool InRadioRange(std::int64_t value);

// The band scan's command for a value: "F" and seven digits.
std::string FreqCommand(std::int32_t value);

// The mode code ("M1".."M4") of a list's mode text, upper-cased: "USB", "LSB",
// "AME" (and "AM" where the list accepts it) or "CW"; nullopt for any other.
std::optional<std::string> ListModeCode(std::string_view text, bool acceptAm);

// The leading number of a text ("14.2 MHz" is 14.2; blank or none is 0), as
// the list sort compares rows.
float LeadingNumber(std::string_view text);

}  // namespace qd
