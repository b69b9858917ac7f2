// "ScanFreqs.txt" as the Scan Freqs dialog loads it, every row checked and a
// scan run for a while. The radio must hear nothing but frequencies in its
// range, modes and syncs.
#include <cstddef>
#include <cstdint>

#include "lists/scan_freqs.h"
#include "support/fuzz_input.h"
#include "support/list_rig.h"

namespace {

// Virtual seconds of scanning: a few rows at the shortest delay.
constexpr double kScanSeconds = 30;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd;
  fuzz::InWorkFolder folder;
  fuzz::WriteInputFile(kScanFreqsFileName, {reinterpret_cast<const char*>(data), size});
  fuzz::ListRig rig;
  Program& p = rig.Panel();
  rig.AsTheDialogDoes([&] {
    scan_freqs::Form_Load(p);
    for (CheckBox& c : p.scanFreqs.Check1) c.value = 1;
    rig.StopAfter(kScanSeconds);
    scan_freqs::cmdScan_Click(p);
  });
  rig.Finish();
  return 0;
}
