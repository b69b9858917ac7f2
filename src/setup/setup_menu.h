// The Setup and Help menus of the main window: each entry disables the main
// window and shows its dialog modally from its own handler. RegisterSetupHandlers
// registers these menu handlers and every handler of the setup dialogs and
// frmHelp.
#pragma once

#include "program/program.h"

namespace qd {

// The help file, looked for in the working directory.
inline constexpr const char* kHelpFileName = "QD6250V0961.hlp";

void RegisterSetupHandlers(Program& p);

// Shows frmPortSetup; start-up calls this too when "PortSetup.txt" is missing.
void mnuPortSetup_Click(Program& p);
// Shows frmCATSetup, then reopens the CAT port if its setup was applied.
void mnuCATSetup_Click(Program& p);
// Shows frmAudioSetup; an applied setup is acted on by the main loop.
void mnuAudioSetup_Click(Program& p);
// Shows frmChannelSetup.
void mnuChannelSetup_Click(Program& p);
// Shows the About box frmHelp.
void mnuHelpAbout_Click(Program& p);
// Opens the help file with the desktop's viewer; without it (or when it will
// not open) the operator's manual in the browser; else says so in txtInfo.
void mnuHelpQD6250_Click(Program& p);

}  // namespace qd
