/*
 * These tests cover the band guard. InBand checks a frequency item against fixed band edges and
 * individual 60 m channels, unless BandGuardOff lets every frequency through. SetPttEnable sends
 * the firmware-specific enable command only when the reported state differs, and files the radio's
 * answer. ApplyBandGuard sets the transmit buttons, the PTT-enable button, the band indicator and
 * the enable command from band, REMOTE mode, running transmissions and scanning. Pending retunes
 * and VFO B under split decide the band the guard judges. Cases that need their own firmware or
 * window state build a fresh Scenario each.
 */
#include "status/band_guard.h"

#include "link/send.h"
#include "platform/errors.h"
#include "status_fixture.h"

namespace qd::test {
namespace {

class BandGuard : public StatusTest {
 protected:
  // The radio confirms each push-to-talk enable command with the new state.
  void RadioConfirmsPttEnable() {
    // The scripted radio answers each enable command with the same text, so the reported state
    // follows what was sent.
    radio.Answer("'1\n", "'1\n");
    radio.Answer("'0\n", "'0\n");
  }
};

TEST_F(BandGuard, BandEdgesAndSixtyMetreChannels) {
  struct Case {
    const char* item;
    bool in;
  } cases[] = {
      {"F0180000", true},  {"F0179999", false}, {"F0200000", true},  {"F0200001", false},
      {"F0350000", true},  {"F0400000", true},  {"F0400001", false}, {"F0700000", true},
      {"F0730000", true},  {"F1010000", true},  {"F1015000", true},  {"F1015001", false},
      {"F1400000", true},  {"F1399999", false}, {"F1435000", true},  {"F1435001", false},
      {"F1806800", true},  {"F1816800", true},  {"F2100000", true},  {"F2145000", true},
      {"F2489000", true},  {"F2499000", true},  {"F2800000", true},  {"F2970000", true},
      {"F2970001", false}, {"F0533050", true},  {"F0534650", true},  {"F0535700", true},
      {"F0535701", false}, {"F0535699", false}, {"F0537150", true},  {"F0540350", true},
      {"F0600000", false}, {"F0016000", false}, {"F2999999", false}, {"F14250  ", false},
  };
  // Edges are exact: F0535700 is in while F0535699 and F0535701 are out. Digits followed by spaces
  // ("F14250  ") count as out of band, not as an error.
  for (const Case& c : cases) EXPECT_EQ(InBand(p, c.item), c.in) << c.item;
}

TEST_F(BandGuard, PermissionsPutEveryFrequencyInBand) {
  // BandGuardOff is the permissions switch: with it set, the band edges no longer matter.
  p.module.BandGuardOff = true;
  for (const char* item : {"F0600000", "F0179999", "F2999999", "F0535701"})
    EXPECT_TRUE(InBand(p, item)) << item;
}

TEST_F(BandGuard, AnItemThatIsNoNumberIsATypeMismatch) {
  // All-space, empty, lettered or signed items throw a RuntimeError carrying the type mismatch
  // number, unlike the digits-then-spaces item above.
  for (const char* item : {"F14a5000", "", "F       ", "F-142500"}) {
    try {
      InBand(p, item);
      // Reaching this line means no error was thrown.
      ADD_FAILURE() << "no error for \"" << item << "\"";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), kErrTypeMismatch) << item;
    }
  }
}

