// State of the network rig port: its clients' unfinished input and the set
// each is waiting on, carried out by the main loop.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace qd {

// A set a client asked for, waiting for the main loop.
struct RigctlSet {
  enum class Kind { Freq, Mode };
  Kind kind = Kind::Freq;
  std::string value;  // seven frequency digits, or a radio mode code ("M1")
};

struct RigctlSession {
  std::string input;                 // bytes after the last complete line
  std::optional<RigctlSet> waiting;  // later lines wait until it is carried out
};

struct RigctlState {
  std::string Endpoint;        // "[address:]port" to listen on; empty: off
  bool EndpointGiven = false;  // by the command line: the file does not change it
  std::map<int, RigctlSession> sessions;
  bool SetPending = false;  // a session waits on a set: a main loop request
};

}  // namespace qd
