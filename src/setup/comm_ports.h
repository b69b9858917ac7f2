// GetCommPorts: which of the serial ports 1..16 are present (can be opened now),
// and the port list of the setup dialogs built from it.
#pragma once

#include <vector>

#include "controls/controls.h"
#include "program/program.h"

namespace qd {

// Present port numbers, lowest first. Asks p.portPresent, which never keeps a
// port open; a port held open (by this program too) is not present.
std::vector<int> GetCommPorts(Program& p);

// Port n is open in this program (the radio's or the CAT port).
bool HeldByThisPanel(Program& p, int portNumber);

// Fills a setup dialog's port list: the present ports as items of
// cmbSelectPort and as "2, 10, " in txtFound, a port this panel holds as
// "COM1 (in use by this panel), " there, or "No Ports" when there are none.
void FillPortList(Program& p, ComboBox& cmbSelectPort, TextBox& txtFound);

}  // namespace qd