TEST_F(BandGuard, PttEnableCommandFollowsFirmwareTypeAndIsSentOnlyOnADifference) {
  struct Case {
    int type;
    const char* reported;
    bool wanted;
    const char* sent;
  } cases[] = {
      {1, "'0", true, "'<LF>"},   {1, "'1", false, "'<LF>"}, {2, "'0", true, "'1<LF>"},
      {2, "'1", false, "'0<LF>"}, {3, "'0", true, "'1<LF>"}, {3, "'1", false, "'0<LF>"},
      {1, "'1", true, ""},        {1, "'0", false, ""},      {3, "'1", true, ""},
      {3, "'0", false, ""},
  };
  // Firmware type 1 sends the same bare command whichever state is wanted, while types 2 and 3
  // send the wanted digit. Nothing is sent when the reported state already matches. Visible shows
  // the line feed as <LF>.
  for (const Case& c : cases) {
    Scenario fresh({.firmwareType = c.type});
    // This files a reported state as if it came from the radio, without any port traffic.
    FileMessage(fresh.p, c.reported);
    SetPttEnable(fresh.p, c.wanted);
    EXPECT_EQ(Visible(fresh.radio.Sent()), c.sent)
        << "type " << c.type << " " << c.reported << " wanted " << c.wanted;
  }
}

TEST_F(BandGuard, NothingToSendMeansNoWaitForAReply) {
  Report({"'0"});
  p.main.lblComStat.caption = "Com OK";
  SetPttEnable(p, false);
  // With nothing to send there is no reply wait: no time passes and the com status is left
  // untouched.
  EXPECT_EQ(s.Elapsed(), 0.0);
  EXPECT_EQ(p.main.lblComStat.caption, "Com OK");
}

TEST_F(BandGuard, ASentCommandCollectsTheRadiosAnswer) {
  RadioConfirmsPttEnable();
  Report({"'0"});
  // The flag is cleared so that only the radio's reply can set it again.
  p.status[vocab::Item::PttEnable].changed = false;
  SetPttEnable(p, true);
  EXPECT_EQ(p.status.Text(vocab::Item::PttEnable), "'1");
  EXPECT_TRUE(p.status[vocab::Item::PttEnable].changed);
}

TEST_F(BandGuard, InBandEnablesIdleTransmitControlsAndTheWantedPttEnable) {
  RadioConfirmsPttEnable();
  p.module.PttEnableWanted = true;
  Report({"F1425000", "'0"});
  for (Button* b : {&p.main.cmdXmit, &p.main.cmdTune, &p.main.cmdPTT, &p.main.cmdPTTEn})
    b->enabled = false;
  p.main.lblInBand.caption = "Out Of Band";
  p.main.lblInBand.backColour = colour::kRed;

  // In band, in REMOTE with nothing running, all four buttons are enabled. The indicator names 20
  // m in green, and the wanted enable is sent because '0 was reported.
  ApplyBandGuard(p, true);

  EXPECT_TRUE(p.main.cmdXmit.enabled);
  EXPECT_TRUE(p.main.cmdTune.enabled);
  EXPECT_TRUE(p.main.cmdPTT.enabled);
  EXPECT_TRUE(p.main.cmdPTTEn.enabled);
  EXPECT_EQ(p.main.lblInBand.caption, "20 m");
  EXPECT_EQ(p.main.lblInBand.backColour, colour::kGreen);
  EXPECT_EQ(Sent(), "'1<LF>");
  EXPECT_EQ(p.status.Text(vocab::Item::PttEnable), "'1");
}

TEST_F(BandGuard, ARunningTransmissionOrTuneKeepsItsButtons) {
  struct Case {
    const char* xmit;
    const char* tune;
  } cases[] = {{"&XMT OFF", "T&UNE ON"}, {"&XMT ON", "T&UNE OFF"}};
  for (const Case& c : cases) {
    Scenario fresh;
    frmQD6250& f = fresh.p.main;
    // Only REMOTE allows transmit, as the next test shows. Setting it here isolates the effect of
    // the captions.
    f.ModeText = "REMOTE";
    f.cmdXmit.caption = c.xmit;
    f.cmdTune.caption = c.tune;
    f.cmdXmit.enabled = false;
    f.cmdTune.enabled = false;
    f.cmdPTT.enabled = false;
    // In each case one button shows a running transmission or tune, so XMT, TUNE and PTT all stay
    // disabled.
    ApplyBandGuard(fresh.p, true);
    EXPECT_FALSE(f.cmdXmit.enabled) << c.xmit << " " << c.tune;
    EXPECT_FALSE(f.cmdTune.enabled) << c.xmit << " " << c.tune;
    EXPECT_FALSE(f.cmdPTT.enabled) << c.xmit << " " << c.tune;
  }
}

