// Whether the radio is heard, whatever loop or dialog runs: the link indicator
// and the radio's values on the panel follow the time of the radio's last
// message, and a link nobody else keeps busy is asked now and then.
#pragma once

#include "program/program.h"

namespace qd {

// The link indicator reads "No Com" at the latest this long after the radio's
// last message (the watch judges a watch interval earlier, as it may run
// that much late).
constexpr double kRadioSilentSeconds = 3.0;
// A link quiet this long, with no loop of the panel syncing it (a dialog, a
// held button, or the radio in LOCAL), is asked for an answer.
constexpr double kQuietAskSeconds = 2.0;

// Shown while the link restarts after unanswered syncs; gone once heard again.
inline constexpr const char* kNoSyncResponse = "No Sync Response: Restarting...";

// The radio's port is open and the radio spoke lately (see kRadioSilentSeconds).
bool RadioHeard(Program& p);

// Nothing can reach the radio or nothing comes back: its port is closed or
// gone, or the radio, once heard, has been silent (see kRadioSilentSeconds).
bool RadioKnownSilent(Program& p);

// Seconds until a heard radio would count as silent (0 when it already does).
double SecondsToRadioSilence(Program& p);

// Longest a yield may sleep for the link's watches to act on time.
double SecondsToLinkWatch(Program& p);

// "Com OK" on the link indicator: the radio just spoke.
void ShowLinkHeard(Program& p);

// Adds the link's watches to the program (once).
void RegisterLinkWatch(Program& p);

// The watch itself: shows the radio heard or silent when that changes; while
// silent the radio's values are marked stale and the meter shows nothing.
void WatchRadioHeard(Program& p);

// The watch that asks a quiet link: a "U" sync (never a key) in REMOTE once
// the main loop's sync is late, the status query in LOCAL, and reads what has
// settled unread. Only at a yield, never inside a link wait.
void AskQuietLink(Program& p);

}  // namespace qd
