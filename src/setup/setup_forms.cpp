// Designed state of the setup dialogs and the About box.
#include <string>
#include <vector>

#include "controls/control_init.h"
#include "setup/handshake_options.h"
#include "state/frm_cat_setup.h"
#include "state/frm_help.h"
#include "state/frm_port_setup.h"
#include "state/link_state.h"

namespace qd {

namespace {

const std::vector<std::string> kBaudRates{"19200 ", "9600 ", "4800 ", "2400", "600", "300"};

// Sets up the controls that frmPortSetup and frmCATSetup share; it is a template because the two
// dialog types are distinct but use the same member names.
template <typename Dialog>
void InitPortControls(Dialog& f, const char* foundCaption) {
  InitLabel(f.lblSelectPort, "lblSelectPort", "Select Port");
  Init(f.cmbSelectPort, "cmbSelectPort");
  InitLabel(f.lblFound, "lblFound", foundCaption);
  Init(f.txtFound, "txtFound");
  // FillPortList writes txtFound, so the operator only reads it.
  f.txtFound.locked = true;
  InitLabel(f.lblSelectBaudRate, "lblSelectBaudRate", "Select Baud Rate");
  InitCombo(f.cmbSelectBaudRate, "cmbSelectBaudRate", kBaudRates, "", kBaudRates.front());
  InitFrame(f.fraHandShake, "fraHandShake", "Handshake Mode");
  NameArray(f.optHandShake, "optHandShake");
  // Option i takes the caption of kHandshakeOptions[i], the same index SelectedHandshakeName maps
  // back to a handshake name.
  for (std::size_t i = 0; i < f.optHandShake.size(); ++i)
    f.optHandShake[i].caption = kHandshakeOptions[i].caption;
  // The first handshake option is selected until a file or the open port says otherwise.
  SelectOption(f.optHandShake, 0);
  InitButton(f.cmdApply, "cmdApply", "Apply");
  InitButton(f.cmdCancel, "cmdCancel", "Cancel");
  InitButton(f.cmdLoadPortSettings, "cmdLoadPortSettings", "Load");
  InitButton(f.cmdSavePortSettings, "cmdSavePortSettings", "Save");
  // The note's range agrees with kLowestPortNumber and kHighestPortNumber in the usage text and
  // the --port check.
  InitLabel(f.lable2, "lable2", "Only Ports 1 through 16 are useable.");
}

// The port and speed rows both dialogs open with.
template <typename Dialog>
void VisitPortRows(Dialog& f, ControlVisitor& v) {
  v.Visit(f.lblSelectPort);
  v.Visit(f.cmbSelectPort);
  v.Visit(f.lblFound);
  v.Visit(f.txtFound);
  v.Visit(f.lblSelectBaudRate);
  v.Visit(f.cmbSelectBaudRate);
}

// Hands over the handshake frame, then its options in array order.
template <typename Dialog>
void VisitHandshake(Dialog& f, ControlVisitor& v) {
  v.Visit(f.fraHandShake);
  for (OptionButton& o : f.optHandShake) v.Visit(o);
}

// Hands over the four shared buttons: Apply, Cancel, Load, Save.
template <typename Dialog>
void VisitButtons(Dialog& f, ControlVisitor& v) {
  v.Visit(f.cmdApply);
  v.Visit(f.cmdCancel);
  v.Visit(f.cmdLoadPortSettings);
  v.Visit(f.cmdSavePortSettings);
}

}  // namespace

frmPortSetup::frmPortSetup() {
  InitForm(*this, "frmPortSetup", "Port Setup", 420, 330);
  // Both dialogs start from the shared controls, differing only in the found-ports caption.
  InitPortControls(*this, "Available Ports");
  InitCheck(chkExtPTTEna, "chkExtPTTEna", "Enable DSR as External PTT");
  InitLabel(txtDefaultSettings, "txtDefaultSettings",
            " Default Settings:  7 Data Bits, Odd Parity, 1 Stop Bit");
}

// Controls reach a visitor only through VisitControls, so a control added to InitPortControls must
// also be added to one of the Visit helpers.
void VisitControls(frmPortSetup& f, ControlVisitor& v) {
  VisitPortRows(f, v);
  VisitHandshake(f, v);
  v.Visit(f.chkExtPTTEna);
  VisitButtons(f, v);
  v.Visit(f.txtDefaultSettings);
  v.Visit(f.lable2);
}

// Besides the shared port controls, the CAT dialog offers a parity, bits and stops choice, a rig
// type, and the station-software links: virtual port, rigctld listener and the PTT release delay.
frmCATSetup::frmCATSetup() {
  InitForm(*this, "frmCATSetup", "CAT Setup", 420, 470);
  InitPortControls(*this, "Available Ports Found");
  InitLabel(lblBits, "lblBits", "Parity, Bits, Stops");
  // The format list and its default are written as "N, 8, 1" with blanks after the commas.
  InitCombo(cmbBits, "cmbBits", {"N, 8, 1", "O, 7, 1", "E, 7, 1"}, "", "N, 8, 1");
  InitLabel(lblRigType, "lblRigType", "Rig Type");
  InitCombo(cmbRigType, "cmbRigType", {"Kenwood", "Elecraft", "FT-450", "TS-2000"}, "", "Kenwood");
  InitCheck(chkVirtualPort, "chkVirtualPort", "Virtual port instead of the serial port");
  chkVirtualPort.toolTip =
      "A pseudo-terminal for station software on this computer: no cable or socat needed";
  InitLabel(lblVirtualLink, "lblVirtualLink", "Station software opens");
  Init(txtVirtualLink, "txtVirtualLink", "Give this path to the logger or digital-mode program");
  InitCheck(chkRigctld, "chkRigctld", "Network rig control (rigctld)");
  chkRigctld.toolTip = "For programs set to Hamlib NET rigctl";
  InitLabel(lblRigctld, "lblRigctld", "Listen on [address:]port");
  Init(txtRigctld, "txtRigctld", "127.0.0.1 unless an address is given");
  InitLabel(lblPttSilence, "lblPttSilence", "Release station software PTT after silence of (s)");
  Init(txtPttSilence, "txtPttSilence",
       "10 to 300 seconds; longer than the program's poll interval and its longest transmission "
       "between polls");
}

void VisitControls(frmCATSetup& f, ControlVisitor& v) {
  // Here the handshake group is visited after the station controls; in frmPortSetup it comes
  // straight after the port rows.
  VisitPortRows(f, v);
  v.Visit(f.lblBits);
  v.Visit(f.cmbBits);
  v.Visit(f.lblRigType);
  v.Visit(f.cmbRigType);
  v.Visit(f.chkVirtualPort);
  v.Visit(f.lblVirtualLink);
  v.Visit(f.txtVirtualLink);
  v.Visit(f.chkRigctld);
  v.Visit(f.lblRigctld);
  v.Visit(f.txtRigctld);
  v.Visit(f.lblPttSilence);
  v.Visit(f.txtPttSilence);
  VisitHandshake(f, v);
  VisitButtons(f, v);
  v.Visit(f.lable2);
}

// The About box's title and version come from kProgramTitle and kProgramVersion.
frmHelp::frmHelp() {
  InitForm(*this, "frmHelp", "About QD-6250", 360, 220);
  InitLabel(lblTitle, "lblTitle", kProgramTitle);
  lblTitle.bold = true;
  InitLabel(lblVersion, "lblVersion", std::string("Version ") + kProgramVersion);
  InitLabel(lblCredits, "lblCredits",
            "Front panel for the QD-6250 HF transceiver under remote control, "
            "with a CAT port for station software.");
  InitButton(cmdOK, "cmdOK", "OK");
}

// Hands over the title, version, credits and OK button in that order.
void VisitControls(frmHelp& f, ControlVisitor& v) {
  v.Visit(f.lblTitle);
  v.Visit(f.lblVersion);
  v.Visit(f.lblCredits);
  v.Visit(f.cmdOK);
}

}  // namespace qd
