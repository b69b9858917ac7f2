// Station software's bytes on the CAT port, for each rig type and firmware
// type (the first byte chooses, with split and VFO B), one receive per piece,
// a main-loop pass after each. The radio must hear nothing but frequencies in
// its range, modes, and for the TS-2000 type a key while it sits in band.
#include <cstddef>
#include <cstdint>

#include "support/fuzz_input.h"
#include "support/station_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd::fuzz;
  if (size < 1) return 0;
  InWorkFolder folder;
  StationRig rig(OptionsFromByte(data[0], /*networkClient=*/false));
  for (std::string& piece : Pieces(data, size, 1)) rig.CatReceives(std::move(piece));
  rig.Finish();
  return 0;
}
