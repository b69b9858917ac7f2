#include "link/link_watch.h"

#include <algorithm>

#include "link/reply_reader.h"
#include "link/send.h"
#include "program/events.h"
#include "state/vocabulary.h"

namespace qd {

namespace {

constexpr const char* kRadioSilentInfo = "The radio is not answering";

// A sync this late means no loop of ours is syncing (the main loop's sync is
// due at kSyncRepeatSeconds).
constexpr double kSyncLateSeconds = 0.25;

// Nothing of the link's is due: a yield may sleep as long as it likes.
constexpr double kNothingDueSeconds = 3600;

// The radio's values shown greyed while it cannot be heard, and in their own
// colours when it can.
void MarkRadioValues(Program& p, bool heard) {
  frmQD6250& f = p.main;
  for (Button& digit : f.cmdF) digit.foreColour = heard ? colour::kButtonText : colour::kGreyText;
  for (ComboBox* box : {&f.cmbMode, &f.cmbAGC, &f.cmbSource})
    box->foreColour = heard ? colour::kWindowText : colour::kGreyText;
  if (!heard) {
    f.lblXMTRCV.backColour = colour::kLightGrey;
    f.pbMeter.value = f.pbMeter.min;  // no reading, rather than the last one frozen
  } else {
    f.lblXMTRCV.backColour = f.lblXMTRCV.caption == "Transmit" ? colour::kRed : colour::kGreen;
  }
}

void ShowLinkSilent(Program& p) {
  p.main.lblComStat.caption = "No Com";
  p.main.lblComStat.backColour = colour::kRed;
}

// A quiet link's answer is read once no byte has arrived for a settle time,
// so a burst still arriving is not cut.
void ReadSettledAnswer(Program& p) {
  LinkState& link = p.link;
  const std::size_t pending = RadioBytesPending(p);
  if (pending == 0) {
    link.QuietPendingBytes = 0;
    return;
  }
  if (pending != link.QuietPendingBytes) {
    link.QuietPendingBytes = pending;
    link.QuietPendingSince = p.clock.TimeOfDay();
    return;
  }
  if (SecondsSince(p, link.QuietPendingSince) < kReplySettleSeconds) return;
  link.QuietPendingBytes = 0;
  ReadPending(p);
}

}  // namespace

bool RadioHeard(Program& p) {
  return p.MSComm1.IsOpen() && !p.link.RadioPortLost && SecondsToRadioSilence(p) > 0;
}

bool RadioKnownSilent(Program& p) {
  return !p.MSComm1.IsOpen() || p.link.RadioPortLost ||
         (p.link.EverHeard && SecondsToRadioSilence(p) == 0);
}

double SecondsToRadioSilence(Program& p) {
  if (!p.link.EverHeard) return 0;
  // Judged a watch interval early, so that the indicator, looked at no less
  // often than that, is red by the named time.
  const double left =
      kRadioSilentSeconds - kWatchIntervalSeconds - SecondsSince(p, p.link.LastHeardTime);
  return left > 0 ? left : 0;
}

double SecondsToLinkWatch(Program& p) {
  const LinkState& link = p.link;
  double due = kNothingDueSeconds;
  if (link.RadioShownHeard) due = SecondsToRadioSilence(p);
  // In LOCAL only the watch asks; a dialog's yields are short anyway.
  if (p.main.ModeText == "LOCAL" && link.EverHeard) {
    const double lastAsk = std::max(link.LastQuietAskTime, link.LastSyncTime);
    const double sinceAsk = lastAsk == 0 ? kQuietAskSeconds : SecondsSince(p, lastAsk);
    const double quietIn =
        kQuietAskSeconds - std::min(SecondsSince(p, link.LastHeardTime), sinceAsk);
    due = std::min(due, std::max(quietIn, 0.0));
  }
  return due;
}

void ShowLinkHeard(Program& p) {
  p.main.lblComStat.caption = "Com OK";
  p.main.lblComStat.backColour = colour::kGreen;
}

void WatchRadioHeard(Program& p) {
  LinkState& link = p.link;
  const bool heard = RadioHeard(p);
  if (heard == link.RadioShownHeard) return;
  link.RadioShownHeard = heard;
  MarkRadioValues(p, heard);
  // Seen at once, also inside a wait of the link that delivers no events.
  struct ShowNow {
    Program& p;
    ~ShowNow() { p.windowing.Repaint(); }
  } showNow{p};
  if (!heard) {
    ShowLinkSilent(p);
    // A lost port has said so already; another message is not pushed out.
    if (!link.RadioPortLost && !p.main.ModeText.empty() && p.main.txtInfo.text.empty())
      ShowInfoMessage(p, kRadioSilentInfo);
    return;
  }
  ShowLinkHeard(p);
  // Back: the silence's messages are over.
  std::string& info = p.main.txtInfo.text;
  if (info == kNoSyncResponse || info == kRadioSilentInfo) info.clear();
}

void AskQuietLink(Program& p) {
  frmQD6250& f = p.main;
  LinkState& link = p.link;
  // Inside a wait an exchange may be half done; a panel not set up yet asks
  // with its own queries.
  if (p.inLinkWait || f.ModeText.empty() || !p.MSComm1.IsOpen() || link.RadioPortLost) return;
  ReadSettledAnswer(p);
  const bool local = f.ModeText == "LOCAL";
  const bool quiet = !link.EverHeard || SecondsSince(p, link.LastHeardTime) >= kQuietAskSeconds;
  if (!quiet) return;
  if (local) {
    // In LOCAL no loop of ours syncs, and the radio answers only the query.
    if (link.LastQuietAskTime != 0 && SecondsSince(p, link.LastQuietAskTime) < kQuietAskSeconds)
      return;
    link.LastQuietAskTime = p.clock.TimeOfDay();
    SendCommand(p, std::string(1, vocab::kQuery), true, 0);
    return;
  }
  // In REMOTE the main loop syncs; a dialog, a held button or a long
  // procedure may hold it off. Only a release: keying belongs to whoever
  // holds the transmitter.
  const bool syncDue = link.LastSyncTime == 0 ||
                       SecondsSince(p, link.LastSyncTime) > kSyncRepeatSeconds + kSyncLateSeconds;
  if (syncDue && link.SyncChar == "U") SendSyncCharacter(p, "U", 0);
}

void RegisterLinkWatch(Program& p) {
  if (p.link.LinkWatchRegistered) return;
  p.link.LinkWatchRegistered = true;
  p.watches.push_back(AskQuietLink);
  p.watches.push_back(WatchRadioHeard);
}

}  // namespace qd