TEST_F(BandGuard, OnlyAPanelSetUpForRemoteMayTransmitOrSwitchThePttEnable) {
  for (const char* mode : {"LOCAL", ""}) {
    for (bool inBand : {true, false}) {
      Scenario fresh;
      frmQD6250& f = fresh.p.main;
      f.ModeText = mode;
      fresh.p.module.PttEnableWanted = true;
      FileMessage(fresh.p, inBand ? "'0" : "'1");
      for (Button* b : {&f.cmdXmit, &f.cmdTune, &f.cmdPTT, &f.cmdPTTEn}) b->enabled = false;

      ApplyBandGuard(fresh.p, inBand);

      const std::string where = '"' + std::string(mode) + (inBand ? "\" in band" : "\" out");
      EXPECT_FALSE(f.cmdXmit.enabled) << where;
      EXPECT_FALSE(f.cmdTune.enabled) << where;
      EXPECT_FALSE(f.cmdPTT.enabled) << where;
      // The PTT-enable button follows the band alone in these modes. Nothing is sent, even though
      // the wanted and reported states differ.
      EXPECT_EQ(f.cmdPTTEn.enabled, inBand) << where;
      // No frequency reported: the guard cannot name a band.
      EXPECT_EQ(f.lblInBand.caption, inBand ? "In band" : "Out Of Band") << where;
      EXPECT_EQ(fresh.radio.Sent(), "") << where;
    }
  }
}

TEST_F(BandGuard, OutOfBandBlocksTransmitAndSwitchesPttEnableOff) {
  RadioConfirmsPttEnable();
  p.module.PttEnableWanted = true;
  // The reported '1 means leaving the band requires sending '0.
  Report({"'1"});

  ApplyBandGuard(p, false);

  EXPECT_FALSE(p.main.cmdXmit.enabled);
  EXPECT_FALSE(p.main.cmdTune.enabled);
  EXPECT_FALSE(p.main.cmdPTT.enabled);
  EXPECT_FALSE(p.main.cmdPTTEn.enabled);
  EXPECT_EQ(p.main.lblInBand.caption, "Out Of Band");
  EXPECT_EQ(p.main.lblInBand.backColour, colour::kRed);
  EXPECT_EQ(Sent(), "'0<LF>");
  EXPECT_EQ(p.status.Text(vocab::Item::PttEnable), "'0");
  EXPECT_TRUE(p.module.PttEnableWanted);  // the operator's wish is kept for the way back
}

TEST_F(BandGuard, AScanBlocksTransmitEvenInBand) {
  RadioConfirmsPttEnable();
  p.link.ScanActive = true;
  Report({"'1"});
  // The indicator is preset to grey so the yellow below must come from the guard.
  p.main.lblInBand.backColour = colour::kLightGrey;

  ApplyBandGuard(p, true);

  EXPECT_EQ(p.main.lblInBand.caption, "Scanning");
  EXPECT_EQ(p.main.lblInBand.backColour, colour::kYellow);
  EXPECT_FALSE(p.main.cmdXmit.enabled);
  EXPECT_FALSE(p.main.cmdTune.enabled);
  EXPECT_FALSE(p.main.cmdPTTEn.enabled);
  EXPECT_EQ(Sent(), "'0<LF>");
}

