#include "support/fuzz_input.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qd::fuzz {

std::vector<std::string> Pieces(const std::uint8_t* data, std::size_t size, std::size_t skip) {
  std::vector<std::string> pieces(1);
  for (std::size_t i = skip; i < size; ++i) {
    if (static_cast<char>(data[i]) == kPieceSeparator)
      pieces.emplace_back();
    else
      pieces.back() += static_cast<char>(data[i]);
  }
  return pieces;
}

namespace {

// In memory where there is a tmpfs: a file system on disk flushes each
// rewritten file on close, which would slow a fuzzer to a crawl.
std::string workFolder;

void RemoveWorkFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(workFolder, ignored);
}

[[noreturn]] void Fail(const char* what) {
  std::perror(what);
  std::abort();
}

const char* WorkFolder() {
  static const char* folder = [] {
    std::error_code ec;
    workFolder = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    workFolder += "/qd6250-fuzz-XXXXXX";
    const char* made = mkdtemp(workFolder.data());
    if (!made) Fail("qd6250 fuzz: working folder");
    std::atexit(RemoveWorkFolder);
    // The instance lock and the port folder stay inside it too.
    setenv("XDG_RUNTIME_DIR", made, 1);
    setenv("QD6250_PORT_DIR", made, 1);
    return made;
  }();
  return folder;
}

}  // namespace

InWorkFolder::InWorkFolder() : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (previous_ < 0 || chdir(WorkFolder()) != 0) Fail("qd6250 fuzz: working folder");
}

InWorkFolder::~InWorkFolder() {
  if (fchdir(previous_) != 0) Fail("qd6250 fuzz: back from the working folder");
  close(previous_);
}

void WriteInputFile(const std::string& name, std::string_view bytes) {
  std::remove(name.c_str());  // a new file, not one truncated
  std::ofstream out(name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::perror("qd6250 fuzz: input file");
    std::abort();
  }
}

void WriteInputLines(const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  WriteInputFile(name, text);
}

}  // namespace qd::fuzz
