// Saves never leave half a file: every settings and list file in a working
// folder is absent or whole, and no temporary file of a save is left behind.
#pragma once

#include <string>
#include <vector>

namespace qd::test {

// What is wrong with the files in `folder` (not its subfolders); empty when
// every file is whole.
std::vector<std::string> PartlyWrittenFiles(const std::string& folder);

}  // namespace qd::test
