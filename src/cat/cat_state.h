// State of the CAT port: its settings from "CATSetup.txt" and what its receive
// handler has stored for ServiceCatCommand.
#pragma once

#include <string>

namespace qd {

struct CatState {
  std::string CatPortNumber;
  std::string CatPortSettings;
  std::string CatHandshake;
  std::string CatRigType;
  // A virtual CAT port: the link station software opens; empty: the numbered port.
  std::string CatVirtualLink;
  bool CatVirtualLinkGiven = false;  // by the command line: the file does not change it
  std::string CatBuffer;
  bool CatCommandPending = false;
  bool CatBreakSeen = false;
  bool CatSetupChanged = false;
};

}  // namespace qd
