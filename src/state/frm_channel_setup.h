// The channel setup dialog frmChannelSetup as data: the list of channel
// entries, the file names, the transfer buttons and the working directory it
// found on opening. The handlers are in channel_setup.h.
#pragma once

#include <string>

#include "controls/controls.h"
#include "controls/form.h"

namespace qd {

struct frmChannelSetup : Form {
  frmChannelSetup();

  ListBox lsbChList;
  Label lblFilename;  // "File"
  TextBox txtFilename;
  Button cmdBrowse;
  Button cmdOpenFile;
  Button cmdSaveFile;
  Label lblSaveFilename;  // "Saved As"
  TextBox txtSaveFilename;
  Button cmdLoad;
  Button cmdStore;
  Label lblResp;  // "Radio"
  TextBox txtResp;
  Button cmdOK;

  std::string startDirectory;  // restored when the dialog unloads
};

// Calls the visitor for every control of the dialog.
void VisitControls(frmChannelSetup& form, ControlVisitor& visitor);

}  // namespace qd
