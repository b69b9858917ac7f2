#include "setup/comm_ports.h"

#include <string>

#include "platform/port_paths.h"

namespace qd {

std::vector<int> GetCommPorts(Program& p) {
  std::vector<int> ports;
  for (int n = kLowestPortNumber; n <= kHighestPortNumber; ++n)
    if (p.portPresent(n)) ports.push_back(n);
  return ports;
}

bool HeldByThisPanel(Program& p, int n) {
  for (const SerialPort* port : {&p.MSComm1, &p.MSComm2})
    if (port->IsOpen() && port->PortNumber() == n) return true;
  return false;
}

void FillPortList(Program& p, ComboBox& cmbSelectPort, TextBox& txtFound) {
  cmbSelectPort.items.clear();
  txtFound.text.clear();
  for (int n = kLowestPortNumber; n <= kHighestPortNumber; ++n) {
    if (p.portPresent(n)) {
      cmbSelectPort.items.push_back(std::to_string(n));
      txtFound.text += std::to_string(n) + ", ";
    } else if (HeldByThisPanel(p, n)) {
      // Our own port fails the probe, yet it is there: say so rather than
      // "No Ports". The dialog offers it itself where it may be chosen.
      txtFound.text += "COM" + std::to_string(n) + " (in use by this panel), ";
    }
  }
  if (txtFound.text.empty()) txtFound.text = "No Ports";
}

}  // namespace qd
