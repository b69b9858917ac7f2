// The audio setup dialog frmAudioSetup as data: five option groups, one per
// audio setting, and the values Apply and Save use. The handlers
// (audio_setup.h) fill it, read and write "AudioSetup.txt" and apply it.
#pragma once

#include <array>

#include "controls/controls.h"
#include "controls/form.h"
#include "state/operator_state.h"

namespace qd {

struct frmAudioSetup : Form {
  frmAudioSetup();

  Frame fraPhoneAudio;
  std::array<OptionButton, 3> optPhoneAudio;  // Mic, Audio 2, Patch
  Frame fraPTT;
  std::array<OptionButton, 2> optPTT;  // PTT Off, PTT On
  Frame fraLocRem;
  std::array<OptionButton, 2> optLocRem;  // Local Audio, Remote Audio
  Frame fraDigAudio;
  std::array<OptionButton, 3> optDigAudio;  // Mic, Audio 2, Patch
  Frame fraDigVOX;
  std::array<OptionButton, 3> optDigVOX;  // OFF, Voice, Data
  Button cmdLoad;
  Button cmdSave;
  Button cmdApply;
  Button cmdExit;

  // The five pending values, as radio codes.
  AudioSettings pending;
};

// Calls the visitor for every control of the dialog.
void VisitControls(frmAudioSetup& form, ControlVisitor& visitor);

}  // namespace qd
