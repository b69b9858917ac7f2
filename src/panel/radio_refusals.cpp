/*
 * Checks made before acting on operator settings; each refusal writes its reason to txtInfo
 * through ShowInfoMessage.
 */
#include "panel/radio_refusals.h"

#include "link/link_watch.h"
#include "link/reply_reader.h"

namespace qd {

bool RefusedInLocal(Program& p) {
  if (p.main.ModeText != "LOCAL") return false;
  ShowInfoMessage(p, kSetAtTheRadio);
  return true;
}

bool RefusedUnheard(Program& p) {
  if (!RadioKnownSilent(p)) return false;
  ShowInfoMessage(p, kRadioNotHeard);
  return true;
}

void DropStaleTransmitStarts(Program& p) {
  frmQD6250& f = p.main;
  // Only start clicks are dropped, since the caption still offers ON; a stop request stays.
  const bool xmit = f.requests.xmit && f.cmdXmit.caption == "&XMT ON";
  const bool tune = f.requests.tune && f.cmdTune.caption == "T&UNE ON";
  if (xmit) f.requests.xmit = false;
  if (tune) f.requests.tune = false;
  if (xmit || tune) ShowInfoMessage(p, kTransmitClickDropped);
}

}  // namespace qd
