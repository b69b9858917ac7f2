/*
 * Finds settings and list files that an interrupted save left short. A table gives each known file
 * name the least number of lines a whole copy holds. PartlyWrittenFiles walks only the folder's
 * top level: an unknown name is reported when it looks like a save's leftover temporary file, and
 * a known one when it lacks a final CRLF or has too few line ends.
 */
#include "whole_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace qd::test {
namespace {

// Files the panel writes, with the lines a whole one holds at least.
const std::map<std::string, std::size_t> kLeastLines = {
    {"QD6250ini.txt", 6},  {"PortSetup.txt", 4}, {"CATSetup.txt", 4}, {"AudioSetup.txt", 5},
    {"ScanFreqs.txt", 14}, {"M160List.txt", 14}, {"M75List.txt", 14}, {"M60List.txt", 14},
    {"M40List.txt", 14},   {"M30List.txt", 14},  {"M20List.txt", 14}, {"M17List.txt", 14},
    {"M15List.txt", 14},   {"M12List.txt", 14},  {"M10List.txt", 14}, {"WWVList.txt", 14},
    {"MarsList.txt", 14}};

}  // namespace

std::vector<std::string> PartlyWrittenFiles(const std::string& folder) {
  std::vector<std::string> problems;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const auto known = kLeastLines.find(name);
    if (known == kLeastLines.end()) {
      // A save's temporary file is the target's name and six more characters.
      const auto dot = name.rfind('.');
      // For example "CATSetup.txt.ab12cd": the last dot starts seven characters ".ab12cd", and
      // what precedes it ends with ".txt".
      if (dot != std::string::npos && name.size() - dot == 7 &&
          name.substr(0, dot).ends_with(".txt"))
        problems.push_back(name + ": a save's temporary file left behind");
      continue;
    }
    // Binary mode keeps each '\r', so the CRLF check below sees the bytes as written.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') ++lines;
    // An empty file passes this check, then counts 0 lines and is reported by the next branch.
    if (!text.empty() && !text.ends_with("\r\n"))
      problems.push_back(name + ": does not end with a line end");
    else if (lines < known->second)
      problems.push_back(name + ": " + std::to_string(lines) + " lines");
  }
  return problems;
}

}  // namespace qd::test
