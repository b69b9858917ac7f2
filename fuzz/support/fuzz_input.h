// Cutting a fuzz input into the pieces a target feeds one at a time, and a
// private working folder for the file readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qd::fuzz {

// Separates the pieces of an input that arrive at different moments (bursts
// from the radio, receives on the CAT port, reads of a network client).
constexpr char kPieceSeparator = '\xfe';

// The input after its first `skip` bytes, cut at kPieceSeparator.
std::vector<std::string> Pieces(const std::uint8_t* data, std::size_t size, std::size_t skip);

// While it lives, a temporary folder of this process (made at first use,
// removed at exit) is the working directory, so the readers find their files
// by their plain names; libFuzzer's own relative paths work again after it.
class InWorkFolder {
 public:
  InWorkFolder();
  ~InWorkFolder();
  InWorkFolder(const InWorkFolder&) = delete;
  InWorkFolder& operator=(const InWorkFolder&) = delete;

 private:
  int previous_;  // descriptor of the folder to return to
};

// Writes the bytes as a file in the working directory.
void WriteInputFile(const std::string& name, std::string_view bytes);
// Writes lines as the panel's files hold them (each ended by CR LF), without
// the atomic writer's fsync, which would slow a fuzzer to a crawl.
void WriteInputLines(const std::string& name, const std::vector<std::string>& lines);

}  // namespace qd::fuzz
