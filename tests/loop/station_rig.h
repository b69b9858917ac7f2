// The running panel with station software on both doors: the CAT port of the
// TS-2000 type (a scripted program on its far end) and the network rig port
// (fake clients), and the radio's keying read back from what it obeyed.
#pragma once

#include <optional>

#include "loop_rig.h"
#include "support/fake_net_server.h"

namespace qd::test {

inline constexpr double kStarted = 12;  // start-up is over well before this

// The panel running with the CAT port (TS-2000 type) and the network port.
struct StationRig : LoopRig {
  StationRig() : LoopRig({.firmwareType = 2}) {
    WritePortSetup();
    WriteFile("CATSetup.txt", {"2", "4800,N,8,1", "comNone", "TS-2000"});
    s.p.portPresent = [](int n) { return n == 1 || n == 2; };
    s.p.rigNet = &net;
    s.p.rigctl.Endpoint = "4532";
    s.p.rigctl.EndpointGiven = true;
  }

  // The CAT client or a network client (connecting on first use) sends.
  void CatSends(const char* bytes) { s.cat.ArriveNow(bytes); }
  void NetSends(const char* line) {
    if (!client) client = net.Connect();
    net.ClientSends(*client, line);
  }

  FakeNetServer net;
  std::optional<int> client;
};

struct Keying {
  std::optional<double> key;      // elapsed time of the first "K"
  std::optional<double> release;  // of the first "U" after it
  bool releasedAfterLastKey = false;
};

inline Keying KeyingSince(StationRig& rig, double since) {
  Keying k;
  for (const WireEntry& w : rig.s.RadioWrites()) {
    if (w.time < since) continue;
    if (w.bytes == "K") {
      if (!k.key) k.key = w.time;
      k.releasedAfterLastKey = false;
    } else if (w.bytes == "U" && k.key) {
      if (!k.release) k.release = w.time;
      k.releasedAfterLastKey = true;
    }
  }
  return k;
}

}  // namespace qd::test
