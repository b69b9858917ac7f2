/*
 * TakeArrivals emits one "ID;FA;" per due poll, and OnWrite splits the panel's replies at ';' and
 * pairs each "ID" reply with the oldest open poll.
 */
#include "cat_poller.h"

#include <algorithm>

namespace qd::test {

std::string CatPoller::TakeArrivals(double upTo) {
  std::string bytes;
  while (next_ <= upTo) {
    bytes += "ID;FA;";
    asked_.push_back(next_);
    ++polls;
    next_ += every_;
  }
  return bytes;
}

void CatPoller::OnWrite(std::string_view bytes, double now) {
  for (char c : bytes) {
    if (c != ';') {
      // Bytes past 64 are dropped until the next ';' ends the reply.
      if (answer_.size() < 64) answer_ += c;
      continue;
    }
    if (answer_.starts_with("FA")) ++frequencyAnswers;
    if (answer_.starts_with("ID") && !asked_.empty()) {
      ++answers;
      longestWait = std::max(longestWait, now - asked_.front());
      asked_.pop_front();
    }
    answer_.clear();
  }
}

}  // namespace qd::test
