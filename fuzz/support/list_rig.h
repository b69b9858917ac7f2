// The panel with a silent radio behind a RadioWatch that allows only
// frequencies in range, modes and syncs (no key): what the list dialogs may
// send when they carry out rows read from a file. The radio reports once, at
// the start; silent afterwards, every wait for a reply is one step of virtual
// time, so the fuzzer runs fast.
#pragma once

#include "platform/errors.h"
#include "support/scenario.h"
#include "support/sim_peer.h"
#include "support/station_rig.h"

namespace qd::fuzz {

class ListRig {
 public:
  ListRig();

  Program& Panel() { return s_.p; }
  // Runs dialog handlers as the main loop runs the request that opened the
  // dialog: a run-time error ends it. A scan ends at the time StopAfter set.
  template <typename Steps>
  void AsTheDialogDoes(Steps&& steps) {
    try {
      steps();
    } catch (const RuntimeError&) {
    } catch (const test::ScriptEnd&) {
    }
  }
  // The next yield this many virtual seconds from now ends the dialog's run.
  void StopAfter(double seconds) { s_.windowing.StopAt(s_.clock.Now() + seconds); }
  // Lets the radio read everything still on the way and judges it.
  void Finish();

 private:
  StationOptions options_;
  test::Scenario s_;
  RadioWatch watch_;
};

}  // namespace qd::fuzz
