// Everything the panel sends to the radio: WaitSeconds (the pacing wait),
// SendCommand (one command, optional line feed and pause) and gSendSync (the
// sync character that doubles as the transmitter key).
#pragma once

#include <string>

#include "program/program.h"

namespace qd {

// A repeated sync character goes out once this long has passed since the last.
constexpr double kSyncRepeatSeconds = 2.0;
// The sync caption is blanked once this long has passed since the last send.
constexpr double kSyncCaptionSeconds = 1.0;

// Seconds of time of day since `startTimeOfDay`, corrected once for midnight.
double SecondsSince(Program& p, double startTimeOfDay);

// Returns after at least `seconds` of time of day have passed (midnight
// corrected). Sleeps; delivers no panel events, only answers the CAT port.
void WaitSeconds(Program& p, double seconds);

// Writes one command to the radio port, waiting up to 10 x 0.01 s for the
// output buffer to drain first (else the command is dropped).
void SendCommand(Program& p, const std::string& command, bool addLineFeed, double pauseSeconds);

// The radio's time to answer a sync, waited after sending one.
constexpr double kSyncPauseSeconds = 0.2;

// Sends the sync character c now and counts it as unanswered until the radio answers.
void SendSyncCharacter(Program& p, const std::string& c, double pauseSeconds);
// Sends the sync character c when it changes between "U" and "K" or 2 s passed,
// then pauses; a caller that takes the answer as it comes pauses 0.
void gSendSync(Program& p, const std::string& c, double pauseSeconds = kSyncPauseSeconds);

// Writes bytes straight to the radio port (not through SendCommand); write
// errors are ignored as SendCommand ignores them. A frequency or channel
// command is not written while the transmitter is keyed (the panel's "K", or
// the radio reporting it), but for a split transmission's own retune.
void WriteRadioPort(Program& p, const std::string& bytes);

}  // namespace qd
