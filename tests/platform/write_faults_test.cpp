// The atomic file write under failure: each step made to fail in turn leaves
// the file whole (old content, or new once the rename is done), no temporary
// beside it, no descriptor open, and an error with errno and the system's
// text. Then the same on real file systems that are full or read-only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>

#include "platform/errors.h"
#include "platform/text_file.h"
#include "pty_fixture.h"
#include "support/file_faults.h"
#include "support/test_files.h"

namespace qd::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kOld = "old first line\r\nold second line\r\n";
const Lines kNew{"new first line, longer than the old one", "new second line", "3"};
const std::string kNewBytes = "new first line, longer than the old one\r\nnew second line\r\n3\r\n";

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

int OpenDescriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// What WriteLines threw, if anything.
std::optional<RuntimeError> WriteError(const std::string& path, const Lines& lines) {
  try {
    WriteLines(path, lines);
  } catch (const RuntimeError& e) {
    return e;
  }
  return std::nullopt;
}

enum class Left { Old, New };

struct Case {
  FileStep step;
  int error;     // injected errno
  int reported;  // the number the error carries (0: the write succeeds)
  Left left;
};

const Case kCases[] = {
    {FileStep::Create, EROFS, EROFS, Left::Old},
    {FileStep::Create, ENOSPC, ENOSPC, Left::Old},
    {FileStep::Create, EACCES, EACCES, Left::Old},
    {FileStep::Write, EIO, EIO, Left::Old},
    {FileStep::Write, ENOSPC, ENOSPC, Left::Old},
    {FileStep::ShortWrite, ENOSPC, ENOSPC, Left::Old},
    {FileStep::ShortWrite, EIO, EIO, Left::Old},
    {FileStep::StalledWrite, 0, ENOSPC, Left::Old},
    {FileStep::Trickle, 0, 0, Left::New},
    {FileStep::Chmod, EPERM, EPERM, Left::Old},
    {FileStep::Flush, EIO, EIO, Left::Old},
    {FileStep::Flush, ENOSPC, ENOSPC, Left::Old},
    {FileStep::Close, EIO, EIO, Left::Old},
    {FileStep::Close, EDQUOT, EDQUOT, Left::Old},
    {FileStep::Rename, EIO, EIO, Left::Old},
    {FileStep::Rename, EROFS, EROFS, Left::Old},
    {FileStep::Rename, EXDEV, EXDEV, Left::Old},
    {FileStep::SyncFolder, EIO, EIO, Left::New},
    {FileStep::SyncFolder, EINVAL, 0, Left::New},  // a file system that cannot sync folders
};

TEST(WriteFaults, EachFailingStepLeavesAWholeFileNoTemporaryAndTheSystemError) {
  std::cout << std::left << std::setw(18) << "step" << std::setw(9) << "errno" << std::setw(14)
            << "file holds"
            << "error shown\n";
  for (const Case& c : kCases) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(StepName(c.step) + " " + (c.error ? strerrorname_np(c.error) : "-") +
                   (existed ? ", file existed" : ", no file before"));
      TempDir dir;
      const std::string file = dir / "f.txt";
      if (existed) WriteFileBytes(file, kOld);
      const int descriptors = OpenDescriptors();
      std::optional<RuntimeError> error;
      {
        FileFault fault(c.step, c.error);
        error = WriteError(file, kNew);
        EXPECT_GT(fault.Calls(), 0) << "the step was never reached";
      }
      EXPECT_EQ(OpenDescriptors(), descriptors) << "a descriptor was left open";

      if (c.reported == 0) {
        EXPECT_FALSE(error) << error->description();
      } else {
        ASSERT_TRUE(error) << "the save reported success";
        EXPECT_EQ(error->number(), c.reported);
        EXPECT_EQ(error->description(), std::strerror(c.reported));
      }
      const bool holdsNew = c.left == Left::New;
      if (holdsNew || existed) {
        EXPECT_EQ(Names(dir.path()), Lines{"f.txt"}) << "a temporary was left";
        EXPECT_EQ(FileBytes(file), holdsNew ? kNewBytes : kOld);
      } else {
        EXPECT_EQ(Names(dir.path()), Lines{}) << "a failed first save left a file";
      }
      if (existed)
        std::cout << std::setw(18) << StepName(c.step) << std::setw(9)
                  << (c.error ? strerrorname_np(c.error) : "-") << std::setw(14)
                  << (holdsNew ? "new, whole" : "old, whole")
                  << (error ? ErrorText("f.txt", *error) : "none (saved)") << "\n";
    }
  }
}

// Runs `check` in a child process with a mount namespace of its own and a
// small tmpfs at `dir` (gone with the child). The child's verdict: "" passes,
// anything else is the failure; nullopt when this system does not allow it.
std::optional<std::string> InOwnTmpfs(const fs::path& dir, const std::string& size,
                                      const std::function<std::string()>& check) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "pipe: " + std::string(std::strerror(errno));
  const pid_t child = fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string verdict = "\x01";
    if (::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0)
      verdict = check();
    const ssize_t ignored = ::write(pipe[1], verdict.data(), verdict.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string verdict;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) verdict.append(buffer, n);
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  if (verdict == "\x01") return std::nullopt;
  return verdict;
}

// The child's check: a save of `lines` fails with `expected`, the old file
// stays whole and nothing else is left in the folder.
std::string SaveFailsCleanly(const fs::path& dir, const Lines& lines, int expected) {
  const std::optional<RuntimeError> error = WriteError(dir / "f.txt", lines);
  if (!error) return "the save reported success";
  if (error->number() != expected || error->description() != std::strerror(expected))
    return "wrong error: " + ErrorText("f.txt", *error);
  if (FileBytes(dir / "f.txt") != kOld) return "the old file changed";
  std::string names;
  for (const std::string& n : Names(dir))
    if (n != "f.txt" && n != "filler") names += n + " ";
  return names.empty() ? "" : "left behind: " + names;
}

TEST(WriteFaults, AFullDiskKeepsTheOldFile) {
  TempDir dir;
  const std::optional<std::string> verdict = InOwnTmpfs(dir.path(), "64k", [&] {
    WriteFileBytes(dir / "f.txt", kOld);
    // Fill the rest of the file system.
    const int filler = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
    return SaveFailsCleanly(dir.path(), Lines(200, std::string(60, 'n')), ENOSPC);
  });
  if (!verdict) GTEST_SKIP() << "this system does not let a test mount a tmpfs";
  EXPECT_EQ(*verdict, "");
}

TEST(WriteFaults, AReadOnlyFileSystemSaysSoAndKeepsTheOldFile) {
  TempDir dir;
  const std::optional<std::string> verdict = InOwnTmpfs(dir.path(), "64k", [&] {
    WriteFileBytes(dir / "f.txt", kOld);
    if (::mount(nullptr, dir.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return "remount: " + std::string(std::strerror(errno));
    return SaveFailsCleanly(dir.path(), kNew, EROFS);
  });
  if (!verdict) GTEST_SKIP() << "this system does not let a test mount a tmpfs";
  EXPECT_EQ(*verdict, "");
}

}  // namespace
}  // namespace qd::test
