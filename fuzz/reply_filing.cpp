// Bytes from the radio, as they come off the line (PARMRK marks for parity
// errors and breaks included), one burst per piece: each is read, cut into
// messages and filed, then the display pass shows them, as the main loop does.
// The first byte chooses the firmware type and whether the panel is set up
// for REMOTE.
#include <cstddef>
#include <cstdint>

#include "link/reply_reader.h"
#include "platform/errors.h"
#include "status/display_pass.h"
#include "support/fuzz_input.h"
#include "support/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd;
  if (size < 1) return 0;
  fuzz::InWorkFolder folder;
  test::Scenario s({.firmwareType = data[0] % 3 + 1});
  s.p.main.ModeText = (data[0] / 3) % 2 ? "REMOTE" : "LOCAL";
  s.p.main.cmdViewInData.caption = "Hide Data";
  for (std::string& burst : fuzz::Pieces(data, size, 1)) {
    s.radio.ArriveNow(std::move(burst));
    // A run-time error abandons the main loop's pass.
    try {
      ReadReply(s.p);
      gUpdateDisplay(s.p);
    } catch (const RuntimeError&) {
    }
  }
  return 0;
}
