#include "panel/transmit_supervisor.h"

#include "link/reply_reader.h"

namespace qd {

bool RetuneLocked(const Program& p) {
  const frmQD6250& f = p.main;
  return f.FreqEntryLocked || f.TransmitOn || f.PttLoopRunning || p.link.SyncChar == "K" ||
         p.link.TuneTimerOn || f.cmdTune.caption == "T&UNE OFF";
}

bool RetuneAllowed(Program& p, const std::string& what) {
  if (!RetuneLocked(p)) return true;
  ShowInfoMessage(p, what + ": not retuned while transmitting");
  return false;
}

}  // namespace qd
