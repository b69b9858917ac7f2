#include "cat/station_split.h"

#include "cat/cat_answers.h"
#include "cat/cat_refusals.h"
#include "panel/transmit_supervisor.h"
#include "state/vocabulary.h"

namespace qd {

namespace {

// A change the panel cannot take now: busy, or a transmission under way
// (VFO B may be on the air).
std::optional<std::string> ChangeRefusal(const Program& p) {
  if (auto busy = CatSetRefusal(p)) return busy;
  if (RetuneLocked(p)) return "transmitting";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SetSplitFromStation(Program& p, bool on) {
  frmQD6250& f = p.main;
  if (SplitOn(p) == on && (!on || f.cmbVFOBMode.text == f.cmbMode.text)) return std::nullopt;
  if (auto refused = ChangeRefusal(p)) return refused;
  if (on) {
    // Station software runs one mode on both VFOs; the operator's click would
    // refuse differing modes with a message box nobody at the program sees.
    f.cmbVFOBMode.text = f.cmbMode.text;
    f.lblSplit.caption = "Split On";
    SelectOption(f.optTXVFO, 1);
  } else {
    f.lblSplit.caption = "Split Off";
    SelectOption(f.optTXVFO, 0);
  }
  return std::nullopt;
}

std::optional<std::string> SetVfoBFromStation(Program& p, const std::string& digits) {
  if (!vocab::IsTunableFreq(digits)) return "frequency out of range";
  frmQD6250& f = p.main;
  std::string shown;
  for (const Button& b : f.cmdVFOB) shown += b.caption;
  // A program that sets VFO B transmits on it in the mode it receives in; a
  // VFO B mode left from earlier would get its key refused.
  if (shown == digits && f.cmbVFOBMode.text == f.cmbMode.text) return std::nullopt;
  if (auto refused = ChangeRefusal(p)) return refused;
  if (f.VfoBDigitBusy) return "VFO B is being tuned";
  for (std::size_t i = 0; i < f.cmdVFOB.size(); ++i) f.cmdVFOB[i].caption = digits.substr(i, 1);
  f.cmbVFOBMode.text = f.cmbMode.text;
  return std::nullopt;
}

std::optional<std::string> SetVfoBModeFromStation(Program& p, const std::string& mode) {
  frmQD6250& f = p.main;
  if (f.cmbVFOBMode.text == mode) return std::nullopt;
  if (auto refused = ChangeRefusal(p)) return refused;
  f.cmbVFOBMode.text = mode;
  return std::nullopt;
}

}  // namespace qd
