#include "link/reply_reader.h"

#include "link/link_watch.h"
#include "link/send.h"
#include "program/events.h"
#include "status/file_message.h"

namespace qd {

namespace {

// Below this a remaining wait is done: virtual time cannot add less to a time of day.
constexpr double kTimeEpsilon = 1e-6;

// Sleeps until more than `beyond` received bytes are pending or `seconds`
// pass; returns the pending count.
std::size_t WaitForMore(Program& p, const ReplySleep& sleep, double seconds, std::size_t beyond) {
  const double start = p.clock.TimeOfDay();
  std::function<bool()> more = [&p, beyond] { return RadioBytesPending(p) > beyond; };
  while (!more()) {
    const double remaining = seconds - SecondsSince(p, start);
    if (remaining <= kTimeEpsilon) break;
    sleep(remaining, more);
  }
  return RadioBytesPending(p);
}

// Waits until the burst has been quiet for the settle time, restarting it at
// every new byte, but never longer than the settle bounds.
void SettleBurst(Program& p, const ReplySleep& sleep, std::size_t n) {
  const double settleStart = p.clock.TimeOfDay();
  while (n < kReplySettleMaxBytes && SecondsSince(p, settleStart) < kReplySettleMaxSeconds) {
    const std::size_t more = WaitForMore(p, sleep, kReplySettleSeconds, n);
    if (more <= n) break;
    n = more;
  }
}

// A report lost to a parity error or a cut: if it may have been the frequency
// or the push-to-talk enable, the panel's idea of either is in doubt until the
// radio reports it again (an enable in doubt is asked for by the guard).
void DoubtLostReport(Program& p, char code) {
  const bool unknownCode = code == ':';
  if (unknownCode || code == vocab::kFreq) p.status.UnreportedFreq = ":";
  if (unknownCode || code == vocab::kPttEnable) p.status[vocab::Item::PttEnable].text.clear();
}

}  // namespace

std::size_t RadioBytesPending(Program& p) {
  return p.MSComm1.IsOpen() ? p.MSComm1.InBufferCount() : 0;
}

void ShowInfoMessage(Program& p, const std::string& text) {
  p.main.txtInfo.text = text;
  p.main.txtInfo.visible = true;
}

void ReadReply(Program& p) {
  ReadReply(p, [&p](double seconds, const std::function<bool()>& done) {
    return SleepServing(p, seconds, done);
  });
}

void ReadReply(Program& p, const ReplySleep& sleep) {
  frmQD6250& f = p.main;
  f.shaTrace.fillColour = colour::kGreen;
  p.link.ReplyBuffer.clear();
  const std::size_t n = WaitForMore(p, sleep, kReplyFirstByteSeconds, 0);
  // Nothing in time says little (a tick may read where nothing was asked):
  // the link watch judges silence by the time since the radio last spoke.
  if (n > 0) {
    SettleBurst(p, sleep, n);
    TakeReply(p);
  }
  f.shaTrace.fillColour = colour::kGreyText;
}

void TakeReply(Program& p) {
  p.link.ReplyBuffer = p.MSComm1.IsOpen() ? p.MSComm1.Input() : std::string();
  if (p.link.ReplyBuffer.empty()) return;
  ShowLinkHeard(p);
  p.status.HashSeen = false;
  p.status.StatusEndSeen = false;
  ParseReplies(p, p.link.ReplyBuffer);
  p.status.StatusComplete = p.status.HashSeen && p.status.StatusEndSeen;
}

void ReadPending(Program& p) {
  std::string reply = p.MSComm1.Input();
  if (!reply.empty()) ParseReplies(p, reply);
}

// A burst and what becomes of it:
//   received  F1234567<LF>U<LF><LF>Q:C<LF>D
//   filed     "F1234567", "U"  (the empty message is skipped, "Q:C" holds a
//             byte with a parity error, the tail "D" has no line feed)
//   rewritten F1234567<U<<LF>Q:C<D  (a message's line feed becomes "<")
void ParseReplies(Program& p, std::string& reply) {
  std::size_t pos = 0;
  while (pos < reply.size()) {
    const std::size_t lf = reply.find('\n', pos);
    if (lf == std::string::npos) break;
    p.link.EverHeard = true;
    p.link.LastHeardTime = p.clock.TimeOfDay();
    if (lf > pos) {
      reply[lf] = '<';
      std::string message = reply.substr(pos, lf - pos);
      if (message.find(':') == std::string::npos)
        FileMessage(p, message);
      else
        DoubtLostReport(p, message[0]);
    }
    pos = lf + 1;
  }
  // A cut burst: whatever followed the cut is lost too.
  if (pos < reply.size()) DoubtLostReport(p, ':');
  if (p.main.cmdViewInData.caption == "Hide Data") p.main.txtInData.text = reply;
}

}  // namespace qd
