// The list line reader and writer and the three conversions of a frequency
// text, as tables of cases.
#include <gtest/gtest.h>

#include "lists/band_select.h"
#include "lists/list_file.h"
#include "lists/scan_freqs.h"

namespace qd::test {
namespace {

// Each case reads a line and compares all three fields. The cases show that the first space ends
// the frequency, even when the frequency is empty, as in " USB a note". A run of spaces after the
// frequency or the mode counts as one separator. The note keeps its inner double spaces but loses
// a single trailing space.
TEST(ListLine, ReadsFrequencyModeAndNoteKeepingTheNotesInnerSpaces) {
  struct Case {
    const char* line;
    ListRow row;
  } cases[] = {
      {"7.125 LSB net on Sundays", {"7.125", "LSB", "net on Sundays"}},
      {"14.2   CW    two  words", {"14.2", "CW", "two  words"}},
      {" USB a note", {"", "USB", "a note"}},
      {"3.5735 LSB", {"3.5735", "LSB", ""}},
      {"3.5735 LSB ", {"3.5735", "LSB", ""}},
      {"  ", {"", "", ""}},
      {"10.1", {"10.1", "", ""}},  // no space at all: a frequency alone
      {"", {"", "", ""}},
  };
  for (const Case& c : cases) {
    // Tags any failed expectation with the input line, so the failing row of the table can be told
    // apart.
    SCOPED_TRACE(c.line);
    const ListRow row = ParseListLine(c.line);
    EXPECT_EQ(row.freq, c.row.freq);
    EXPECT_EQ(row.mode, c.row.mode);
    EXPECT_EQ(row.note, c.row.note);
  }
}

// ListLine puts one space between the boxes even when they are empty, so an all-empty row is
// written as two spaces. The loop checks that reading each written line gives back the same row,
// including an inner double space and an empty note.
TEST(ListLine, WritesTheBoxesWithOneSpaceBetweenAndReadsThemBack) {
  EXPECT_EQ(ListLine({"7.125", "LSB", "net  on"}), "7.125 LSB net  on");
  EXPECT_EQ(ListLine({"", "", ""}), "  ");
  for (const ListRow& row :
       {ListRow{"7.125", "LSB", "net  on"}, ListRow{"", "", ""}, ListRow{"14.2", "CW", ""}}) {
    const ListRow back = ParseListLine(ListLine(row));
    EXPECT_EQ(back.freq, row.freq);
    EXPECT_EQ(back.mode, row.mode);
    EXPECT_EQ(back.note, row.note);
  }
}

// SelectDigits keeps only the digits and fills seven positions. With a point and a single MHz
// digit, a zero is put first: "7.1" gives "0710000". Without a point the digits stay left-aligned:
// "7125" gives "7125000". More digits than seven positions gives nullopt. The valid column shows
// that InRadioRange accepts 0160000 and 2999999 but refuses 0159999 and 3000000.
TEST(FrequencyText, SelectDigitsSkipsAllButDigitsAndKeepsTheTensDigitForSingleMHz) {
  struct Case {
    const char* text;
    std::optional<std::string> digits;
    bool valid;
  } cases[] = {
      {"7.1", "0710000", true},
      {"14.2", "1420000", true},
      {"3.5735", "0357350", true},
      {"7.125", "0712500", true},
      {"07.125", "0712500", true},
      {"7125", "7125000", false},
      {"1.6", "0160000", true},
      {"1.59999", "0159999", false},
      {"29.99999", "2999999", true},
      {"30.0", "3000000", false},
      {"7", "7000000", false},
      {"14.2 MHz", "1420000", true},
      {"7.1234567", std::nullopt, false},  // more digits than the positions hold
      {"12345678", std::nullopt, false},
      {"abc", "0000000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<std::string> digits = SelectDigits(c.text);
    EXPECT_EQ(digits, c.digits);
    // The && stops first, so std::stol runs only on a present result, and a nullopt always counts
    // as invalid.
    EXPECT_EQ(digits && InRadioRange(std::stol(*digits)), c.valid);
  }
}

// ScanCommand puts "F" before the seven digits only when the value is in range and the text holds
// nothing but digits and ".". So "14.2 MHz", which SelectDigits accepts, gives nullopt here.
TEST(FrequencyText, ScanCommandNeedsSevenDigitsWithinRange) {
  struct Case {
    const char* text;
    std::optional<std::string> command;
  } cases[] = {
      {"7.1", "F0710000"},         {"14.2", "F1420000"},    {"1.6", "F0160000"},
      {"29.99999", "F2999999"},    {"1.59", std::nullopt},  {"30", std::nullopt},
      {"14.2 MHz", std::nullopt},  {"7,125", std::nullopt},  // not "." : written, not a digit
      {"14.234567", std::nullopt},                           // eight positions
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ScanCommand(c.text), c.command);
  }
}

// ScanLimitValue returns the number that the seven positions start with, and only when that number
// is in range. "14.0x" fills "140x000" and reads 140, which is below the floor. Surrounding
// spaces, as in " 7.3 ", are ignored.
TEST(FrequencyText, ScanLimitIsTheLeadingNumberOfThePositionsWithinRange) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"1.800", 180000},        {"2.000", 200000},
      {"14.00", 1400000},       {"7.3", 730000},
      {"1.6", 160000},          {"1.59", std::nullopt},
      {"30.000", std::nullopt}, {"29.99999", 2999999},
      {" 7.3 ", 730000},        {"Error", std::nullopt},
      {"14.0x", std::nullopt},                                // "140x000" reads 140
      {"", std::nullopt},       {"14.000001", std::nullopt},  // more than seven positions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ScanLimitValue(c.text), c.value);
  }
  // FreqCommand pads the value to seven digits after "F", so 180000 gives "F0180000".
  EXPECT_EQ(FreqCommand(180000), "F0180000");
  EXPECT_EQ(FreqCommand(1400000), "F1400000");
}

