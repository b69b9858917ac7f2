// Frequency Select: ShowBandList, which the main loop calls for a band
// button's request, and the dialog frmBandSelect's procedures: load, "Get
// Freq", row selection, "Sort", "Write File", the sync timer and unloading.
#pragma once

#include <cstddef>
#include <string>

#include "program/program.h"

namespace qd {

// "160" -> "M160List.txt", "WWV" -> "WWVList.txt", "MARS" -> "MarsList.txt".
std::string BandListFileName(const std::string& band);
// "160" -> "160 Meters"; "WWV" and "MARS" stand alone.
std::string BandFrameCaption(const std::string& band);

// Shows Frequency Select for band button `index` (kBandButtons order) with
// the main window disabled, then clears that band's request.
void ShowBandList(Program& p, std::size_t index);

void RegisterBandSelectHandlers(Program& p);

namespace band_select {

void Form_Load(Program& p);
void cmdGetFreq_Click(Program& p);
void Option1_Click(Program& p, std::size_t row);
void cmdSort_Click(Program& p);
void cmdWriteFile_Click(Program& p);
void SyncTimer_Timer(Program& p);
// An edit of a row's frequency; clears its "Frequency Error" mark once corrected.
void txtFreq_Change(Program& p, std::size_t row);
void Form_Unload(Program& p);

}  // namespace band_select
}  // namespace qd
