/*
 * Finds the running binary's folder through /proc/self/exe and builds installed-file paths from
 * it, one level up under share/qd6250.
 */
#include "platform/install_paths.h"

#include <filesystem>

namespace qd {

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string ManualPathFor(const std::string& programFolder) {
  // For /usr/bin this gives /usr/share/qd6250/manual/index.html; an empty folder gives the
  // relative path share/qd6250/manual/index.html.
  const std::filesystem::path bin(programFolder);
  return (bin.parent_path() / "share" / "qd6250" / "manual" / "index.html").string();
}

std::string BandListFolderFor(const std::string& programFolder) {
  const std::filesystem::path bin(programFolder);
  return (bin.parent_path() / "share" / "qd6250" / "bandlists").string();
}

}  // namespace qd
