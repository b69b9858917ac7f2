// The frequency-list scan: the "Scan Freqs" menu entry and frmScanFreqs's
// procedures: load from "ScanFreqs.txt", the sweep over the checked rows,
// "Stop", "Write File" and closing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "program/program.h"

namespace qd {

inline constexpr const char* kScanFreqsFileName = "ScanFreqs.txt";

// The delay text as whole seconds; nullopt for anything but a decimal integer
// that fits 16 bits.
std::optional<std::int16_t> DelaySeconds(const std::string& text);

void mnuScanFreqs_Click(Program& p);
void RegisterScanFreqsHandlers(Program& p);

namespace scan_freqs {

void Form_Load(Program& p);
void cmdScan_Click(Program& p);
void cmdStop_Click(Program& p);
void cmdWriteFile_Click(Program& p);
void Form_Unload(Program& p);

}  // namespace scan_freqs
}  // namespace qd
