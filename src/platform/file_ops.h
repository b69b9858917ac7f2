// The system calls behind an atomic file write, one pointer each, so a test
// can make any step fail (with a short write, a chosen errno) and see what the
// writer leaves behind. The program always runs on the real calls; a test
// swaps them only while a FileOpsOverride lives.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace qd {

struct FileOps {
  int (*create)(char* pattern, int flags);  // mkostemp
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*chmod)(int fd, mode_t mode);  // fchmod
  int (*flush)(int fd);               // fsync
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*syncFolder)(const char* folder);  // makes a rename in the folder durable
};

const FileOps& RealFileOps();
const FileOps& CurrentFileOps();

// For tests: `ops` replace the current calls until the override goes.
class FileOpsOverride {
 public:
  explicit FileOpsOverride(const FileOps& ops);
  ~FileOpsOverride();
  FileOpsOverride(const FileOpsOverride&) = delete;
  FileOpsOverride& operator=(const FileOpsOverride&) = delete;

 private:
  const FileOps* previous_;
};

}  // namespace qd
