// State of the network rig port: where it listens and its clients'
// unfinished lines.
#pragma once

#include <map>
#include <string>

namespace qd {

struct RigctlState {
  std::string Endpoint;              // "[address:]port" to listen on; empty: off
  bool EndpointGiven = false;        // by the command line: the file does not change it
  std::map<int, std::string> input;  // per client: bytes after its last complete line
};

}  // namespace qd
