// The channel setup dialog frmChannelSetup as data: the list of channel
// entries (and the columns the list box shows for them), the file names, the
// transfer buttons with their progress and Cancel, and the working directory it
// found on opening. The handlers are in channel_setup.h.
#pragma once

#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/form.h"

namespace qd {

struct frmChannelSetup : Form {
  frmChannelSetup();

  ListBox lsbChList;  // shows `entries` as columns: channel, MHz, mode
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
  Button cmdCancel;   // shown while Load or Store runs
  Label lblProgress;  // "channel 37 of 100"

  std::vector<std::string> entries;  // "0307125002", as the radio and the file carry them
  bool cancelRequested = false;      // Cancel during a transfer
  std::string startDirectory;        // restored when the dialog unloads
};

// Calls the visitor for every control of the dialog.
void VisitControls(frmChannelSetup& form, ControlVisitor& visitor);

}  // namespace qd
