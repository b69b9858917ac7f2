// The Scan Freqs dialog frmScanFreqs as data: thirteen checkable rows of
// frequency, mode and note, the delay, its buttons and the scan's state.
#pragma once

#include <array>
#include <cstdint>

#include "controls/controls.h"
#include "controls/form.h"

namespace qd {

constexpr std::size_t kScanFreqRows = 13;

struct frmScanFreqs : Form {
  frmScanFreqs();

  Frame fraBand;  // "Freqs"
  std::array<CheckBox, kScanFreqRows> Check1;
  std::array<TextBox, kScanFreqRows> txtFreq;
  std::array<TextBox, kScanFreqRows> txtMode;
  std::array<TextBox, kScanFreqRows> txtInfo;
  Label lblDelay;
  TextBox txtDelay;
  Label lblError;
  Button cmdScan;
  Button cmdStop;
  Button cmdWriteFile;

  std::int16_t Delay = 3;  // seconds
  bool StopRequested = false;
  bool Scanning = false;  // txtDelay counts the dwell's seconds meanwhile
};

void VisitControls(frmScanFreqs& form, ControlVisitor& visitor);

}  // namespace qd
