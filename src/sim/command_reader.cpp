/*
 * Splits the panel's byte stream into commands and junk pieces for SimRadio. Feed drives four
 * states: at Boundary a byte opens a piece whose argument width the vocabulary gives for the
 * firmware type, Argument counts that many bytes down, Complete waits for the next byte to show
 * whether the command really ended, and Skipping gathers junk up to a line feed or carriage
 * return. A finished piece is appended to `done`; once IdleDeadline has passed, Idle hands over
 * whatever is still pending.
 */
#include "sim/command_reader.h"

#include "state/vocabulary.h"

namespace qd::sim {
namespace {

bool IsSeparator(char c) {
  return c == vocab::kLineFeed || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void CommandReader::Finish(bool command, std::vector<ReadPiece>& done) {
  if (!text_.empty()) done.push_back({text_, command});
  text_.clear();
  state_ = State::Boundary;
}

void CommandReader::Feed(char byte, double t, std::vector<ReadPiece>& done) {
  lastByte_ = t;
  switch (state_) {
    case State::Complete:
      if (IsDigit(byte)) {  // the command ran past its width
        text_ += byte;
        state_ = State::Skipping;
        return;
      }
      // Any byte other than a digit, a separator included, closes the command; the fall-through
      // then drops a separator or lets the byte open the next piece.
      Finish(true, done);
      break;  // the byte starts what follows
    case State::Skipping:
      if (IsSeparator(byte)) {
        Finish(false, done);
      } else {
        text_ += byte;
      }
      return;
    case State::Argument:
      if (IsSeparator(byte)) {  // cut short
        Finish(false, done);
        return;
      }
      text_ += byte;
      if (--need_ == 0) state_ = State::Complete;
      return;
    case State::Boundary:
      break;
  }
  if (IsSeparator(byte)) return;
  const int width = vocab::CommandArgumentWidth(byte, type_);
  text_ = std::string(1, byte);
  // A byte with no known width opens junk; width 0 is a command complete in one byte.
  if (width < 0) {
    state_ = State::Skipping;
  } else if (width == 0) {
    state_ = State::Complete;
  } else {
    need_ = width;
    state_ = State::Argument;
  }
}

std::optional<double> CommandReader::IdleDeadline() const {
  if (state_ == State::Boundary) return std::nullopt;
  return lastByte_ + idleGap_;
}

std::optional<ReadPiece> CommandReader::Idle() {
  if (state_ == State::Boundary) return std::nullopt;
  ReadPiece piece{text_, state_ == State::Complete};
  text_.clear();
  state_ = State::Boundary;
  return piece;
}

}  // namespace qd::sim
