// Behaviour of the channel setup dialog frmChannelSetup: the channel list
// moved between the radio (Load reads L00..L99, Store writes one "P" per
// entry, both with progress and Cancel), the list box and a channel list file
// (Find File, Open File, Save File). Works with the file form in
// channel_list_file.h.
#pragma once

#include <string>

#include "program/program.h"

namespace qd {

// Pause after each "L" and "P" command.
constexpr double kChannelPauseSeconds = 0.25;
constexpr int kRadioChannels = 100;

// Shown by Load and Store while the radio port is closed.
inline constexpr const char* kNoRadioPortText = "Radio port not open";

// The common file dialogs' error when the operator cancels.
constexpr int kErrCancelSelected = 32755;

// The list box's row for an entry: "03   7.12500 MHz  LSB".
std::string ChannelListRow(const std::string& entry);
// Fills the list box from the dialog's entries.
void ShowChannelList(frmChannelSetup& f);

namespace channel_setup {

// Designed state; remembers the working directory.
void Form_Load(Program& p);
void cmdBrowse_Click(Program& p);
void cmdOpenFile_Click(Program& p);
void cmdSaveFile_Click(Program& p);
void cmdLoad_Click(Program& p);
void cmdStore_Click(Program& p);
// Stops a running Load or Store after the channel in hand.
void cmdCancel_Click(Program& p);
// Exit Setup and the close box: back to the remembered working directory.
void Form_Unload(Program& p);

}  // namespace channel_setup
}  // namespace qd
