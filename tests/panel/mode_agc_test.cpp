// The mode, AGC and digital-mode boxes served by the main loop, on the wire to
// the simulated radio.
#include "panel/mode_agc.h"

#include "panel/audio_source.h"
#include "panel/tuning_fixture.h"

namespace qd::test {
namespace {

using vocab::Item;

struct BoxCase {
  int firmware;
  const char* choice;
  const char* wire;
  const char* boxAfter;  // what the box shows once served
};

// The radio starts on LSB ("M2") with MED AGC ("A3") at 7.125 MHz.
TEST(ModeBox, SendsOnlyWhatMovesTheRadio) {
  const BoxCase cases[] = {
      {2, "LSB", "", "LSB"},
      {2, "CW", "M4<LF>F0712500<LF>", "CW"},
      // Stepping disturbs the side tone and the push-to-talk enable: both come back.
      {3, "USB", "mmm<LF>S<LF>'1<LF>", "USB"},
      {1, "AME", "M<LF>S<LF>'<LF>", "AME"},
      {2, "", "", "LSB"},  // nothing to send: the box shows the radio's mode again
  };
  for (const BoxCase& c : cases) {
    Tuning t(c.firmware);
    t.QueryRadio();
    t.f.cmbMode.text = c.choice;
    t.f.requests.mode = true;
    modeCmd(t.p);
    EXPECT_FALSE(t.f.requests.mode);
    EXPECT_EQ(t.Sent(), c.wire) << c.choice;
    EXPECT_EQ(t.f.cmbMode.text, c.boxAfter) << c.choice;
  }
}

TEST(AgcBox, OffOnlyWhereTheFirmwareCanCommandIt) {
  const BoxCase cases[] = {
      {3, "OFF", "", "MED"},        {1, "OFF", "", "MED"},          {2, "OFF", "A1F0712500", "OFF"},
      {3, "FAST", "a<LF>", "FAST"}, {1, "SLOW", "AAA<LF>", "SLOW"},
  };
  for (const BoxCase& c : cases) {
    Tuning t(c.firmware);
    t.QueryRadio();
    t.f.cmbAGC.text = c.choice;
    t.f.requests.agc = true;
    SendAgc(t.p);
    EXPECT_FALSE(t.f.requests.agc);
    EXPECT_EQ(t.Sent(), c.wire) << c.firmware << " " << c.choice;
    EXPECT_EQ(t.f.cmbAGC.text, c.boxAfter) << c.firmware << " " << c.choice;
  }
}

TEST(DigitalMode, PskMovesTheAudioAndOffBringsItBack) {
  Tuning t(2);
  t.QueryRadio();  // local audio ("1), MIC ("H1"), VOX off ("V0")
  t.p.op.DigitalAudioSource = "H2";
  t.p.op.DigitalVox = "V2";

  t.f.cmbDig.text = "PSK";
  t.f.requests.dig = true;
  ApplyDigitalMode(t.p);
  EXPECT_FALSE(t.f.requests.dig);
  EXPECT_EQ(t.Sent(), "H<LF>V<LF>V<LF>");
  ReadReply(t.p);
  EXPECT_EQ(t.Radio().source, 2);
  EXPECT_EQ(t.Radio().vox, 2);

  // Another digital mode keeps what was there before the first.
  t.s.radio.ClearWire();
  t.f.cmbDig.text = "RTTY";
  ApplyDigitalMode(t.p);
  EXPECT_EQ(t.Sent(), "");

  t.f.cmbDig.text = "OFF";
  ApplyDigitalMode(t.p);
  EXPECT_EQ(t.Sent(), "HH<LF>V<LF>");
  ReadReply(t.p);
  EXPECT_EQ(t.Radio().source, 1);
  EXPECT_EQ(t.Radio().vox, 0);
  EXPECT_EQ(t.Radio().route, 1);
}

TEST(DigitalMode, RemoteAudioGoesLocalAndComesBack) {
  Tuning t(3);
  t.QueryRadio();
  SetAudioRoute(t.p, "REMOTE");
  t.s.radio.ClearWire();
  t.p.op.DigitalAudioSource = "H3";
  t.p.op.DigitalVox = "V0";

  t.f.cmbDig.text = "FSK";
  ApplyDigitalMode(t.p);
  EXPECT_EQ(t.Sent(), "\"1<LF>HH<LF>");
  ReadReply(t.p);  // as the loop's pass ends
  t.s.radio.ClearWire();
  t.f.cmbDig.text = "OFF";
  ApplyDigitalMode(t.p);
  EXPECT_EQ(t.Sent(), "H<LF>\"0<LF>");
  EXPECT_EQ(t.Radio().route, 0);
  EXPECT_EQ(t.Radio().source, 1);
}

TEST(DigitalMode, VoxAlignmentGivesUpAfterThreeToggles) {
  Tuning t(2);
  t.QueryRadio();
  t.radio.Radio().MutableFaults().silent = true;  // the radio stops answering
  t.p.op.DigitalAudioSource = "H1";
  t.p.op.DigitalVox = "V2";
  t.f.cmbDig.text = "PSK";
  ApplyDigitalMode(t.p);
  EXPECT_EQ(t.Sent(), "V<LF>V<LF>V<LF>");
}

}  // namespace
}  // namespace qd::test
