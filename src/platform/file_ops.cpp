#include "platform/file_ops.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qd {

namespace {

// A folder this user may write but not read cannot be opened to sync it; the
// rename has been made all the same, so that is no failure.
int SyncFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  errno = error;
  return result;
}

const FileOps kRealFileOps{
    .create = ::mkostemp,
    .write = ::write,
    .chmod = ::fchmod,
    .flush = ::fsync,
    .close = ::close,
    .rename = ::rename,
    .syncFolder = SyncFolder,
};

const FileOps* current = &kRealFileOps;

}  // namespace

const FileOps& RealFileOps() {
  return kRealFileOps;
}

const FileOps& CurrentFileOps() {
  return *current;
}

FileOpsOverride::FileOpsOverride(const FileOps& ops) : previous_(current) {
  current = &ops;
}

FileOpsOverride::~FileOpsOverride() {
  current = previous_;
}

}  // namespace qd
