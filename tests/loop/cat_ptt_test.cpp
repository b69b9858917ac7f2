// Keying the running panel from station software: TX;/RX; on the CAT port of
// the TS-2000 type and T on the network rig port go through XMT's path, and
// the transmission ends with its client however the client ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "station_rig.h"

namespace qd::test {
namespace {

using Step = std::function<void(StationRig&)>;

TEST(StationSoftwarePtt, KeysThroughXmtAndEndsWithItsClient) {
  struct Case {
    const char* name;
    Step key;           // at kStarted
    Step poll;          // at kStarted + 6 and + 12, when given
    Step end;           // at kStarted + 3
    double heldUntil;   // keyed at least this long after kStarted
    double releasedBy;  // released by this long after kStarted
  };
  const Step catKey = [](StationRig& r) { r.CatSends("TX;"); };
  const Step netKey = [](StationRig& r) { r.NetSends("T 3\n"); };
  const Step catPoll = [](StationRig& r) { r.CatSends("IF;"); };
  const Step netPoll = [](StationRig& r) { r.NetSends("t\n"); };
  const Step nothing = [](StationRig&) {};
  // The bounds allow a sync interval: the fake network port does not wake an idle yield.
  const Case cases[] = {
      {"TX; then RX;", catKey, nullptr, [](StationRig& r) { r.CatSends("RX;"); }, 2.9, 4.5},
      {"TX1; (data) then RX;", [](StationRig& r) { r.CatSends("TX1;"); }, nullptr,
       [](StationRig& r) { r.CatSends("RX;"); }, 2.9, 4.5},
      {"CAT port lost", catKey, nullptr, [](StationRig& r) { r.s.cat.LoseDevice(r.s.clock.Now()); },
       2.9, 4.5},
      {"CAT client silent", catKey, nullptr, nothing, 29.9, 31},
      {"CAT client polling, then silent", catKey, catPoll, nothing, 41.9, 43},
      {"shutdown", catKey, nullptr, [](StationRig& r) { r.s.p.actions.Post(Unload()); }, 2.9, 4.5},
      {"T 3 then T 0", netKey, nullptr, [](StationRig& r) { r.NetSends("T 0\n"); }, 2.9, 4.5},
      {"network client leaves", netKey, nullptr,
       [](StationRig& r) { r.net.ClientLeaves(*r.client); }, 2.9, 4.5},
      {"network client quits", netKey, nullptr, [](StationRig& r) { r.NetSends("q\n"); }, 2.9, 4.5},
      {"network client silent", netKey, nullptr, nothing, 29.9, 31},
      {"network client polling, then silent", netKey, netPoll, nothing, 41.9, 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationRig rig;
    rig.At(kStarted, [&] { c.key(rig); });
    if (c.poll)
      for (double after : {6.0, 12.0}) rig.At(kStarted + after, [&] { c.poll(rig); });
    rig.At(kStarted + 3, [&] { c.end(rig); });
    rig.Run(kStarted + c.releasedBy + 3);

    const Keying k = KeyingSince(rig, kStarted);
    ASSERT_TRUE(k.key);
    EXPECT_LT(*k.key - kStarted, 1);
    ASSERT_TRUE(k.release);
    EXPECT_GE(*k.release - kStarted, c.heldUntil);
    EXPECT_LE(*k.release - kStarted, c.releasedBy);
    EXPECT_TRUE(k.releasedAfterLastKey);
    EXPECT_FALSE(rig.sim.Radio().State().keyed);
  }
}

// With split the radio transmits on VFO B and returns to VFO A, as with XMT.
TEST(StationSoftwarePtt, SplitRetunesToVfoBAndBack) {
  StationRig rig;
  WriteFile("QD6250ini.txt", {"1000", "1000", "1427000", "LSB", "Split On", "OFF"});
  rig.At(1, [&] { rig.sim.Radio().TurnFrequency("1425000", rig.s.clock.Now()); });
  rig.At(kStarted, [&] { rig.CatSends("TX;"); });
  rig.At(kStarted + 3, [&] { rig.CatSends("RX;"); });
  rig.Run(kStarted + 6);

  std::vector<std::string> writes;
  for (const WireEntry& w : rig.s.RadioWrites())
    if (w.time >= kStarted) writes.push_back(w.bytes);
  auto find = [&](const char* bytes, std::size_t from) {
    return std::find(writes.begin() + static_cast<std::ptrdiff_t>(from), writes.end(), bytes) -
           writes.begin();
  };
  const auto toB = find("F1427000\n", 0);
  const auto key = find("K", 0);
  const auto release = find("U", static_cast<std::size_t>(key));
  const auto toA = find("F1425000\n", static_cast<std::size_t>(release));
  EXPECT_LT(toB, key);
  EXPECT_LT(key, release);
  EXPECT_LT(release, toA);
  EXPECT_LT(toA, static_cast<std::ptrdiff_t>(writes.size()));
  EXPECT_EQ(rig.sim.Radio().State().freq, "1425000");
  EXPECT_FALSE(rig.sim.Radio().State().keyed);
}

// A frequency set behind a key in the same receive (or while keyed) would
// retune the transmitter on the air, out of band too: it is dropped, as the
// panel's own digits are locked while it transmits.
TEST(StationSoftwarePtt, AKeyedTransmitterIsNeverRetuned) {
  struct Case {
    const char* name;
    Step keyAndTune;
    Step release;
  };
  const Case cases[] = {
      {"TX;FA...; in one receive", [](StationRig& r) { r.CatSends("TX;FA00009999999;"); },
       [](StationRig& r) { r.CatSends("RX;"); }},
      {"FA...; while keyed", [](StationRig& r) { r.CatSends("TX;"); },
       [](StationRig& r) { r.CatSends("FA00021200000;RX;"); }},
      {"T 1 and F in one read", [](StationRig& r) { r.NetSends("T 1\nF 9999999\n"); },
       [](StationRig& r) { r.NetSends("T 0\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationRig rig;
    rig.At(1, [&] { rig.sim.Radio().TurnFrequency("1425000", rig.s.clock.Now()); });
    rig.At(kStarted, [&] { c.keyAndTune(rig); });
    rig.At(kStarted + 3, [&] { c.release(rig); });
    rig.Run(kStarted + 6);

    const Keying k = KeyingSince(rig, kStarted);
    ASSERT_TRUE(k.key);
    ASSERT_TRUE(k.release);
    for (const WireEntry& w : rig.s.RadioWrites()) {
      if (w.time >= *k.key && w.time <= *k.release) {
        EXPECT_EQ(w.bytes.find('F'), std::string::npos) << "retuned while keyed: " << w.bytes;
      }
    }
    EXPECT_EQ(rig.sim.Radio().State().freq, "1425000");
    EXPECT_FALSE(rig.sim.Radio().State().keyed);
  }
}

// Out of band XMT is disabled: nothing keys, and the program and the operator
// are told. The described rig types know no TX at all.
TEST(StationSoftwarePtt, KeysNothingWhereXmtCannot) {
  struct Case {
    const char* name;
    Step setup;  // at 1 s
    Step key;
    const char* netAnswer;
    const char* catAnswer;
    const char* info;  // txtInfo afterwards, or nullptr for no refusal shown
  };
  const Step outOfBand = [](StationRig& r) {
    r.sim.Radio().TurnFrequency("0600000", r.s.clock.Now());
  };
  const Case cases[] = {
      {"TX;ID; out of band", outOfBand, [](StationRig& r) { r.CatSends("TX;ID;"); }, "", "?;?;",
       "Station software PTT refused: out of band"},
      {"T 1 out of band", outOfBand, [](StationRig& r) { r.NetSends("T 1\n"); }, "RPRT -9\n", "",
       "Station software PTT refused: out of band"},
      {"TX; to the Kenwood type", [](StationRig& r) { r.s.p.cat.CatRigType = "Kenwood"; },
       [](StationRig& r) { r.CatSends("TX;"); }, "", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationRig rig;
    rig.At(1, [&] { c.setup(rig); });
    std::size_t catBefore = 0;
    rig.At(kStarted, [&] {
      catBefore = rig.s.cat.Sent().size();
      c.key(rig);
    });
    rig.Run(kStarted + 3);
    EXPECT_EQ(rig.s.cat.Sent().substr(catBefore), c.catAnswer);
    if (c.info) {
      EXPECT_EQ(rig.s.p.main.txtInfo.text, c.info);
    }
    EXPECT_FALSE(KeyingSince(rig, kStarted).key);
    EXPECT_FALSE(rig.sim.Radio().State().keyed);
    EXPECT_EQ(rig.s.p.main.cmdXmit.caption, "&XMT ON");
    if (rig.client) {
      EXPECT_EQ(rig.net.TakeReceived(*rig.client), c.netAnswer);
    }
  }
}

}  // namespace
}  // namespace qd::test
