/*
 * Sends a scan step's frequency command and waits for the radio to report a frequency, resending a
 * bounded number of times when the report differs. It also detects a radio in LOCAL, reports that
 * stop, and restores the main window once a scan dialog closes. SendAndConfirm relies on ReadReply
 * setting the Freq item's changed flag.
 */
#include "lists/scan_step.h"

#include "link/reply_reader.h"
#include "link/send.h"
#include "platform/errors.h"
#include "program/events.h"
#include "status/band_guard.h"

namespace qd {

namespace {

using vocab::Item;

}  // namespace

bool SendAndConfirm(Program& p, const std::string& command,
                    const std::function<bool()>& stopRequested) {
  StatusItem& freq = p.status[Item::Freq];
  for (int send = 1;; ++send) {
    // Cleared before each send so that only a report arriving after this send counts.
    freq.changed = false;
    const double sentAt = p.clock.TimeOfDay();
    SendCommand(p, command, true, 0.1);
    while (!freq.changed && SecondsSince(p, sentAt) < kStepReplySeconds) {
      ReadReply(p);
      if (stopRequested()) return false;
    }
    // When no report comes, one status query follows and the step still counts as done.
    if (!freq.changed) {
      SendCommand(p, std::string(1, vocab::kQuery), true, 0.4);
      ReadReply(p);
      return true;
    }
    const bool confirmed = freq.text == command && p.status.FreqWellFormed;
    // With kMaxStepSends at 3, a third differing report still returns true and the scan moves on.
    if (confirmed || send == kMaxStepSends) return true;
  }
}

bool RadioInLocal(Program& p) {
  return p.main.lblREMOTE.caption == "LOCAL" || p.status.Text(Item::ControlState) == "R0";
}

void ReportLocalStop(Program& p) {
  ShowInfoMessage(p, "Radio in LOCAL: scan stopped");
}

void ShowScanDialog(Program& p, Form& dialog) {
  ShowModal(p, dialog);
  // Runs only after the modal dialog has returned.
  p.link.ScanActive = false;
  p.main.enabled = true;
  // The guard blocks transmit before passing on a frequency it cannot read.
  try {
    GuardTransmitFrequency(p);
  } catch (const RuntimeError&) {
  }
}

}  // namespace qd
