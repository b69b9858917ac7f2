// Collecting the radio's replies: ReadReply waits for a burst and files its
// messages, ReadPending files whatever is there now, ParseReplies cuts a burst
// at line feeds. ShowInfoMessage is the common way errors reach txtInfo.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "program/program.h"

namespace qd {

constexpr double kReplyFirstByteSeconds = 0.8;
constexpr double kReplySettleSeconds = 0.06;
// A line that never goes quiet stops the settling here, so the panel cannot freeze.
constexpr std::size_t kReplySettleMaxBytes = 4096;
constexpr double kReplySettleMaxSeconds = 2.0;

// Bytes waiting on the radio port; none while it is closed.
std::size_t RadioBytesPending(Program& p);
void ReadReply(Program& p);
// How a reply wait sleeps: up to `seconds`, ending early once `done` holds
// (checked whenever input may have arrived); returns whether `done` ended it.
using ReplySleep = std::function<bool(double seconds, const std::function<bool()>& done)>;
// ReadReply with the caller's sleep, for a caller that keeps serving its
// operator while the radio answers.
void ReadReply(Program& p, const ReplySleep& sleep);
// Files what has arrived as one reply, without waiting (the caller has seen
// the burst end); "Com OK" when there was any.
void TakeReply(Program& p);
void ReadPending(Program& p);
// Files each message of `reply` and rewrites its line feeds to "<" in place.
void ParseReplies(Program& p, std::string& reply);
// Puts text into txtInfo and makes txtInfo visible.
void ShowInfoMessage(Program& p, const std::string& text);

}  // namespace qd
