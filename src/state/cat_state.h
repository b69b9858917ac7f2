// State of the CAT port: its settings from "CATSetup.txt", the unfinished
// command its receive handler keeps, and the sets waiting for the main loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qd {

// The CAT port as a sender of sets; network clients have their own numbers (0 up).
constexpr int kCatPortClient = -1;

// A frequency, mode or keying set accepted from station software, carried out
// later by the main loop, or given up once it is older than kCatSetLifetimeSeconds.
struct CatSet {
  enum class Kind { Freq, Mode, Ptt };
  Kind kind = Kind::Freq;
  std::string value;  // seven frequency digits, a mode code "M1".."M4", or "1" key / "0" release
  int client = kCatPortClient;  // who sent it
  double arrivedAt = 0;         // time of day it was accepted
};

// How long a client that keyed may stay silent before its transmission ends,
// unless CATSetup.txt says otherwise.
constexpr int kDefaultPttSilenceSeconds = 30;
constexpr int kLowestPttSilenceSeconds = 10;
constexpr int kHighestPttSilenceSeconds = 300;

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
  bool KeyJustRefused = false;  // the last command was a key answered ?;
  // A set from the CAT port is not carried out yet: the commands behind it wait
  // in CatBuffer, so a query right after a set reads the radio's answer to it.
  bool CatPortHeld = false;

  int PttSilenceSeconds = kDefaultPttSilenceSeconds;
  bool MainLoopRunning = false;  // past start-up: the main loop serves the sets

  std::vector<CatSet> CatSets;        // oldest first, at most one of each kind
  std::vector<CatSet> CatSetsInHand;  // the sets ServiceCatCommand is carrying out

  // The client whose set keyed the transmission now on the air, if one did.
  std::optional<int> PttClient;
  bool PttClientGone = false;  // that client closed or was lost
  double PttHeardAt = 0;       // time of day that client last sent anything
};

}  // namespace qd
