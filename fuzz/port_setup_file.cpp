// "PortSetup.txt" as start-up takes its first four lines and opens the radio
// port with them, and as the Port Setup dialog loads and applies it.
#include <cstddef>
#include <cstdint>

#include "loop/startup.h"
#include "platform/text_file.h"
#include "setup/port_setup.h"
#include "support/fuzz_input.h"
#include "support/scenario.h"

namespace {

// Opens the radio port as start-up does; a port that is not there waits for
// the operator's Port Setup, which here ends the run.
void OpenAsStartUpDoes(qd::test::Scenario& s) {
  s.windowing.StopAt(s.clock.Now() + 5);
  try {
    qd::PortOpenStage(s.p);
  } catch (const qd::test::ScriptEnd&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd;
  fuzz::InWorkFolder folder;
  fuzz::WriteInputFile(kPortSetupFileName, {reinterpret_cast<const char*>(data), size});
  test::Scenario s({.openRadioPort = false});
  Program& p = s.p;
  p.portPresent = [](int) { return true; };

  ReadPortSetupLines(p);
  OpenAsStartUpDoes(s);

  port_setup::Form_Load(p);
  port_setup::cmdLoadPortSettings_Click(p);
  port_setup::cmdApply_Click(p);
  OpenAsStartUpDoes(s);
  return 0;
}
