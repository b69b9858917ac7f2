// State of the radio link: the port settings, the sync exchange, the reply
// buffer and the start-up / main-loop module flags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qd {

// The window caption: model, program version and build stamp.
inline constexpr const char* kProgramVersion = "0.971";
inline constexpr const char* kProgramTitle = "QD-6250 0.971 : 8-20-26 : 1626";

struct LinkState {
  // Radio port settings (from "PortSetup.txt" or the Port Setup dialog).
  std::string RadioPortNumber;
  std::string RadioPortSettings;
  std::string RadioHandshake;
  bool ExtPttEnabled = false;

  bool RadioBreakSeen = false;
  // The port's device went away (adapter unplugged) and has not been reopened.
  bool RadioPortLost = false;
  double LostPortLookTime = 0;  // time of day the lost port was last looked for
  int LastRadioEvent = 0;       // code of the radio port's last event

  // Sync exchange.
  std::string SyncChar = "U";
  std::string LastSyncChar;
  double LastSyncTime = 0;
  std::int16_t SyncFailCount = 0;
  // A split transmission's own retune is being written: the one retune the
  // transmit lock lets through.
  bool SplitRetuneWriting = false;
  // A release could not be written (the port was gone): "U" goes out first
  // when the port is open again.
  bool ReleaseOwed = false;

  std::string ReplyBuffer;

  // Whether the radio is heard: the time of day its last message arrived, and
  // what the link indicator and the radio's values on the panel last showed.
  bool EverHeard = false;
  double LastHeardTime = 0;
  bool RadioShownHeard = false;
  // The quiet link's own asking (src/link/link_watch): when it last asked, and
  // the radio's unread bytes it is letting settle.
  double LastQuietAskTime = 0;
  std::size_t QuietPendingBytes = 0;
  double QuietPendingSince = 0;
  bool LinkWatchRegistered = false;

  // Start-up and main loop.
  std::string ProgramTitle;
  bool PortSetupChanged = false;
  bool AudioSetupChanged = false;
  std::int32_t FirmwareType = 0;
  bool TuneTimerOn = false;
  double TuneStartTime = 0;
  bool ScanActive = false;
};

}  // namespace qd
