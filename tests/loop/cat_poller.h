// Station software on the CAT port (rig type TS-2000) that asks "ID;FA;" at
// a steady pace and times each "ID" answer, so a test can tell the CAT port
// kept answering while the radio link was in trouble. "FA;" is answered only
// while the panel knows a readable frequency; those answers are counted.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "support/fake_serial_port.h"

namespace qd::test {

class CatPoller : public PortPeer {
 public:
  CatPoller(double firstPoll, double everySeconds) : next_(firstPoll), every_(everySeconds) {}

  void OnWrite(std::string_view bytes, double now) override;
  std::optional<double> NextArrival() override { return next_; }
  std::string TakeArrivals(double upTo) override;

  // Polls whose answer has not come.
  std::size_t Waiting() const { return asked_.size(); }
  // How long the oldest unanswered poll has waited at `now`.
  double OldestWait(double now) const { return asked_.empty() ? 0 : now - asked_.front(); }

  int polls = 0;
  int answers = 0;           // to "ID;"
  int frequencyAnswers = 0;  // to "FA;"
  double longestWait = 0;    // poll to "ID" answer, seconds

 private:
  double next_;
  double every_;
  std::deque<double> asked_;  // times of the polls not yet answered
  std::string answer_;        // an answer not yet ended by ";"
};

}  // namespace qd::test
