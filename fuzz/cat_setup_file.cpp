// "CATSetup.txt" as start-up reads it (port, settings, handshake, rig type,
// virtual port, network rig port) and opens the CAT port and the network
// port, and as the CAT Setup dialog loads and applies it.
#include <cstddef>
#include <cstdint>

#include "cat/cat_port.h"
#include "cat/rigctl_server.h"
#include "loop/startup.h"
#include "platform/text_file.h"
#include "setup/cat_setup.h"
#include "support/fake_net_server.h"
#include "support/fuzz_input.h"
#include "support/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd;
  fuzz::InWorkFolder folder;
  fuzz::WriteInputFile(kCatSetupFileName, {reinterpret_cast<const char*>(data), size});
  test::Scenario s;
  test::FakeNetServer net;
  Program& p = s.p;
  p.portPresent = [](int) { return true; };
  p.rigNet = &net;

  ReadCatSetupLines(p);
  SkipOnError([&] { SetUpRigctlServer(p); });
  SkipOnError([&] { SetUpCatPort(p); });

  cat_setup::Form_Load(p);
  cat_setup::cmdLoadPortSettings_Click(p);
  cat_setup::cmdApply_Click(p);
  if (p.cat.CatSetupChanged) {
    SetUpCatPort(p);
    SetUpRigctlServer(p);
  }
  return 0;
}
