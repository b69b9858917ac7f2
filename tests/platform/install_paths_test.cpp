// The program finds its manual where the build (and an install) puts it:
// share/qd6250/manual beside the bin/ folder the program runs from.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/install_paths.h"

namespace qd {
namespace {

TEST(InstallPaths, TheManualSitsBesideTheProgramsBinFolder) {
  EXPECT_EQ(ManualPathFor("/usr/bin"), "/usr/share/qd6250/manual/index.html");
  // Test programs run from build/bin, where the build lays the manual out as
  // an install does.
  const std::string manual = ManualPathFor(ProgramFolder());
  EXPECT_TRUE(std::filesystem::is_regular_file(manual)) << manual;
}

}  // namespace
}  // namespace qd
