// Where the program finds the files installed with it: beside the binary's
// bin/ folder, in share/qd6250/ (the build folder holds the same layout).
#pragma once

#include <string>

namespace qd {

// The folder holding the running program, from /proc/self/exe; empty when
// it cannot be read.
std::string ProgramFolder();

// The operator's manual: <prefix>/share/qd6250/manual/index.html for a
// program in <prefix>/bin.
std::string ManualPathFor(const std::string& programFolder);

// The default band lists: <prefix>/share/qd6250/bandlists for a program in
// <prefix>/bin.
std::string BandListFolderFor(const std::string& programFolder);

}  // namespace qd
