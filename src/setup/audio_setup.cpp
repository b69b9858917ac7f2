#include "setup/audio_setup.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "link/reply_reader.h"
#include "platform/errors.h"
#include "platform/text_file.h"
#include "setup/audio_settings.h"
#include "setup/setup_file.h"

namespace qd {
namespace audio_setup {

namespace {

using vocab::Item;

template <std::size_t N>
int IndexOf(const std::array<const char*, N>& codes, const std::string& value) {
  const auto it = std::find(codes.begin(), codes.end(), value);
  return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

// The code each option stands for, in index order.
constexpr std::array<const char*, 3> kSourceCodes{"H1", "H2", "H3"};
constexpr std::array<const char*, 2> kPttCodes{"'0", "'1"};
constexpr std::array<const char*, 2> kRouteCodes{"\"1", "\"0"};  // Local, Remote
constexpr std::array<const char*, 3> kVoxCodes{"V0", "V1", "V2"};

// Selects the option standing for `value`; a value none stands for leaves
// the group as it is. Returns whether one matched.
template <std::size_t N>
bool SelectCode(std::array<OptionButton, N>& group, const std::array<const char*, N>& codes,
                const std::string& value) {
  const int i = IndexOf(codes, value);
  if (i < 0) return false;
  SelectOption(group, i);
  return true;
}

// Each group with its codes and pending value, visited together.
template <typename F>
void ForEachGroup(frmAudioSetup& f, F&& each) {
  each(f.optPhoneAudio, kSourceCodes, f.pending.PhoneAudioSource);
  each(f.optPTT, kPttCodes, f.pending.PttEnable);
  each(f.optLocRem, kRouteCodes, f.pending.AudioRoute);
  each(f.optDigAudio, kSourceCodes, f.pending.DigitalAudioSource);
  each(f.optDigVOX, kVoxCodes, f.pending.DigitalVox);
}

}  // namespace

void Form_Load(Program& p) {
  frmAudioSetup& f = p.audioSetup;
  f = frmAudioSetup{};
  // A radio value no option stands for (nothing reported yet) selects
  // nothing and keeps the program's own setting pending, so Apply and Save
  // never hand on a code the radio does not know.
  f.pending = p.op.audio;
  auto fromRadio = [&](auto& group, const auto& codes, std::string& pending, Item item) {
    if (SelectCode(group, codes, p.status.Text(item))) pending = p.status.Text(item);
  };
  fromRadio(f.optPhoneAudio, kSourceCodes, f.pending.PhoneAudioSource, Item::AudioSource);
  fromRadio(f.optPTT, kPttCodes, f.pending.PttEnable, Item::PttEnable);
  fromRadio(f.optLocRem, kRouteCodes, f.pending.AudioRoute, Item::AudioRoute);

  // The digital-mode settings fall back to Patch and OFF.
  const std::string& digSource = p.op.audio.DigitalAudioSource;
  f.pending.DigitalAudioSource = digSource == "H1" || digSource == "H2" ? digSource : "H3";
  SelectCode(f.optDigAudio, kSourceCodes, f.pending.DigitalAudioSource);
  const std::string& digVox = p.op.audio.DigitalVox;
  f.pending.DigitalVox = digVox == "V1" || digVox == "V2" ? digVox : "V0";
  SelectCode(f.optDigVOX, kVoxCodes, f.pending.DigitalVox);
}

void Option_Click(Program& p) {
  ForEachGroup(p.audioSetup, [](auto& group, const auto& codes, std::string& pending) {
    const int i = SelectedOption(group);
    if (i >= 0) pending = codes[static_cast<std::size_t>(i)];
  });
}

void cmdLoad_Click(Program& p) {
  if (!FileExists(kAudioSetupFileName)) {
    ShowInfoMessage(p, std::string(kAudioSetupFileName) + " not found");
    return;
  }
  std::vector<std::string> lines;
  try {
    lines = ReadLines(kAudioSetupFileName);
  } catch (const RuntimeError& e) {
    ShowInfoMessage(p, ErrorText(kAudioSetupFileName, e));
    return;
  }
  std::size_t line = 0;
  ForEachGroup(p.audioSetup, [&](auto& group, const auto& codes, std::string& pending) {
    if (line < lines.size()) {
      const std::string value = lines[line].substr(0, 2);
      if (SelectCode(group, codes, value)) pending = value;
    }
    ++line;
  });
}

void cmdSave_Click(Program& p) {
  SaveSetupFile(p, kAudioSetupFileName, AudioSetupFileLines(p.audioSetup.pending));
}

void cmdApply_Click(Program& p) {
  p.op.audio = p.audioSetup.pending;
  // The digital modes read their own copies, which start-up fills.
  p.op.DigitalAudioSource = p.op.audio.DigitalAudioSource;
  p.op.DigitalVox = p.op.audio.DigitalVox;
  p.link.AudioSetupChanged = true;
}

void cmdExit_Click(Program& p) {
  CloseSetupDialog(p, p.audioSetup);
}

}  // namespace audio_setup
}  // namespace qd
