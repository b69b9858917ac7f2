// Behaviour of the CAT port setup dialog frmCATSetup and its file
// "CATSetup.txt": filling the dialog from the open CAT port, Load, Save, Apply
// (raises CatSetupChanged; the menu handler reopens the port) and Cancel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "program/program.h"

namespace qd {

inline constexpr const char* kCatSetupFileName = "CATSetup.txt";

// Lines after the described eight, which older readers never look at: the
// virtual port's link (empty: the numbered port) and the network rig port's
// "[address:]port" (empty: off), each followed by a note further down, then
// the seconds of silence that release station software's PTT and its note.
constexpr std::size_t kCatVirtualLinkLine = 8;  // line 9, counted from 0
constexpr std::size_t kCatRigctlLine = 9;       // line 10
constexpr std::size_t kCatPttSilenceLine = 12;  // line 13
// What the dialog offers when they are off: a link in the working folder, and
// the port rigctld itself listens on.
inline constexpr const char* kDefaultVirtualLink = "qd6250-cat";
inline constexpr const char* kDefaultRigctldEndpoint = "4532";

// Lines 9, 10 and 13 of the file into the CAT and network settings, unless
// the command line gave them.
void ReadCatStationLines(Program& p, const std::vector<std::string>& lines);

// Seconds of silence from a text: a number is kept within 10..300; anything
// else gives nothing.
std::optional<int> PttSilenceSecondsFrom(const std::string& text);

// The file's lines for these choices: eight, or fourteen with a virtual port,
// a network rig port or a silence release other than the default.
std::vector<std::string> CatSetupFileLines(const std::string& portText, const std::string& baudText,
                                           const std::string& bitsText,
                                           const std::string& handshakeName,
                                           const std::string& rigType,
                                           const std::string& virtualLink = "",
                                           const std::string& rigctldEndpoint = "",
                                           int pttSilenceSeconds = kDefaultPttSilenceSeconds);

namespace cat_setup {

// Designed state, then the port list and the CAT port's present settings.
void Form_Load(Program& p);
// A station choice switched: the fields it needs are enabled.
void chkStation_Click(frmCATSetup& f);
void cmdApply_Click(Program& p);
void cmdCancel_Click(Program& p);
void cmdLoadPortSettings_Click(Program& p);
void cmdSavePortSettings_Click(Program& p);
// Closing the window: unloads without touching the CAT settings.
void Form_Unload(Program& p);

}  // namespace cat_setup
}  // namespace qd
