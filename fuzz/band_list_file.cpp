// A band's list file ("M40List.txt", ...; the first byte chooses the band) as
// Frequency Select loads it, every row's button clicked, then sorted. The
// radio must hear nothing but frequencies in its range and modes.
#include <cstddef>
#include <cstdint>

#include "lists/band_select.h"
#include "state/frm_qd6250.h"
#include "support/fuzz_input.h"
#include "support/list_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd;
  if (size < 1) return 0;
  fuzz::InWorkFolder folder;
  const std::string band = kBandButtons[data[0] % kBandButtons.size()].band;
  fuzz::WriteInputFile(BandListFileName(band), {reinterpret_cast<const char*>(data) + 1, size - 1});
  fuzz::ListRig rig;
  Program& p = rig.Panel();
  p.module.CurrentBand = band;
  rig.AsTheDialogDoes([&] {
    band_select::Form_Load(p);
    for (std::size_t row = 0; row < p.bandSelect.txtFreq.size(); ++row)
      band_select::Option1_Click(p, row);
    band_select::cmdSort_Click(p);
  });
  rig.Finish();
  return 0;
}
