#include "cat/cat_ptt.h"

#include "cat/cat_refusals.h"
#include "link/send.h"
#include "panel/transmit.h"

namespace qd {

bool StationSoftwareKeyed(const Program& p) {
  return p.cat.PttClient.has_value() && p.main.TransmitOn;
}

std::optional<std::string> ServeCatPtt(Program& p, const CatSet& set) {
  if (set.value != kPttKey) {
    // Another program's release (one that sends RX; as it starts) is not ours.
    if (StationSoftwareKeyed(p) && p.cat.PttClient == set.client) StopTransmit(p);
    return std::nullopt;
  }
  // The operator's XMT, or another client's, stays whose it is.
  if (p.main.TransmitOn) return std::nullopt;
  if (auto refused = CatKeyRefusal(p, false)) return refused;
  // Owned before keying: a split retune waits, and the client may leave meanwhile.
  p.cat.PttClient = set.client;
  p.cat.PttClientGone = false;
  p.cat.PttHeardAt = p.clock.TimeOfDay();
  if (StartTransmit(p)) {
    ClearPttRefused(p);
    return std::nullopt;
  }
  p.cat.PttClient.reset();
  return "XMT refused";
}

void HeardFromCatClient(Program& p, int client) {
  if (p.cat.PttClient == client) p.cat.PttHeardAt = p.clock.TimeOfDay();
}

void CatClientGone(Program& p, int client) {
  std::erase_if(p.cat.CatSets, [client](const CatSet& s) {
    return s.kind == CatSet::Kind::Ptt && s.client == client;
  });
  if (p.cat.PttClient == client) p.cat.PttClientGone = true;
}

void EndAbandonedCatPtt(Program& p) {
  if (StationSoftwareKeyed(p) && (p.cat.PttClientGone || SecondsToCatPttSilence(p) <= 0))
    StopTransmit(p);
}

double SecondsToCatPttSilence(Program& p) {
  return p.cat.PttSilenceSeconds - SecondsSince(p, p.cat.PttHeardAt);
}

}  // namespace qd
