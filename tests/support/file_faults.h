// Makes one step of the atomic file write fail, for as long as a FileFault
// lives: the step's call fails with the chosen errno (a close still releases
// its descriptor, as Linux does; a folder sync fails after the rename).
#pragma once

#include <string>

#include "platform/file_ops.h"

namespace qd::test {

enum class FileStep {
  Create,        // mkostemp
  Write,         // the first write takes nothing and fails
  ShortWrite,    // the first write takes half, the next fails
  StalledWrite,  // writes return 0: nothing taken, no error
  Trickle,       // every write takes one byte; nothing fails
  Chmod,
  Flush,
  Close,
  Rename,
  SyncFolder,
};

std::string StepName(FileStep step);

class FileFault {
 public:
  FileFault(FileStep step, int error);
  ~FileFault();
  FileFault(const FileFault&) = delete;
  FileFault& operator=(const FileFault&) = delete;

  // How many times the failing step's call was made.
  int Calls() const;

 private:
  FileOpsOverride override_;
};

}  // namespace qd::test
