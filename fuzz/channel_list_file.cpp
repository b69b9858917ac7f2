// A channel list file as the Channels dialog opens it: every entry it keeps
// is one the radio can store (channel 00..99, a frequency in range, a mode
// 1..4), and written back as a file line it reads as the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "setup/channel_list_file.h"
#include "setup/channel_setup.h"
#include "state/vocabulary.h"
#include "support/fuzz_input.h"
#include "support/scenario.h"

namespace {

[[noreturn]] void Finding(const std::string& what, const std::string& entry) {
  std::fprintf(stderr, "channel list: %s: \"%s\"\n", what.c_str(), entry.c_str());
  std::abort();
}

bool Digits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qd;
  fuzz::InWorkFolder folder;
  const std::string name = "Channel List.txt";
  fuzz::WriteInputFile(name, {reinterpret_cast<const char*>(data), size});
  test::Scenario s;
  Program& p = s.p;
  channel_setup::Form_Load(p);
  p.channelSetup.txtFilename.text = name;
  channel_setup::cmdOpenFile_Click(p);
  for (const std::string& entry : p.channelSetup.entries) {
    if (entry.size() != 10 || !Digits(entry.substr(0, 2)) ||
        !vocab::IsTunableFreq(entry.substr(2, 7)) || entry[9] < '1' || entry[9] > '4')
      Finding("an entry the radio cannot store", entry);
    if (ChannelEntryFromLine(ChannelFileLine(entry)) != entry)
      Finding("an entry that does not survive its file line", entry);
  }
  return 0;
}
