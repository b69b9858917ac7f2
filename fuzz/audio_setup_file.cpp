// "AudioSetup.txt" as the REMOTE set-up reads it and as the Audio Setup
// dialog loads and applies it: only the codes of the five settings come
// through, and the file saved from the dialog reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "loop/startup.h"
#include "setup/audio_settings.h"
#include "setup/audio_setup.h"
#include "support/fuzz_input.h"
#include "support/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd;
  fuzz::InWorkFolder folder;
  fuzz::WriteInputFile(kAudioSetupFileName, {reinterpret_cast<const char*>(data), size});
  test::Scenario s;
  Program& p = s.p;
  SkipOnError([&] { ReadAudioSetupFile(kAudioSetupFileName, p.op.audio); });

  audio_setup::Form_Load(p);
  audio_setup::cmdLoad_Click(p);
  fuzz::WriteInputLines(kAudioSetupFileName, AudioSetupFileLines(p.audioSetup.pending));
  AudioSettings again;
  ReadAudioSetupFile(kAudioSetupFileName, again);
  if (AudioSetupFileLines(again) != AudioSetupFileLines(p.audioSetup.pending)) {
    std::fprintf(stderr, "AudioSetup.txt read back differs from what was saved\n");
    std::abort();
  }
  audio_setup::cmdApply_Click(p);
  return 0;
}
