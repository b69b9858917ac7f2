// The channel list file that frmChannelSetup reads and writes, one channel a
// line, and the channel entry it turns each line into.
//
// Channel entry (the list line and the argument of the radio's "P"), 10 chars:
//   0307125002
//   ^^            channel 00..99
//     ^^^^^^^     frequency digits, 10 Hz units (0160000..2999999)
//            ^    mode: 1 USB, 2 LSB, 3 AM, 4 CW
//
// Written line: 03,07125.00,LSB (kHz with five digits before the point).
// Read line: fields split at commas when the line holds one, else at blanks;
// channel of one or two digits, kHz "####.##" or "#####.##", mode by its first
// (upper-case) letter U, L, A or C.
#pragma once

#include <optional>
#include <string>

namespace qd {

// The entry a file line stands for, or nothing when the line does not pass.
std::optional<std::string> ChannelEntryFromLine(const std::string& line);

// The file line for an entry; a mode digit other than 1 to 4 gets no mode name.
std::string ChannelFileLine(const std::string& entry);

}  // namespace qd
