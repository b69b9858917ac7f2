// "QD6250ini.txt" as start-up reads it, the panel using what it read, and the
// file shutdown writes back: read again, it gives the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "loop/startup.h"
#include "platform/text_file.h"
#include "setup/ini_file.h"
#include "status/display_pass.h"
#include "support/fuzz_input.h"
#include "support/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd;
  fuzz::InWorkFolder folder;
  fuzz::WriteInputFile(kIniFileName, {reinterpret_cast<const char*>(data), size});
  test::Scenario s;
  frmQD6250& f = s.p.main;
  SkipOnError([&] { ApplyIniLines(f, ReadLines(kIniFileName)); });
  f.ModeText = "REMOTE";
  gUpdateDisplay(s.p);

  const std::vector<std::string> saved = IniFileLines(f);
  fuzz::WriteInputLines(kIniFileName, saved);
  ApplyIniLines(f, ReadLines(kIniFileName));
  if (IniFileLines(f) != saved) {
    std::fprintf(stderr, "QD6250ini.txt read back differs from what was written\n");
    std::abort();
  }
  return 0;
}
