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
  bool SleepUntil(double seconds, const std::function<bool()>& onInput,
                  bool awaitsAnyInput = true) override;
  // Whether a port's input wakes every sleep (station software waits for its
  // answers) or only one that awaits it (the radio's answers, read when the
  // link looks for them).
  enum class Wakes { kAlways, kWhenAwaited };
  void AttachPort(SerialPort* port, Wakes wakes = Wakes::kAlways) {
    ports_.push_back({port, wakes});
  }
  // A network endpoint whose input also ends a SleepUntil early.
  void AttachNet(NetServer* net) { net_ = net; }

 private:
  struct Attached {
    SerialPort* port;
    Wakes wakes;
  };
  std::vector<Attached> ports_;
  NetServer* net_ = nullptr;
};

}  // namespace qd
