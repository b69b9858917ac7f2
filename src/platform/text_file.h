// Whole-file text helpers for the settings and list files: lines ended by
// CR LF (LF alone accepted on reading), and atomic writes (a temporary beside
// the file, synced and renamed over it, through a symlink to its target, then
// the folder synced). Failures throw RuntimeError carrying errno and the
// system's text; the file then holds its old content whole (or, when only the
// folder's sync failed, the new content whole) and no temporary is left.
#pragma once

#include <string>
#include <vector>

namespace qd {

bool FileExists(const std::string& path);  // can be opened for reading
std::vector<std::string> ReadLines(const std::string& path);
// Writes the lines, each followed by CR LF, replacing the file atomically.
void WriteLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace qd
