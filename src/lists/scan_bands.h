// The band scan: the "Scan Bands" menu entry and frmScanBands's procedures:
// opening, the upward scan between the limits with its wrap, "Stop",
// "Pause"/"Continue", the step, speed and band buttons, and closing.
#pragma once

#include <cstddef>

#include "program/program.h"

namespace qd {

// Seconds the scan waits at the upper limit before starting again.
constexpr double kWrapWaitSeconds = 2.0;
// Seconds between sync exchanges while paused.
constexpr double kPauseSeconds = 0.3;

void mnuScanBands_Click(Program& p);
void RegisterScanBandsHandlers(Program& p);

namespace scan_bands {

void Form_Load(Program& p);
void cmdScanUp_Click(Program& p);
void cmdStop_Click(Program& p);
void cmdPauseCont_Click(Program& p);
void Option1_Click(Program& p, std::size_t index);
void Option2_Click(Program& p, std::size_t index);
void BandButton_Click(Program& p, std::size_t index);
void Form_Unload(Program& p);

}  // namespace scan_bands
}  // namespace qd
