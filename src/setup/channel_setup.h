// Behaviour of the channel setup dialog frmChannelSetup: the channel list
// moved between the radio (Load reads L00..L99, Store writes one "P" per
// entry), the list box and a channel list file (Find File, Open File, Save
// File). Works with the file form in channel_list_file.h.
#pragma once

#include "program/program.h"

namespace qd {

// Pause after each "L" and "P" command.
constexpr double kChannelPauseSeconds = 0.25;
constexpr int kRadioChannels = 100;

// Shown by Load and Store while the radio port is closed.
inline constexpr const char* kNoRadioPortText = "Radio port not open";

// The common file dialogs' error when the operator cancels.
constexpr int kErrCancelSelected = 32755;

namespace channel_setup {

// Designed state; remembers the working directory.
void Form_Load(Program& p);
void cmdBrowse_Click(Program& p);
void cmdOpenFile_Click(Program& p);
void cmdSaveFile_Click(Program& p);
void cmdLoad_Click(Program& p);
void cmdStore_Click(Program& p);
// Exit Setup and the close box: back to the remembered working directory.
void Form_Unload(Program& p);

}  // namespace channel_setup
}  // namespace qd
