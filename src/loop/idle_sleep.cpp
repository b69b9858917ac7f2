#include "loop/idle_sleep.h"

#include <algorithm>

#include "cat/cat_ptt.h"
#include "link/link_watch.h"
#include "link/send.h"
#include "loop/main_loop.h"
#include "panel/transmit_supervisor.h"

namespace qd {

namespace {

// The pass compares elapsed times with ">": wake just past the moment.
constexpr double kPastDue = 0.001;

}  // namespace

double IdleSleepSeconds(Program& p) {
  double sleep = kLongestIdleSleepSeconds;
  auto dueIn = [&sleep](double seconds) {
    sleep = std::min(sleep, std::max(seconds, 0.0) + kPastDue);
  };
  const LinkState& link = p.link;
  // The indicator turns when the radio falls silent; a quiet link is asked.
  dueIn(SecondsToLinkWatch(p));
  // As the pass: no sync, tune or key watch unless set up for REMOTE, the
  // radio showing REMOTE and its port there.
  const bool syncing =
      p.main.ModeText == "REMOTE" && p.main.lblREMOTE.caption == "REMOTE" && !link.RadioPortLost;
  if (!syncing) return sleep;
  if (link.LastSyncTime == 0) return 0;
  const double sinceSync = SecondsSince(p, link.LastSyncTime);
  dueIn(kSyncRepeatSeconds - sinceSync);
  if (!p.main.lblU.caption.empty()) dueIn(kSyncCaptionSeconds - sinceSync);
  if (link.TuneTimerOn) dueIn(kTuneTimeoutSeconds - SecondsSince(p, link.TuneStartTime));
  if (StationSoftwareKeyed(p)) dueIn(SecondsToCatPttSilence(p));
  if (link.ExtPttEnabled) sleep = std::min(sleep, kExtPttLookSeconds);
  return sleep;
}

}  // namespace qd
