#include "cat/cat_refusals.h"

#include <string_view>

#include "link/reply_reader.h"
#include "panel/transmit_supervisor.h"
#include "status/band_guard.h"

namespace qd {

namespace {

bool DialogOpen(const Program& p) {
  for (const auto& [name, entry] : p.forms)
    if (entry.form != &p.main && entry.form->loaded) return true;
  return false;
}

std::string TransmitItem(const Program& p) {
  std::string item(1, vocab::kFreq);
  const bool split = p.main.lblSplit.caption == "Split On";
  for (const Button& b : split ? p.main.cmdVFOB : p.main.cmdF) item += b.caption;
  return item;
}

}  // namespace

std::optional<std::string> CatSetRefusal(const Program& p) {
  // Start-up and a restart of the link set the radio up their own way; the
  // loop's first pass only finds out which way.
  if (!p.cat.MainLoopRunning || p.main.ModeText.empty()) return "the panel is starting";
  if (p.link.RadioPortLost || !p.status.FreqWellFormed ||
      p.link.SyncFailCount > kMaxSyncsUnheardToKey)
    return "no radio";
  if (p.link.ScanActive) return "scanning";
  if (DialogOpen(p)) return "a dialog is open";
  return std::nullopt;
}

std::optional<std::string> CatKeyRefusal(Program& p, bool arriving) {
  if (auto busy = CatSetRefusal(p)) return busy;
  const frmQD6250& f = p.main;
  if (f.ModeText != "REMOTE") return "the radio is not in REMOTE";
  if (f.TransmitOn) return std::nullopt;  // on the air already: nothing to refuse
  // The band first: it is what disables XMT, and what the operator can mend.
  if (f.lblSplit.caption == "Split On") {
    if (f.cmbMode.text != f.cmbVFOBMode.text) return "VFO A and VFO B modes differ";
    if (!FrequencyAllowsTransmit(p, TransmitItem(p))) return "VFO B out of band";
  } else if (!RadioFrequencyAllowsTransmit(p) || !GuardAllowsTransmit(p)) {
    return "out of band";
  }
  // XMT follows the band guard at the display pass: a key right behind a
  // VFO B set (Hamlib sends FT1; before FB...;) finds it still disabled, so
  // XMT is asked only when the main loop carries the key out.
  if (!arriving && !f.cmdXmit.enabled) return "XMT disabled";
  return std::nullopt;
}

namespace {
constexpr std::string_view kPttRefused = "Station software PTT refused: ";
}  // namespace

void ShowPttRefused(Program& p, const std::string& reason) {
  ShowInfoMessage(p, std::string(kPttRefused) + reason);
}

void ClearPttRefused(Program& p) {
  if (p.main.txtInfo.text.starts_with(kPttRefused)) p.main.txtInfo.text.clear();
}

}  // namespace qd
