// Designed state of the Frequency Select and the two scan dialogs.
#include "controls/control_init.h"
#include "state/frm_band_select.h"
#include "state/frm_scan_bands.h"
#include "state/frm_scan_freqs.h"

namespace qd {

namespace {

// Names the array's boxes through NameArray and gives every box the same background.
template <typename Array>
void NameBoxes(Array& boxes, const char* name, Colour back) {
  NameArray(boxes, name);
  for (TextBox& b : boxes) b.backColour = back;
}

// Visits one row at a time, in the order selector, frequency, mode, note. The row count is taken
// from txtFreq, so `selectors` needs at least that many entries.
template <typename Dialog>
void VisitRows(Dialog& f, ControlVisitor& v, auto& selectors) {
  for (std::size_t i = 0; i < f.txtFreq.size(); ++i) {
    v.Visit(selectors[i]);
    v.Visit(f.txtFreq[i]);
    v.Visit(f.txtMode[i]);
    v.Visit(f.txtInfo[i]);
  }
}

}  // namespace

// The control names given here are the ones RegisterBandSelectHandlers binds clicks and changes
// to, so renaming a control here means renaming it there as well.
frmBandSelect::frmBandSelect() {
  InitForm(*this, "frmBandSelect", "Frequency Select", 520, 520);
  InitFrame(fraBand, "fraBand", "");
  NameArray(Option1, "Option1");
  NameBoxes(txtFreq, "txtFreq", colour::kLightGrey);
  NameBoxes(txtMode, "txtMode", colour::kLightGrey);
  NameBoxes(txtInfo, "txtInfo", colour::kLightGrey);
  // The row "Get Freq" fills stands out in yellow.
  txtFreq[kGetFreqRow].backColour = colour::kLightYellow;
  txtMode[kGetFreqRow].backColour = colour::kPaleYellow;
  txtInfo[kGetFreqRow].backColour = colour::kPaleYellow;
  InitButton(cmdGetFreq, "cmdGetFreq", "Get Freq");
  InitButton(cmdSort, "cmdSort", "Sort");
  InitButton(cmdWriteFile, "cmdWriteFile", "Write File");
  InitButton(cmdExit, "cmdExit", "Exit");
  // The error label starts hidden; Option1_Click and txtFreq_Change show and hide it as rows are
  // marked and corrected.
  InitLabel(lblError, "lblError", "Frequency Error");
  lblError.foreColour = colour::kRed;
  lblError.visible = false;
  // The timer is only named here; Form_Load sets its interval and enables it after the dialog
  // state is reset.
  SyncTimer.name = "SyncTimer";
}

void VisitControls(frmBandSelect& f, ControlVisitor& v) {
  v.Visit(f.fraBand);
  VisitRows(f, v, f.Option1);
  v.Visit(f.lblError);
  v.Visit(f.cmdGetFreq);
  v.Visit(f.cmdSort);
  v.Visit(f.cmdWriteFile);
  v.Visit(f.cmdExit);
}

frmScanFreqs::frmScanFreqs() {
  InitForm(*this, "frmScanFreqs", "Scan Freqs", 540, 490);
  InitFrame(fraBand, "fraBand", "Freqs");
  NameArray(Check1, "Check1");
  for (CheckBox& c : Check1) c.backColour = colour::kPaleGrey;
  NameBoxes(txtFreq, "txtFreq", colour::kLightGrey);
  NameBoxes(txtMode, "txtMode", colour::kLightGrey);
  NameBoxes(txtInfo, "txtInfo", colour::kLightGrey);
  InitLabel(lblDelay, "lblDelay", "Delay Secs");
  Init(txtDelay, "txtDelay");
  // The delay box starts with "3" as its text.
  txtDelay.text = "3";
  InitLabel(lblError, "lblError", "Frequency Error");
  lblError.foreColour = colour::kRed;
  lblError.visible = false;
  InitButton(cmdScan, "cmdScan", "Scan");
  InitButton(cmdStop, "cmdStop", "Stop");
  // Stop starts hidden, leaving only Scan, Write File and the rows usable on a freshly built
  // dialog.
  cmdStop.visible = false;
  InitButton(cmdWriteFile, "cmdWriteFile", "Write File");
}

void VisitControls(frmScanFreqs& f, ControlVisitor& v) {
  v.Visit(f.fraBand);
  VisitRows(f, v, f.Check1);
  v.Visit(f.lblDelay);
  v.Visit(f.txtDelay);
  v.Visit(f.lblError);
  v.Visit(f.cmdScan);
  v.Visit(f.cmdStop);
  v.Visit(f.cmdWriteFile);
}

// scan_bands::Form_Load assigns a freshly built frmScanBands, so these defaults (step option 2,
// speed option 0, captions) return each time the dialog opens.
frmScanBands::frmScanBands() {
  InitForm(*this, "frmScanBands", "Scan Bands", 420, 420);
  InitLabel(lblScanLow, "lblScanLow", "Lower");
  Init(txtScanLow, "txtScanLow");
  InitLabel(lblLowMHz, "lblLowMHz", "MHz");
  InitLabel(lblScanHi, "lblScanHi", "Upper Limit");
  Init(txtScanHi, "txtScanHi");
  InitLabel(lblHiMHz, "lblHiMHz", "MHz");
  InitLabel(lblFreq, "lblFreq", "Sending");
  Init(txtFreq, "txtFreq");
  // Locked because the scan itself writes the exact command sent here.
  txtFreq.locked = true;
  // Black is the colour cmdScanUp_Click and BandButton_Click restore after MarkError or
  // LimitsInOrder has turned a limit red.
  for (TextBox* t : {&txtScanLow, &txtScanHi}) t->foreColour = colour::kBlack;
  InitFrame(fraStep, "fraStep", "Step");
  NameArray(Option1, "Option1");
  for (std::size_t i = 0; i < Option1.size(); ++i) Option1[i].caption = kStepOptions[i].caption;
  SelectOption(Option1, 2);  // 100Hz
  InitFrame(fraSpeed, "fraSpeed", "Speed");
  NameArray(Option2, "Option2");
  for (std::size_t i = 0; i < Option2.size(); ++i) Option2[i].caption = kSpeedOptions[i].caption;
  SelectOption(Option2, 0);  // Fast Scan, although the dwell is 0.4 s until one is clicked
  InitFrame(fraBands, "fraBands", "Bands");
  for (std::size_t i = 0; i < bandButtons.size(); ++i)
    InitButton(bandButtons[i], kScanBands[i].name, kScanBands[i].caption);
  InitButton(cmdScanUp, "cmdScanUp", "Scan");
  InitButton(cmdStop, "cmdStop", "Stop");
  InitButton(cmdPauseCont, "cmdPauseCont", "Pause");
}

// Visits the controls in their on-screen grouping: limits, the Sending box, the step options, the
// speed options, the band buttons, then the command buttons.
void VisitControls(frmScanBands& f, ControlVisitor& v) {
  v.Visit(f.lblScanLow);
  v.Visit(f.txtScanLow);
  v.Visit(f.lblLowMHz);
  v.Visit(f.lblScanHi);
  v.Visit(f.txtScanHi);
  v.Visit(f.lblHiMHz);
  v.Visit(f.lblFreq);
  v.Visit(f.txtFreq);
  v.Visit(f.fraStep);
  for (OptionButton& o : f.Option1) v.Visit(o);
  v.Visit(f.fraSpeed);
  for (OptionButton& o : f.Option2) v.Visit(o);
  v.Visit(f.fraBands);
  for (Button& b : f.bandButtons) v.Visit(b);
  v.Visit(f.cmdScanUp);
  v.Visit(f.cmdStop);
  v.Visit(f.cmdPauseCont);
}

}  // namespace qd
