/*
 * Files one message from the radio into RadioStatus, choosing its handling by the first character.
 * Meter readings are shown at once, sync, exclaim, hash and status-end characters only set flags,
 * and every other known code is stored cut or padded to its item's width and flagged changed for
 * gUpdateDisplay.
 */
#include "status/file_message.h"

#include "status/meters.h"

namespace qd {

std::string FitToWidth(const std::string& message, int width) {
  // For example, "G5" at width 3 becomes "G5 ", and "F01400001" at width 8 becomes "F0140000"; a
  // width of zero or less gives "".
  std::string s = message.substr(0, width > 0 ? static_cast<std::size_t>(width) : 0);
  s.resize(width > 0 ? static_cast<std::size_t>(width) : 0, ' ');
  return s;
}

void FileMessage(Program& p, const std::string& message) {
  // Dropping the empty message keeps message[0] from being read on it.
  if (message.empty()) return;
  RadioStatus& st = p.status;
  switch (message[0]) {
    case vocab::kMeterReading:
      // Shown at once, not in the display pass.
      gDisplayMeterData(p, message);
      st.MeterSeen = true;
      st.MeterWellFormed = vocab::IsCodeWithDigits(message, vocab::kMeterReading, 2);
      ++st.MeterReports;
      return;
    case vocab::kFreq: {
      // Judged as received, before the cut to width.
      st.FreqWellFormed = vocab::IsCodeWithDigits(message, vocab::kFreq, vocab::kFreqDigits);
      StatusItem& freq = st[vocab::Item::Freq];
      freq.text = FitToWidth(message, vocab::Info(vocab::Item::Freq).width);
      freq.changed = true;
      ++st.FreqReports;
      // Any frequency report, well formed or not, means the radio has reported again, so the
      // retune it was awaiting is no longer in doubt.
      st.UnreportedFreq.clear();
      return;
    }
    case vocab::kSyncReceive:
      st.SyncAnswered = true;
      // 'U' reports the radio receiving and 'K' keyed; both answer the sync exchange.
      st.TransmitterKeyed = false;
      return;
    case vocab::kSyncTransmit:
      st.SyncAnswered = true;
      st.TransmitterKeyed = true;
      return;
    case vocab::kExclaim:
      st.ExclaimSeen = true;
      return;
    case vocab::kHash:
      st.HashSeen = true;
      return;
    case vocab::kStatusEnd:
      st.StatusEndSeen = true;
      return;
    case vocab::kQItems:
      // "QT" and "QC" are stored without a Changed flag; nothing reads them as news.
      st.QSeen = true;
      for (vocab::Item item : {vocab::Item::QtItem, vocab::Item::QcItem}) {
        const vocab::ItemInfo& info = vocab::Info(item);
        // The size check keeps a bare "Q" from being indexed; it only sets QSeen.
        if (message.size() > 1 && message[1] == info.secondCode)
          st[item].text = FitToWidth(message, info.width);
      }
      return;
    case vocab::kIgnored:
      return;
    default:
      // Unknown codes get nullptr and are dropped without a trace.
      if (const vocab::ItemInfo* info = vocab::ItemForCode(message[0])) {
        StatusItem& item = st[info->item];
        item.text = FitToWidth(message, info->width);
        item.changed = true;
        // Only a full "'0" or "'1" confirms the enable; until then SetPttEnable asks the radio
        // instead of toggling again.
        if (info->item == vocab::Item::PttEnable && (item.text == "'0" || item.text == "'1"))
          p.module.PttToggleUnconfirmed = false;
      }
      return;
  }
}

}  // namespace qd
