/*
 * Sets up a REMOTE panel on firmware type 3 and feeds it one status report. Finish advances five
 * virtual seconds so the watch can judge any command its reader still holds.
 */
#include "support/list_rig.h"

#include "link/reply_reader.h"
#include "link/send.h"
#include "status/display_pass.h"

namespace qd::fuzz {

namespace {

// The radio's status report as firmware type 3 gives it.
constexpr const char* kStatusReport =
    "F0712500\nM2\nA3\nD1\nH1\n\"1\n'1\n(1\n,0\nR1\nO0\nT0\nG50\nI0\nS0\nV0\nC00\nB100\n*0\n"
    "X000\nZ0\nE0\n!\nQT0\nQC0\n#\n.\n";

}  // namespace

ListRig::ListRig() : s_({.firmwareType = 3}), watch_(nullptr, s_.p, options_) {
  s_.AttachRadioPeer(watch_);
  s_.p.main.ModeText = "REMOTE";
  s_.radio.ArriveNow(kStatusReport);
  AsTheDialogDoes([&] { ReadReply(s_.p); });
  gUpdateDisplay(s_.p);
}

void ListRig::Finish() {
  // Moving the clock on lets TakeArrivals find the reader's idle deadline passed.
  s_.clock.Advance(5);
  watch_.TakeArrivals(s_.clock.Now());
}

}  // namespace qd::fuzz
