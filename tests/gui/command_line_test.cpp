// The program's options.
#include <gtest/gtest.h>

#include "gui/command_line.h"

namespace qd::gui {
namespace {

// Each case gives the arguments, then the expected traceFile, help flag and error text, where an
// empty error means the parse succeeded.
TEST(CommandLine, OptionsAndTheirMistakes) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> trace;
    bool help;
    std::string error;
  };
  // The value may follow as the next argument or after '=', but the two empty forms differ:
  // "--trace" with nothing or with "" after it reports a missing file name, while "--trace=" with
  // nothing after the '=' is not taken as the option and is reported as unknown.
  const std::vector<Case> cases = {
      {{}, std::nullopt, false, ""},
      {{"--trace", "wire.txt"}, "wire.txt", false, ""},
      {{"--trace=wire.txt"}, "wire.txt", false, ""},
      {{"--help"}, std::nullopt, true, ""},
      {{"-h"}, std::nullopt, true, ""},
      {{"--trace"}, std::nullopt, false, "--trace needs a file name"},
      {{"--trace", ""}, std::nullopt, false, "--trace needs a file name"},
      {{"--trace="}, std::nullopt, false, "unknown option: --trace="},
      {{"--verbose"}, std::nullopt, false, "unknown option: --verbose"},
      {{"COM3"}, std::nullopt, false, "unknown option: COM3"},
  };
  for (const Case& c : cases) {
    const CommandLine got = ParseCommandLine(c.args);
    // Failures are labelled by the first argument, and "(none)" stands in for the empty list so
    // that args[0] is never read out of range.
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(got.traceFile, c.trace) << shown;
    EXPECT_EQ(got.help, c.help) << shown;
    EXPECT_EQ(got.error, c.error) << shown;
  }
  // kUsage is searched for each option's usage spelling, so renaming an option without updating
  // the usage text fails here.
  EXPECT_NE(std::string(kUsage).find("--trace FILE"), std::string::npos);
  EXPECT_NE(std::string(kUsage).find("--cat-pty LINK"), std::string::npos);
  EXPECT_NE(std::string(kUsage).find("--rigctld [ADDRESS:]PORT"), std::string::npos);
}

TEST(CommandLine, VirtualCatPortAndNetworkRigPort) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> catPty;
    std::optional<std::string> rigctld;
    std::string error;
  };
  // A rejected --rigctld value is still stored in rigctld alongside the error: a host name other
  // than localhost is refused, and 70000 is refused as it lies above the largest port, 65535. The
  // last case shows that several options combine in one command line.
  const std::vector<Case> cases = {
      {{"--cat-pty", "/tmp/cat"}, "/tmp/cat", std::nullopt, ""},
      {{"--cat-pty=cat"}, "cat", std::nullopt, ""},
      {{"--cat-pty"}, std::nullopt, std::nullopt, "--cat-pty needs a link name"},
      {{"--rigctld", "4532"}, std::nullopt, "4532", ""},
      {{"--rigctld=0.0.0.0:4532"}, std::nullopt, "0.0.0.0:4532", ""},
      {{"--rigctld", "localhost:4532"}, std::nullopt, "localhost:4532", ""},
      {{"--rigctld", "radio.lan:4532"},
       std::nullopt,
       "radio.lan:4532",
       "--rigctld needs [ADDRESS:]PORT, not radio.lan:4532"},
      {{"--rigctld", "70000"}, std::nullopt, "70000", "--rigctld needs [ADDRESS:]PORT, not 70000"},
      {{"--rigctld"}, std::nullopt, std::nullopt, "--rigctld needs [ADDRESS:]PORT"},
      {{"--cat-pty", "c", "--rigctld", "4533", "--trace", "t"}, "c", "4533", ""},
  };
  for (const Case& c : cases) {
    const CommandLine got = ParseCommandLine(c.args);
    // Every case here has at least one argument, so args[0] is always valid as a label.
    EXPECT_EQ(got.catPty, c.catPty) << c.args[0];
    EXPECT_EQ(got.rigctld, c.rigctld) << c.args[0];
    EXPECT_EQ(got.error, c.error) << c.args[0];
  }
  EXPECT_NE(std::string(kUsage).find("--help"), std::string::npos);
  EXPECT_NE(std::string(kUsage).find("--version"), std::string::npos);
}

// The version flag is set only by --version, and VersionText ends with a newline.
TEST(CommandLine, VersionIsAnsweredWithTheProgramsVersion) {
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
  EXPECT_FALSE(ParseCommandLine({"--help"}).version);
  EXPECT_EQ(VersionText(), "qd6250 0.971\n");
}

}  // namespace
}  // namespace qd::gui
