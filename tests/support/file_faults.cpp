/*
 * Makes one chosen step of the file operations fail while a FileFault lives. A single file-wide
 * plan holds that step, the errno to report and a call count. The constructor installs the faulty
 * operation table through FileOpsOverride and sets the plan, and the destructor resets it. Each
 * wrapper checks the plan: a call on the chosen step counts itself, sets errno and fails, and any
 * other call goes to RealFileOps.
 */
#include "support/file_faults.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qd::test {

namespace {

// Only one plan exists, so two FileFaults alive at once would share and overwrite it.
struct Plan {
  FileStep step = FileStep::Create;
  int error = 0;
  int calls = 0;
};
Plan plan;

// Counts a call of `step`; true when it is the one to fail.
bool Fails(FileStep step) {
  // Returns before touching errno, so calls on steps other than the chosen one leave errno alone.
  if (plan.step != step) return false;
  ++plan.calls;
  errno = plan.error;
  return true;
}

int Create(char* pattern, int flags) {
  return Fails(FileStep::Create) ? -1 : RealFileOps().create(pattern, flags);
}

ssize_t Write(int fd, const void* data, std::size_t size) {
  const FileOps& real = RealFileOps();
  switch (plan.step) {
    case FileStep::Write:
      Fails(FileStep::Write);
      return -1;
    case FileStep::ShortWrite:
      // The first call writes half, and at least one byte: a size of 10 writes 5, a size of 1
      // writes 1. Later calls fail.
      if (++plan.calls == 1) return real.write(fd, data, std::max<std::size_t>(size / 2, 1));
      errno = plan.error;
      return -1;
    case FileStep::StalledWrite:
      ++plan.calls;
      // Returns 0 without setting errno.
      return 0;
    case FileStep::Trickle:
      ++plan.calls;
      // A size of 0 passes 0 through.
      return real.write(fd, data, std::min<std::size_t>(size, 1));
    default:
      return real.write(fd, data, size);
  }
}

int Chmod(int fd, mode_t mode) {
  return Fails(FileStep::Chmod) ? -1 : RealFileOps().chmod(fd, mode);
}

int Flush(int fd) {
  return Fails(FileStep::Flush) ? -1 : RealFileOps().flush(fd);
}

int Close(int fd) {
  if (plan.step != FileStep::Close) return RealFileOps().close(fd);
  ::close(fd);
  Fails(FileStep::Close);
  return -1;
}

int Rename(const char* from, const char* to) {
  return Fails(FileStep::Rename) ? -1 : RealFileOps().rename(from, to);
}

int SyncFolder(const char* folder) {
  return Fails(FileStep::SyncFolder) ? -1 : RealFileOps().syncFolder(folder);
}

const FileOps kFaultyOps{
    .create = Create,
    .write = Write,
    .chmod = Chmod,
    .flush = Flush,
    .close = Close,
    .rename = Rename,
    .syncFolder = SyncFolder,
};

}  // namespace

std::string StepName(FileStep step) {
  switch (step) {
    case FileStep::Create:
      return "create";
    case FileStep::Write:
      return "write";
    case FileStep::ShortWrite:
      return "short write";
    case FileStep::StalledWrite:
      return "stalled write";
    case FileStep::Trickle:
      return "one byte a write";
    case FileStep::Chmod:
      return "chmod";
    case FileStep::Flush:
      return "fsync";
    case FileStep::Close:
      return "close";
    case FileStep::Rename:
      return "rename";
    case FileStep::SyncFolder:
      return "folder sync";
  }
  // Reached only for a value outside the listed steps.
  return "?";
}

FileFault::FileFault(FileStep step, int error) : override_(kFaultyOps) {
  plan = {step, error, 0};
}

FileFault::~FileFault() {
  plan = {};
}

// For ShortWrite, the count includes the first, partly successful write.
int FileFault::Calls() const {
  return plan.calls;
}

}  // namespace qd::test