// Until the radio reports again, a retune the panel sent counts: a lost or
// unreadable report must not leave the guard judging the old frequency.
// (A report lost to a parity error: see the reply reader's tests.)
TEST_F(BandGuard, ARetuneSentCountsUntilTheRadioReportsAgain) {
  struct Case {
    const char* sent;
    bool allowedBeforeReport;
  } cases[] = {
      {"F0600000\n", false},           {"F1420000\n", true},           {"C06\n", false},
      {"F1420000\nF0600000\n", false}, {"F0600000\nF1420000\n", true},
  };
  // Before the next report, the last retune sent wins. For "F1420000\nF0600000\n", 0600000 is
  // judged, which is out of band, so both answers are false. A channel select ("C06") gives no
  // known frequency, so it also blocks.
  for (const Case& c : cases) {
    Report({"F1425000"});
    WriteRadioPort(p, c.sent);
    EXPECT_EQ(GuardAllowsTransmit(p), c.allowedBeforeReport) << c.sent;
    EXPECT_EQ(PttEnableAllowed(p), c.allowedBeforeReport) << c.sent;
    // A fresh report replaces any pending retune, and the in-band frequency allows both again.
    Report({"F1421000"});
    EXPECT_TRUE(GuardAllowsTransmit(p)) << c.sent;
    EXPECT_TRUE(PttEnableAllowed(p)) << c.sent;
  }
  // Permissions override even a pending channel select.
  p.module.BandGuardOff = true;
  WriteRadioPort(p, "C06\n");
  EXPECT_TRUE(GuardAllowsTransmit(p));
}

// The band indicator names the band the transmit VFO is in: the radio's own
// frequency, or VFO B with split; "In band" where only the permissions allow.
TEST_F(BandGuard, TheIndicatorNamesTheTransmitBand) {
  struct Case {
    const char* radio;
    const char* vfoB;  // nullptr: transmit on VFO A
    bool permissions;
    const char* caption;
    Colour back;
  } cases[] = {
      {"F0712500", nullptr, false, "40 m", colour::kGreen},
      {"F0180000", nullptr, false, "160 m", colour::kGreen},
      {"F0535700", nullptr, false, "60 m", colour::kGreen},
      {"F2970000", nullptr, false, "10 m", colour::kGreen},
      {"F0600000", nullptr, false, "Out Of Band", colour::kRed},
      {"F0600000", nullptr, true, "In band", colour::kGreen},
      {"F1425000", nullptr, true, "20 m", colour::kGreen},
      {"F0600000", "2101000", false, "15 m", colour::kGreen},
      {"F1425000", "0600000", false, "Out Of Band", colour::kRed},
  };
  for (const Case& c : cases) {
    Scenario fresh;
    frmQD6250& f = fresh.p.main;
    f.ModeText = "REMOTE";
    fresh.p.module.BandGuardOff = c.permissions;
    FileMessage(fresh.p, c.radio);
    FileMessage(fresh.p, "'0");
    // Option 1 makes VFO B the transmit VFO. The band is then judged on VfoBFreq, whatever the
    // radio reports.
    SelectOption(f.optTXVFO, c.vfoB ? 1 : 0);
    // The VFO B frequency is filled in for every case, so the cases on VFO A show it being
    // ignored.
    fresh.p.status.VfoBFreq = std::string("F") + (c.vfoB ? c.vfoB : "0000000");
    // The PTT button starts enabled, so a red result proves the guard disabled it.
    f.cmdPTT.enabled = true;
    GuardTransmitFrequency(fresh.p);
    const std::string where = std::string(c.radio) + (c.vfoB ? std::string(" B ") + c.vfoB : "");
    EXPECT_EQ(f.lblInBand.caption, c.caption) << where;
    EXPECT_EQ(f.lblInBand.backColour, c.back) << where;
    // Push-to-talk is a transmit button like XMT and TUNE.
    EXPECT_EQ(f.cmdPTT.enabled, c.back == colour::kGreen) << where;
    EXPECT_EQ(f.cmdXmit.enabled, c.back == colour::kGreen) << where;
  }
}

}  // namespace
}  // namespace qd::test
