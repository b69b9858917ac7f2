// The Scan Bands dialog frmScanBands as data: the limits, the step and speed
// options, the band buttons that fill the limits, the scan buttons and the
// scan's state.
#pragma once

#include <array>
#include <cstdint>

#include "controls/controls.h"
#include "controls/form.h"

namespace qd {

// A band button of the dialog and the limits it fills in.
struct ScanBandInfo {
  const char* name;
  const char* caption;
  const char* lower;
  const char* upper;
};
constexpr std::array<ScanBandInfo, 9> kScanBands{{
    {"cmd160M", "160", "1.800", "2.000"},
    {"cmd75M", "75", "3.500", "4.000"},
    {"cmd40M", "40", "7.000", "7.300"},
    {"cmd30M", "30 ", "10.100", "10.150"},
    {"cmd20M", "20", "14.00", "14.350"},
    {"cmd17M", "17", "18.068", "18.168"},
    {"cmd15M", "15", "21.000", "21.450"},
    {"cmd12M", "12", "24.890", "24.990"},
    {"cmd10M", "10", "28.000", "29.700"},
}};

// Step options in 10 Hz units, speed options in seconds of dwell.
struct StepOption {
  const char* caption;
  std::int16_t step;
};
constexpr std::array<StepOption, 5> kStepOptions{
    {{"10Hz", 1}, {"50Hz", 5}, {"100Hz", 10}, {"500Hz", 50}, {"1KHz", 100}}};
struct SpeedOption {
  const char* caption;
  float dwell;
};
constexpr std::array<SpeedOption, 2> kSpeedOptions{{{"Fast Scan", 0.5f}, {"Slow Scan", 1.5f}}};

struct frmScanBands : Form {
  frmScanBands();

  Label lblScanLow;  // "Lower"
  TextBox txtScanLow;
  Label lblLowMHz;
  Label lblScanHi;  // "Upper Limit"
  TextBox txtScanHi;
  Label lblHiMHz;
  Label lblFreq;
  TextBox txtFreq;  // the command being sent, in Hz
  Frame fraStep;
  std::array<OptionButton, kStepOptions.size()> Option1;
  Frame fraSpeed;
  std::array<OptionButton, kSpeedOptions.size()> Option2;
  Frame fraBands;
  std::array<Button, kScanBands.size()> bandButtons;  // named cmd160M ... cmd10M
  Button cmdScanUp;
  Button cmdStop;
  Button cmdPauseCont;

  std::int16_t Step = 10;  // 10 Hz units
  float Dwell = 0.4f;      // until a speed option is clicked
  bool Paused = false;
  bool StopRequested = false;
  bool Closing = false;
  bool SavedInfoVisible = false;  // the main window's txtInfo before opening
  bool SavedNoteVisible = true;   // the main window's lblInfo (the notes) before opening
};

void VisitControls(frmScanBands& form, ControlVisitor& visitor);

}  // namespace qd
