// The real clock: local time of day, and a sleep that keeps the attached
// serial ports' input and output flowing (poll() on their descriptors).
#pragma once

#include <vector>

#include "platform/clock.h"
#include "platform/net_server.h"
#include "platform/serial_port.h"

namespace qd {

class RealClock : public Clock {
 public:
  double TimeOfDay() override;
  void Sleep(double seconds) override;
  bool SleepUntil(double seconds, const std::function<bool()>& onInput) override;
  void AttachPort(SerialPort* port) { ports_.push_back(port); }
  // A network endpoint whose input also ends a SleepUntil early.
  void AttachNet(NetServer* net) { net_ = net; }

 private:
  std::vector<SerialPort*> ports_;
  NetServer* net_ = nullptr;
};

}  // namespace qd
