// State of the CAT port: its settings from "CATSetup.txt", the unfinished
// command its receive handler keeps, and the sets waiting for the main loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qd {

// A frequency or mode set accepted from station software, carried out later
// by the main loop.
struct CatSet {
  enum class Kind { Freq, Mode };
  Kind kind = Kind::Freq;
  std::string value;  // seven frequency digits, or a mode code "M1".."M4"
};

struct CatState {
  std::string CatPortNumber;
  std::string CatPortSettings;
  std::string CatHandshake;
  std::string CatRigType;
  // A virtual CAT port: the link station software opens; empty: the numbered port.
  std::string CatVirtualLink;
  bool CatVirtualLinkGiven = false;  // by the command line: the file does not change it
  std::string CatBuffer;             // the start of a command whose rest has not arrived
  bool CatCommandPending = false;    // CatSets holds sets for the main loop
  bool CatBreakSeen = false;
  bool CatSetupChanged = false;

  std::vector<CatSet> CatSets;             // oldest first, at most one of each kind
  std::optional<CatSet> CatSetInProgress;  // being carried out now
};

}  // namespace qd
