// A handler's busy guard, set while it runs and cleared however it ends (an
// error or the end of the program unwinding through its yields).
#pragma once

namespace qd {

class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace qd
