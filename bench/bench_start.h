// What the benchmarks that run the real programs share: finding the built
// programs and starting the simulated radio on port 1 of a working folder.
#pragma once

#include <cstdio>

#include "../tests/blackbox/child_process.h"

namespace qd::blackbox {

// The folder holding qd6250 and qd6250-sim (beside the benchmark, or
// $QD6250_BIN_DIR); empty, and said on stderr, when neither holds them.
inline fs::path BenchBinDir(const char* program) {
  const fs::path bin = FindBinDir(fs::weakly_canonical(fs::path("/proc/self/exe")).parent_path());
  if (bin.empty())
    std::fprintf(stderr, "%s: qd6250 and qd6250-sim not found beside it or in $QD6250_BIN_DIR\n",
                 program);
  return bin;
}

// Writes the port setup and starts qd6250-sim on port 1; false, and said on
// stderr, when its port link does not appear.
inline bool StartSimulator(Child& sim, const fs::path& bin, WorkDir& work) {
  work.WritePortSetup();
  sim = Child(bin / "qd6250-sim", {"--port-dir", work.Ports(), "--port", "1"}, work.Path());
  if (WaitUntil([&] { return fs::is_symlink(work.Ports() / "COM1"); }, 10)) return true;
  std::fprintf(stderr, "qd6250-sim did not publish its port\n");
  return false;
}

}  // namespace qd::blackbox
