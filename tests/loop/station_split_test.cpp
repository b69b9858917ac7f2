// Station software on the running panel: split set over the TS-2000 port and
// the network shown on the panel and keyed through XMT's split path, Hamlib's
// "Fake It" split, sets while a dialog holds the main loop, and keying that
// belongs to the program that keyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "station_rig.h"

namespace qd::test {
namespace {

// Both doors as a program sees them: what it sends, and all it has heard.
struct Door {
  const char* name;
  std::function<void(StationRig&, const char*)> send;
  std::function<std::string(StationRig&)> heard;
};

const Door kCatDoor{"TS-2000 port", [](StationRig& r, const char* t) { r.CatSends(t); },
                    [](StationRig& r) { return r.s.cat.Sent(); }};
const Door kNetDoor{"network", [](StationRig& r, const char* t) { r.NetSends(t); },
                    [](StationRig& r) { return r.client ? r.net.TakeReceived(*r.client) : ""; }};

// The radio's writes from an elapsed time on.
std::vector<std::string> RadioWritesSince(StationRig& rig, double since) {
  std::vector<std::string> writes;
  for (const WireEntry& w : rig.s.RadioWrites())
    if (w.time >= since) writes.push_back(w.bytes);
  return writes;
}

std::ptrdiff_t Find(const std::vector<std::string>& writes, const char* bytes,
                    std::ptrdiff_t from) {
  return std::find(writes.begin() + from, writes.end(), bytes) - writes.begin();
}

// The radio on 7.074 MHz LSB, VFO B on 14.27 MHz, split off.
void TuneForSplit(StationRig& rig) {
  WriteFile("QD6250ini.txt", {"1000", "1000", "1427000", "LSB", "Split Off", "OFF"});
  rig.At(1, [&] { rig.sim.Radio().TurnFrequency("0707400", rig.s.clock.Now()); });
}

TEST(StationSplit, SetFromStationSoftwareIsShownAnsweredAndKeyedOnVfoB) {
  struct Case {
    const Door& door;
    const char* split;    // VFO B to 7.076 MHz, split on
    const char* query;    // asks for it back
    const char* answers;  // everything heard by then
    const char* key;
    const char* release;
  };
  const Case cases[] = {
      {kCatDoor, "FT1;FB00007076000;", "FT;FB;FR;", "FT1;FB00007076000;FR0;", "TX;", "RX;"},
      {kNetDoor, "S 1 VFOB\nI 7076000\n", "s\ni\n+s\n",
       "RPRT 0\nRPRT 0\n1\nVFOB\n7076000\nget_split_vfo:\nSplit: 1\nTX VFO: VFOB\nRPRT 0\n",
       "T 1\n", "T 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door.name);
    StationRig rig;
    TuneForSplit(rig);
    std::string heard;
    rig.At(kStarted, [&] { c.door.send(rig, c.split); });
    rig.At(kStarted + 1, [&] { c.door.send(rig, c.query); });
    rig.At(kStarted + 2, [&] {
      heard = c.door.heard(rig);
      c.door.send(rig, c.key);
    });
    rig.At(kStarted + 5, [&] { c.door.send(rig, c.release); });
    rig.Run(kStarted + 9);

    const frmQD6250& f = rig.s.p.main;
    EXPECT_EQ(heard.substr(heard.size() - std::string(c.answers).size()), c.answers);
    EXPECT_EQ(f.lblSplit.caption, "Split On");
    EXPECT_TRUE(f.optTXVFO[1].value);
    std::string vfoB;
    for (const Button& b : f.cmdVFOB) vfoB += b.caption;
    EXPECT_EQ(vfoB, "0707600");

    // XMT's split path: to VFO B, key, release, back to VFO A.
    const std::vector<std::string> writes = RadioWritesSince(rig, kStarted + 2);
    const std::ptrdiff_t toB = Find(writes, "F0707600\n", 0);
    const std::ptrdiff_t key = Find(writes, "K", 0);
    const std::ptrdiff_t release = Find(writes, "U", key);
    const std::ptrdiff_t toA = Find(writes, "F0707400\n", release);
    EXPECT_LT(toB, key);
    EXPECT_LT(key, release);
    EXPECT_LT(toA, static_cast<std::ptrdiff_t>(writes.size()));
    EXPECT_EQ(rig.sim.Radio().State().freq, "0707400");
    EXPECT_FALSE(rig.sim.Radio().State().keyed);
  }
}

TEST(StationSplit, AVfoBSetTakesVfoAsModeSoTheSplitKeyIsNotRefused) {
  // Split was left on with VFO B in USB; the program (mode "None") only sets
  // VFO B's frequency before it keys.
  StationRig rig;
  WriteFile("QD6250ini.txt", {"1000", "1000", "1427000", "USB", "Split On", "OFF"});
  rig.At(1, [&] { rig.sim.Radio().TurnFrequency("0707400", rig.s.clock.Now()); });
  rig.At(kStarted, [&] { rig.CatSends("FB00007076000;"); });
  rig.At(kStarted + 2, [&] { rig.CatSends("TX;"); });
  rig.At(kStarted + 5, [&] { rig.CatSends("RX;"); });
  rig.Run(kStarted + 9);

  const frmQD6250& f = rig.s.p.main;
  EXPECT_EQ(f.cmbVFOBMode.text, f.cmbMode.text);
  EXPECT_EQ(rig.s.cat.Sent().find("?;"), std::string::npos);
  const std::vector<std::string> writes = RadioWritesSince(rig, kStarted + 2);
  EXPECT_LT(Find(writes, "F0707600\n", 0), Find(writes, "K", 0));
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
}

TEST(StationSplit, AKeyWithVfoBOutOfBandIsRefusedAndSaid) {
  struct Case {
    const Door& door;
    const char* split;  // VFO B to 6.0 MHz, no amateur band
    const char* key;
    const char* refused;
    const char* inBandAndKey;  // then VFO B back in a band, and the key again
  };
  const Case cases[] = {
      {kCatDoor, "FB00006000000;FT1;", "TX;", "?;", "FB00007076000;TX;"},
      {kNetDoor, "I 6000000\nS 1 VFOB\n", "T 1\n", "RPRT 0\nRPRT 0\nRPRT -9\n", "I 7076000\nT 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door.name);
    StationRig rig;
    TuneForSplit(rig);
    std::string info;
    rig.At(kStarted, [&] { c.door.send(rig, c.split); });
    rig.At(kStarted + 1, [&] { c.door.send(rig, c.key); });
    rig.At(kStarted + 4, [&] {
      EXPECT_EQ(c.door.heard(rig), c.refused);
      info = rig.s.p.main.txtInfo.text;
      EXPECT_FALSE(KeyingSince(rig, kStarted).key);
      EXPECT_EQ(rig.sim.Radio().State().freq, "0707400");
      c.door.send(rig, c.inBandAndKey);
    });
    rig.Run(kStarted + 7);

    EXPECT_EQ(info, "Station software PTT refused: VFO B out of band");
    // The refusal no longer stands once a key goes through.
    EXPECT_TRUE(rig.sim.Radio().State().keyed);
    EXPECT_EQ(rig.s.p.main.txtInfo.text, "");
  }
}

// Hamlib's "Fake It": VFO A retuned to the transmit frequency around each
// transmission, no split commands.
TEST(StationSplit, FakeItRetunesVfoAAroundTheTransmission) {
  struct Case {
    const Door& door;
    const char* tuneAndKey;
    const char* releaseAndReturn;
  };
  const Case cases[] = {
      {kCatDoor, "FA00007076000;TX;", "RX;FA00007074000;"},
      {kNetDoor, "F 7076000\nT 1\n", "T 0\nF 7074000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door.name);
    StationRig rig;
    TuneForSplit(rig);
    rig.At(kStarted, [&] { c.door.send(rig, c.tuneAndKey); });
    rig.At(kStarted + 4, [&] { c.door.send(rig, c.releaseAndReturn); });
    rig.Run(kStarted + 8);

    const std::vector<std::string> writes = RadioWritesSince(rig, kStarted);
    const std::ptrdiff_t tx = Find(writes, "F0707600\n", 0);
    const std::ptrdiff_t key = Find(writes, "K", tx);
    const std::ptrdiff_t release = Find(writes, "U", key);
    const std::ptrdiff_t rx = Find(writes, "F0707400\n", release);
    EXPECT_LT(rx, static_cast<std::ptrdiff_t>(writes.size()));
    EXPECT_EQ(rig.sim.Radio().State().freq, "0707400");
    EXPECT_FALSE(rig.sim.Radio().State().keyed);
  }
}

// While Scan Bands holds the main loop a set is refused (network) or dropped
// (CAT port), queries keep answering the radio, and closing the dialog sends
// nothing late.
TEST(StationSplit, SetsDuringScanBandsAreRefusedAndNeverCarriedOutLater) {
  StationRig rig;
  ScriptedWindowing& w = rig.s.windowing;
  const double t0 = rig.s.start;
  w.AtTime(t0 + kStarted, Click("mnuScanBands"));
  std::string catHeard;
  rig.At(kStarted + 1, [&] {
    rig.NetSends("F 14074000\n");
    catHeard = rig.s.cat.Sent();
    rig.CatSends("FA00014074000;FA;");
  });
  w.AtTime(t0 + kStarted + 3, Unload("frmScanBands"));
  rig.Run(kStarted + 8);

  EXPECT_EQ(rig.net.TakeReceived(*rig.client), "RPRT -9\n");
  EXPECT_EQ(rig.s.cat.Sent().substr(catHeard.size()), "FA00007125000;");
  for (const std::string& command : rig.CommandsSince(kStarted)) EXPECT_NE(command, "F1407400");
  EXPECT_EQ(rig.sim.Radio().State().freq, "0712500");
}

// A program that polls every 20 s keeps a 25 s transmission at the default
// silence release; another program's RX; does not end it.
TEST(StationSplit, KeyingBelongsToItsProgramAndSurvivesSlowPolls) {
  StationRig rig;
  rig.At(kStarted, [&] { rig.NetSends("T 1\n"); });
  rig.At(kStarted + 2, [&] { rig.CatSends("RX;RX;RX;"); });  // a modem program starting
  rig.At(kStarted + 20, [&] { rig.NetSends("t\n"); });
  rig.At(kStarted + 25, [&] { rig.NetSends("T 0\n"); });
  rig.Run(kStarted + 30);

  const Keying k = KeyingSince(rig, kStarted);
  ASSERT_TRUE(k.key);
  ASSERT_TRUE(k.release);
  EXPECT_GE(*k.release - kStarted, 24.9);
  EXPECT_LE(*k.release - kStarted, 26.5);
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
}

}  // namespace
}  // namespace qd::test
