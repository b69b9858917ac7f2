// The "TS-2000" rig type: the answers Hamlib's TS-2000 and TS-480 models need,
// the set forms it accepts silently, and the three older rig types unchanged.
#include <gtest/gtest.h>

#include "cat/ts2000_commands.h"
#include "cat_fixture.h"

namespace qd::test {
namespace {

using vocab::Item;

// Each test starts from the same panel: the TS-2000 rig type, a reported frequency and mode,
// digital mode off, split off and VFO B filled in; tests change only the fields they check.
struct Ts2000Scenario : CatScenario {
  Ts2000Scenario() {
    p.cat.CatRigType = kTs2000RigType;
    // The seven-digit report 0707400 comes back in FA as the eleven-digit 00007074000, that is
    // 7,074,000 Hz, and the M1 report comes back as MD2.
    RadioReports("F0707400");
    RadioReports("M1");
    p.main.cmbDig.text = "OFF";
    p.main.lblSplit.caption = "Split Off";
    const std::string vfoB = "1407400";
    // VFO B is read from its seven digit captions, one character each, so 1407400 comes back as
    // FB00014074000.
    for (std::size_t i = 0; i < p.main.cmdVFOB.size(); ++i)
      p.main.cmdVFOB[i].caption = vfoB.substr(i, 1);
  }
};

TEST(Ts2000, AnswersTheQueriesHamlibAsks) {
  struct Case {
    const char* sent;
    const char* answer;
  };
  // The IF answer is split at its fields: two letters, 11 frequency digits, then 5, 5, 3 and 2
  // characters, single characters at positions 28 to 33, two at 34 and 35, one at 36 and the
  // semicolon at 37, 38 characters in all.
  const Case cases[] = {
      {"ID;", "ID019;"},
      {"PS;", "PS1;"},
      {"AI;", "AI0;"},
      {"FA;", "FA00007074000;"},
      {"FB;", "FB00014074000;"},
      {"MD;", "MD2;"},
      {"FR;", "FR0;"},
      {"FT;", "FT0;"},
      {"FW;", "FW0000;"},
      {"SA;", "SA0;"},
      {"KS;", "KS020;"},
      {"IF;",
       "IF00007074000"
       "00000"
       "+0000"
       "000"
       "00"
       "0"
       "2"
       "0"
       "0"
       "0"
       "0"
       "00"
       "0;"},
      {"ID;PS;ID;", "ID019;PS1;ID019;"},
  };
  // A fresh scenario per case keeps each answer independent of earlier exchanges; the last case
  // shows several queries in one buffer answered in the order sent.
  for (const Case& c : cases) {
    Ts2000Scenario s;
    EXPECT_EQ(s.Exchange(c.sent), c.answer) << c.sent;
  }
}

TEST(Ts2000, InformationAnswerIsThirtyEightCharactersFollowingThePanel) {
  struct Case {
    const char* split;
    bool keyed;
    const char* dig;
    bool scanning;
    const char* ft;                  // the FT answer
    char tx, mode, scan, splitFlag;  // IF positions 28, 29, 31, 32
  };
  const Case cases[] = {
      {"Split Off", false, "OFF", false, "FT0;", '0', '2', '0', '0'},
      {"Split On", false, "OFF", false, "FT1;", '0', '2', '0', '1'},
      {"Split Off", true, "OFF", false, "FT0;", '1', '2', '0', '0'},
      {"Split Off", false, "RTTY", true, "FT0;", '0', '6', '1', '0'},
  };
  for (const Case& c : cases) {
    Ts2000Scenario s;
    s.p.main.lblSplit.caption = c.split;
    s.p.status.TransmitterKeyed = c.keyed;
    // RTTY as the digital mode turns IF position 29 from 2 to 6, and scanning turns position 31 to
    // 1.
    s.p.main.cmbDig.text = c.dig;
    s.p.link.ScanActive = c.scanning;
    const std::string answer = s.Exchange("IF;");
    // Asserted rather than expected, so the position checks below never index past a short answer.
    ASSERT_EQ(answer.size(), 38u) << answer;
    // Positions 2 to 12 carry the VFO A frequency whatever else the panel shows.
    EXPECT_EQ(answer.substr(2, 11), "00007074000");
    EXPECT_EQ(answer[28], c.tx) << answer;
    EXPECT_EQ(answer[29], c.mode) << answer;
    EXPECT_EQ(answer[30], '0') << answer;
    EXPECT_EQ(answer[31], c.scan) << answer;
    EXPECT_EQ(answer[32], c.splitFlag) << answer;
    EXPECT_EQ(answer.back(), ';');
    // FT follows the split label: Split On answers FT1 and the other cases FT0, matching IF
    // position 32.
    EXPECT_EQ(s.Exchange("FT;"), c.ft);
  }
}

TEST(Ts2000, NothingKnownYetIsAnsweredAsARealTs2000AnswersWhatItCannotSay) {
  Ts2000Scenario s;
  // A default RadioStatus leaves FA, MD and IF with nothing to report, and one blank VFO B caption
  // is enough to leave FB unanswerable too.
  s.p.status = RadioStatus{};
  s.p.main.cmdVFOB[3].caption = "";
  for (const char* query : {"IF;", "FA;", "FB;", "MD;"})
    EXPECT_EQ(s.Exchange(query), "?;") << query;
  // Before a mode was reported the IF answer says "no mode".
  s.RadioReports("F0707400");
  // With only a frequency reported, IF is answered again and position 29 holds 0, the no-mode
  // value.
  EXPECT_EQ(s.Exchange("IF;").substr(29, 1), "0");
}

TEST(Ts2000, SetFormsAreAcceptedSilentlyUnknownCommandsAnsweredAndTheRadioLeftAlone) {
  struct Case {
    const char* sent;
    const char* answer;
  };
  // Set forms with a valid argument get no answer; malformed or unsupported forms, IF1 and ID0
  // among them, get ?;, and the PC, GT and RA queries get fixed answers.
  const Case cases[] = {
      {"PS1;", ""},   {"PS0;", ""},      {"AI0;", ""},      {"AI2;", ""},       {"FR0;", ""},
      {"FT1;", ""},   {"FW0000;", ""},   {"KS030;", ""},    {"MD6;", ""},       {"MD9;", ""},
      {"IF1;", "?;"}, {"ID0;", "?;"},    {"XX;", "?;"},     {"TX2;", "?;"},     {"VG;", "?;"},
      {"FR1;", "?;"}, {"PC;", "PC100;"}, {"GT;", "GT005;"}, {"RA;", "RA0000;"}, {"SM1;", "?;"},
  };
  for (const Case& c : cases) {
    Ts2000Scenario s;
    // How much had been sent to the radio before the exchange; any command forwarded to the radio
    // would raise it.
    const std::size_t radioBefore = s.radio.Sent().size();
    EXPECT_EQ(s.Exchange(c.sent), c.answer) << c.sent;
    EXPECT_EQ(s.radio.Sent().size(), radioBefore) << c.sent;
  }
}

// The signal meter's bar (0..21, S9 at 8.3, +60 dB at 17.7) read as a
// TS-2000's S-meter (0..30, S9 at 15).
TEST(Ts2000, SMeterFollowsTheRadiosReceiveMeter) {
  struct Case {
    const char* meter;
    const char* reading;
    bool keyed;
    const char* answer;
  };
  // Bars 8, 12 and 21 read 14, 21 and 30: just under S9, between S9 and +60 dB, and past +60 dB,
  // where the reading is still 30.
  const Case cases[] = {
      {"D4", "J00", false, "SM00000;"}, {"D4", "J08", false, "SM00014;"},
      {"D5", "J12", false, "SM00021;"}, {"D6", "J21", false, "SM00030;"},
      {"D1", "J08", false, "SM00000;"},  // an audio level, not a signal
      {"D4", "J08", true, "SM00000;"},   // transmitting: the power, not a signal
  };
  for (const Case& c : cases) {
    Ts2000Scenario s;
    // The D report picks what the meter shows and the J report gives its bar; D4, D5 and D6 all
    // count as a signal reading here.
    s.RadioReports(c.meter);
    s.RadioReports(c.reading);
    s.p.status.TransmitterKeyed = c.keyed;
    EXPECT_EQ(s.Exchange("SM0;"), c.answer) << c.meter << c.reading;
  }
}

TEST(Ts2000, OtherRigTypesKeepTheirAnswers) {
  // An empty rig type and a lower-case spelling are not taken as the TS-2000 type either.
  for (const char* rigType : {"Kenwood", "Elecraft", "FT-450", "", "ts-2000"}) {
    Ts2000Scenario s;
    s.p.cat.CatRigType = rigType;
    // None of the TS-2000-only queries gets any answer under these types.
    for (const char* query : {"ID;", "IF;", "PS;", "AI;", "FB;", "FT;", "FW;", "SA;", "KS;"})
      EXPECT_EQ(s.Exchange(query), "") << rigType << " " << query;
    // FA and MD are answered for every rig type, from the same panel.
    EXPECT_EQ(s.Exchange("FA;MD;"), "FA00007074000;MD2;") << rigType;
  }
}

TEST(Ts2000, FrequencyAndModeSetsTuneTheRadioAsBefore) {
  // The set forms in one buffer tune the radio and answer nothing; only the ID query in the same
  // buffer is answered.
  RadioCatScenario s(2);
  s.p.cat.CatRigType = kTs2000RigType;
  s.QueryStatus();
  EXPECT_EQ(s.Exchange("FA00007074000;MD2;ID;"), "ID019;");
  // The queries read back the values the set forms gave, and IF carries the same frequency.
  EXPECT_EQ(s.Exchange("FA;MD;"), "FA00007074000;MD2;");
  EXPECT_EQ(s.Exchange("IF;").substr(0, 13), "IF00007074000");
}

}  // namespace
}  // namespace qd::test
