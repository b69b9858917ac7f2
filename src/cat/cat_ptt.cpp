#include "cat/cat_ptt.h"

#include "link/send.h"
#include "panel/transmit.h"

namespace qd {

bool StationSoftwareKeyed(const Program& p) {
  return p.cat.PttClient.has_value() && p.main.TransmitOn;
}

void ServeCatPtt(Program& p, const CatSet& set) {
  if (set.value != kPttKey) {
    if (StationSoftwareKeyed(p)) StopTransmit(p);
    return;
  }
  // The operator's XMT, or another client's, stays whose it is.
  if (p.main.TransmitOn) return;
  // Owned before keying: a split retune waits, and the client may leave meanwhile.
  p.cat.PttClient = set.client;
  p.cat.PttClientGone = false;
  p.cat.PttHeardAt = p.clock.TimeOfDay();
  if (!StartTransmit(p)) p.cat.PttClient.reset();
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
  return kCatPttSilenceSeconds - SecondsSince(p, p.cat.PttHeardAt);
}

}  // namespace qd
