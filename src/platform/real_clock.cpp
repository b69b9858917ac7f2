#include "platform/real_clock.h"

#include <poll.h>

#include <ctime>

#include "platform/monotonic.h"

namespace qd {

double RealClock::TimeOfDay() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         static_cast<double>(ts.tv_nsec) / 1e9;
}

void RealClock::Sleep(double seconds) {
  SleepUntil(seconds, {});
}

bool RealClock::SleepUntil(double seconds, const std::function<bool()>& onInput,
                           bool awaitsAnyInput) {
  // Input left unwatched is still read this often, well before a fast line
  // could fill the kernel's buffer.
  constexpr double kUnwatchedReadSeconds = 0.25;
  const double deadline = DeadlineAfter(seconds);
  std::vector<pollfd> fds;
  while (true) {
    for (const Attached& a : ports_) a.port->Service();
    if (onInput && onInput()) return true;
    const double left = deadline - Monotonic();
    if (left <= 0) return false;
    fds.clear();
    bool unwatched = false;
    for (const Attached& a : ports_) {
      if (a.port->PollFd() < 0) continue;
      // Polled even when its input is not watched: a hang-up still wakes.
      const bool watched = awaitsAnyInput || a.wakes == Wakes::kAlways;
      unwatched = unwatched || !watched;
      const short events =
          static_cast<short>((watched ? POLLIN : 0) | (a.port->WantsWrite() ? POLLOUT : 0));
      fds.push_back({a.port->PollFd(), events, 0});
    }
    // Network input matters only to a caller that serves it meanwhile.
    if (net_ && onInput)
      for (int fd : net_->PollFds()) fds.push_back({fd, POLLIN, 0});
    poll(fds.data(), fds.size(),
         PollMilliseconds(unwatched ? std::min(left, kUnwatchedReadSeconds) : left));
  }
}

}  // namespace qd
