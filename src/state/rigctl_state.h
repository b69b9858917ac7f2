// State of the network rig port: where it listens, and per client the bytes
// of an unfinished line and the commands held behind a set the main loop has
// not carried out yet.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace qd {

struct RigctlClient {
  std::string input;               // bytes after the last complete line
  std::vector<std::string> words;  // the line being answered, cut into words
  std::size_t next = 0;            // the first word not answered yet
  bool awaitingSet = false;        // a set waits for the main loop; words wait behind it
  std::string setHead;             // the extended form's echo of that set, or ""
  char setSeparator = 0;           // its separator, 0 for the plain form
  bool onVfoB = false;             // "V VFOB": f F m M read and set the panel's VFO B
};

struct RigctlState {
  std::string Endpoint;        // "[address:]port" to listen on; empty: off
  bool EndpointGiven = false;  // by the command line: the file does not change it
  std::map<int, RigctlClient> clients;
};

}  // namespace qd
