// The channel list file's read and written forms.
#include <gtest/gtest.h>

#include "setup/channel_list_file.h"

namespace qd {
namespace {

TEST(ChannelListFile, LinesReadAsEntriesAndWrittenBack) {
  struct Case {
    std::string line;
    std::optional<std::string> entry;  // nothing: the line is skipped
    std::string written;               // the entry written back
  };
  const std::vector<Case> cases = {
      {"3 7125.00 LSB", "0307125002", "03,07125.00,LSB"},
      {"12,29700.00,CW", "1229700004", "12,29700.00,CW"},
      {"03,07125.00,USB", "0307125001", "03,07125.00,USB"},
      {"99,01600.00,AM", "9901600003", "99,01600.00,AM"},
      {"7,14230.00,Upper side band", "0714230001", "07,14230.00,USB"},
      {"5,3750.00,LSB,extra", "0503750002", "05,03750.00,LSB"},
      // What a text editor leaves: blanks around fields, runs of blanks.
      {"04, 07125.00, LSB ", "0407125002", "04,07125.00,LSB"},
      {"  4   7125.00   CW", "0407125004", "04,07125.00,CW"},
      {"12,30000.00,CW", std::nullopt, ""},  // 30 MHz
      {"12,01599.99,CW", std::nullopt, ""},  // below 1.6 MHz
      {"3 7125.00 usb", std::nullopt, ""},   // lower case
      {"3 7125.00 FM", std::nullopt, ""},
      {"103,07125.00,USB", std::nullopt, ""},  // three-digit channel
      {"3 7125.0 USB", std::nullopt, ""},      // one decimal
      {"3 125.00 USB", std::nullopt, ""},
      {"3 071250.00 USB", std::nullopt, ""},
      {"x3,07125.00,USB", std::nullopt, ""},
      {"3,07125.00", std::nullopt, ""},
      {"3 7125.00", std::nullopt, ""},
      {"3,07125.00,", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"Channel list of my station", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const auto entry = ChannelEntryFromLine(c.line);
    EXPECT_EQ(entry, c.entry) << '"' << c.line << '"';
    if (entry && c.entry) {
      EXPECT_EQ(ChannelFileLine(*entry), c.written) << c.line;
    }
  }
}

TEST(ChannelListFile, AnEntryWithAnUnknownModeIsWrittenWithoutAModeName) {
  EXPECT_EQ(ChannelFileLine("0307125009"), "03,07125.00,");
}

}  // namespace
}  // namespace qd
