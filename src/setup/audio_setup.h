// Behaviour of the audio setup dialog frmAudioSetup: opening it on the radio's
// reported audio state and the program's digital-mode settings, the option
// clicks that record a pending value, Load and Save of "AudioSetup.txt", Apply
// (the main loop then sets the REMOTE panel up again) and Exit.
#pragma once

#include "program/program.h"

namespace qd {
namespace audio_setup {

void Form_Load(Program& p);
// An option of a group was clicked: its value becomes the group's pending value.
void Option_Click(Program& p);
void cmdLoad_Click(Program& p);
void cmdSave_Click(Program& p);
void cmdApply_Click(Program& p);
// Exit and the close box: values not applied are dropped.
void cmdExit_Click(Program& p);

}  // namespace audio_setup
}  // namespace qd