// ListModeCode ignores case. "am" gets M3 only when the second argument is true, and "FM" gets no
// code either way.
TEST(FrequencyText, ModeTextsAndLeadingNumbers) {
  EXPECT_EQ(ListModeCode("usb", false), "M1");
  EXPECT_EQ(ListModeCode("LSB", false), "M2");
  EXPECT_EQ(ListModeCode("AME", false), "M3");
  EXPECT_EQ(ListModeCode("cw", false), "M4");
  EXPECT_EQ(ListModeCode("am", false), std::nullopt);
  EXPECT_EQ(ListModeCode("am", true), "M3");
  EXPECT_EQ(ListModeCode("FM", true), std::nullopt);

  EXPECT_FLOAT_EQ(LeadingNumber("14.2 MHz"), 14.2f);
  EXPECT_FLOAT_EQ(LeadingNumber(" 7.125"), 7.125f);
  // Text that does not start with an ordinary decimal number reads as 0. This includes "nan",
  // "inf", a lone "." and an exponent with no digits in front.
  for (const char* zero : {"", " ", "abc", "nan", "inf", ".", "e5"}) {
    SCOPED_TRACE(zero);
    EXPECT_EQ(LeadingNumber(zero), 0.0f);
  }
}

// Numeric bands get an "M" in front of the file name and " Meters" after the caption. "WWV" stays
// as it is in both, and "MARS" becomes "Mars" only in the file name.
TEST(ListFiles, BandFileNamesAndFrameCaptions) {
  EXPECT_EQ(BandListFileName("160"), "M160List.txt");
  EXPECT_EQ(BandListFileName("60"), "M60List.txt");
  EXPECT_EQ(BandListFileName("WWV"), "WWVList.txt");
  EXPECT_EQ(BandListFileName("MARS"), "MarsList.txt");
  EXPECT_EQ(BandFrameCaption("75"), "75 Meters");
  EXPECT_EQ(BandFrameCaption("WWV"), "WWV");
  EXPECT_EQ(BandFrameCaption("MARS"), "MARS");
}

// A signed decimal integer is accepted, with spaces around it, up to 32767. An empty text, a unit
// suffix, an exponent or a value past 16 bits gives nullopt.
TEST(ListFiles, DelayIsADecimalIntegerThatFitsSixteenBits) {
  EXPECT_EQ(DelaySeconds("3"), 3);
  EXPECT_EQ(DelaySeconds(" 10 "), 10);
  EXPECT_EQ(DelaySeconds("-2"), -2);
  EXPECT_EQ(DelaySeconds("32767"), 32767);
  for (const char* bad : {"", "x", "3s", "32768", "1e3", "99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(DelaySeconds(bad), std::nullopt);
  }
}

}  // namespace
}  // namespace qd::test
