/*
 * Converts between channel list file lines and the 10-character channel entries, in both
 * directions. ChannelEntryFromLine splits a line into at most three fields, checks each with
 * ChannelDigits, FrequencyDigits and ModeDigit, and joins their digits. ChannelFileLine rebuilds
 * the comma form from an entry, and both directions map modes through kModeNames.
 */
#include "setup/channel_list_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace qd {

namespace {

// Compared with the seven frequency digits read as one number, so "0160000" gives 160000.
constexpr std::int32_t kLowestFrequency = 160000;    // 1.6 MHz in 10 Hz units
constexpr std::int32_t kHighestFrequency = 2999999;  // just below 30 MHz

struct ModeName {
  char digit;
  const char* name;
};
constexpr ModeName kModeNames[] = {{'1', "USB"}, {'2', "LSB"}, {'3', "AM"}, {'4', "CW"}};

bool AllDigits(const std::string& s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// At most three fields, the third holding the rest of the line. Blanks around
// a field, or a run of blanks between fields, are what a text editor leaves.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  const bool commas = line.find(',') != std::string::npos;
  // Without commas, leading blanks are skipped so they do not make an empty first field; with
  // commas, an empty field is kept and then fails its check.
  std::size_t pos = commas ? 0 : line.find_first_not_of(" \t");
  while (pos != std::string::npos && pos <= line.size() && fields.size() < 2) {
    const std::size_t end = commas ? line.find(',', pos) : line.find_first_of(" \t", pos);
    if (end == std::string::npos) break;
    fields.push_back(Trimmed(line.substr(pos, end - pos)));
    // In blank mode this skips the whole run of blanks; trailing blanks give npos, so no third
    // field is added and the line is rejected.
    pos = commas ? end + 1 : line.find_first_not_of(" \t", end);
  }
  // Extra commas stay inside this last field, e.g. "LSB,x" is one field.
  if (pos != std::string::npos && pos <= line.size()) fields.push_back(Trimmed(line.substr(pos)));
  return fields;
}

std::optional<std::string> ChannelDigits(const std::string& field) {
  if (!AllDigits(field) || field.size() > 2) return std::nullopt;
  // "3" becomes "03".
  return field.size() == 1 ? "0" + field : field;
}

// "7125.00" or "07125.00" kHz -> "0712500".
std::optional<std::string> FrequencyDigits(const std::string& field) {
  const std::size_t point = field.find('.');
  if (point == std::string::npos) return std::nullopt;
  std::string whole = field.substr(0, point);
  const std::string decimals = field.substr(point + 1);
  if (!AllDigits(whole) || (whole.size() != 4 && whole.size() != 5)) return std::nullopt;
  if (!AllDigits(decimals) || decimals.size() != 2) return std::nullopt;
  // "7125.00" gives "07125" plus "00", which is "0712500", read as 712500 and inside the range.
  if (whole.size() == 4) whole = "0" + whole;
  const std::string digits = whole + decimals;
  const std::int32_t value = std::stoi(digits);
  if (value < kLowestFrequency || value > kHighestFrequency) return std::nullopt;
  return digits;
}

std::optional<char> ModeDigit(const std::string& field) {
  if (field.empty()) return std::nullopt;
  for (const ModeName& m : kModeNames)
    if (m.name[0] == field[0]) return m.digit;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ChannelEntryFromLine(const std::string& line) {
  const std::vector<std::string> fields = SplitFields(line);
  if (fields.size() < 3) return std::nullopt;
  const auto channel = ChannelDigits(fields[0]);
  const auto frequency = FrequencyDigits(fields[1]);
  const auto mode = ModeDigit(fields[2]);
  if (!channel || !frequency || !mode) return std::nullopt;
  // For example "03" + "0712500" + "2" gives "0307125002".
  return *channel + *frequency + *mode;
}

std::string ChannelFileLine(const std::string& entry) {
  std::string padded = entry;
  // A short entry is padded with blanks so the substr calls stay in range; padded[9] is then a
  // blank, matches no mode and leaves the name empty.
  padded.resize(10, ' ');
  std::string name;
  for (const ModeName& m : kModeNames)
    if (m.digit == padded[9]) name = m.name;
  // "0307125002" gives "03,07125.00,LSB".
  return padded.substr(0, 2) + "," + padded.substr(2, 5) + "." + padded.substr(7, 2) + "," + name;
}

}  // namespace qd
