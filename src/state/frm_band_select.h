// The Frequency Select dialog frmBandSelect as data: fourteen rows of option,
// frequency, mode and note (row 13 is the one "Get Freq" fills), its buttons,
// its error label, the sync timer and the dialog's own state.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "controls/controls.h"
#include "controls/form.h"

namespace qd {

constexpr std::size_t kBandListRows = 14;
constexpr std::size_t kGetFreqRow = kBandListRows - 1;

struct frmBandSelect : Form {
  frmBandSelect();

  Frame fraBand;
  std::array<OptionButton, kBandListRows> Option1;
  std::array<TextBox, kBandListRows> txtFreq;
  std::array<TextBox, kBandListRows> txtMode;
  std::array<TextBox, kBandListRows> txtInfo;
  Button cmdGetFreq;
  Button cmdSort;
  Button cmdWriteFile;
  Button cmdExit;
  Label lblError;
  Timer SyncTimer;

  std::string ListFileName;  // chosen at load
  // The timer's link keeping, by time of day: the last sync, and the radio's
  // bytes as last seen (how many, since when), taken once they stop coming.
  double LastSyncTime = -1;  // -1: none yet
  bool AnswerAwaited = false;
  std::size_t BytesSeen = 0;
  double BytesSeenTime = 0;
};

void VisitControls(frmBandSelect& form, ControlVisitor& visitor);

}  // namespace qd
