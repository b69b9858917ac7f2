// A network rig client's bytes (rigctld's protocol), one read per piece, a
// main-loop pass after each; the first byte chooses the firmware type, split
// and VFO B. The radio must hear nothing but frequencies in its range, modes,
// and a key while it sits in band.
#include <cstddef>
#include <cstdint>

#include "support/fuzz_input.h"
#include "support/station_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd::fuzz;
  if (size < 1) return 0;
  InWorkFolder folder;
  StationRig rig(OptionsFromByte(data[0], /*networkClient=*/true));
  const int client = rig.NetConnects();
  for (std::string& piece : Pieces(data, size, 1)) rig.NetReceives(client, std::move(piece));
  rig.Finish();
  return 0;
}
