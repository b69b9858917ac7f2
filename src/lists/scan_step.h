// What both scans do on each frequency: send it and wait for the radio to
// report it back (a status query when it stays silent, a bounded resend when
// it reports another), and how a radio in LOCAL stops them.
#pragma once

#include <functional>
#include <string>

#include "program/program.h"

namespace qd {

// Sends of one step whose report differs before the scan goes on.
constexpr int kMaxStepSends = 3;
constexpr double kStepReplySeconds = 1.5;

// Sends "F......" and reads replies until the radio reports a frequency or
// 1.5 s pass; without a report it asks for the status once and moves on.
// Returns false when `stopRequested` turned true while it waited.
bool SendAndConfirm(Program& p, const std::string& command,
                    const std::function<bool()>& stopRequested);

// True when the radio is in LOCAL, shown or just reported: it ignores the scan.
bool RadioInLocal(Program& p);

// Says in txtInfo that the scan stopped because the radio is in LOCAL.
void ReportLocalStop(Program& p);

// A scan dialog's menu entry: ScanActive and the band guard around showing it.
void ShowScanDialog(Program& p, Form& dialog);

}  // namespace qd
