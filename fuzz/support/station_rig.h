// The panel as a running REMOTE session leaves it, with the CAT port and the
// network rig port open and the simulated radio on the radio port, in virtual
// time. Every command the radio reads is checked: station software may move
// only the radio's frequency (within its range) and mode, and key it only
// where its client may key and the radio then sits in band. A violation
// aborts, so libFuzzer keeps the input that caused it.
#pragma once

#include <cstddef>
#include <string>

#include "sim/command_reader.h"
#include "support/fake_net_server.h"
#include "support/scenario.h"
#include "support/sim_peer.h"

namespace qd::fuzz {

struct StationOptions {
  int firmwareType = 3;
  std::string rigType;  // CATSetup.txt's line 4
  bool split = false;   // "Split On", VFO B as below
  std::string vfoB = "1425000";
  bool keyingAllowed = false;  // the client has a key (TS-2000 type, network port)
};

// Chooses the options from an input's first byte.
StationOptions OptionsFromByte(unsigned char byte, bool networkClient);

// Sits between the radio port and the simulated radio (or, without one, a
// silent radio) and judges each command the radio reads.
class RadioWatch : public test::PortPeer {
 public:
  RadioWatch(test::SimPeer* sim, Program& p, const StationOptions& options)
      : sim_(sim), p_(p), options_(options), reader_(options.firmwareType, kSilentIdleGap) {}

  void OnWrite(std::string_view bytes, double now) override;
  std::optional<double> NextArrival() override;
  std::string TakeArrivals(double upTo) override;

  // Judges what the radio has read so far.
  void Check();

 private:
  static constexpr double kSilentIdleGap = 0.002;

  void Judge(const std::string& command);
  [[noreturn]] void Violation(const std::string& what);

  test::SimPeer* sim_;
  Program& p_;
  const StationOptions& options_;
  std::size_t judged_ = 0;
  // The silent radio: its receiver and what it was told.
  sim::CommandReader reader_;
  bool keyed_ = false;
  std::string freq_ = "0712500";
};

class StationRig {
 public:
  explicit StationRig(StationOptions options);

  // Bytes arrive on the CAT port; then one main-loop pass.
  void CatReceives(std::string bytes);
  // A network client's bytes arrive; then one main-loop pass.
  void NetReceives(int client, std::string bytes);
  // A network client connects; its number.
  int NetConnects() { return net_.Connect(); }
  // What the CAT port of the main loop does after a yield: carry out the
  // waiting sets, the display pass, and the interlocks that end a transmission.
  void Pass();
  // Lets the radio read everything still on the way and judges it.
  void Finish();

 private:
  StationOptions options_;
  test::Scenario s_;
  test::SimPeer sim_;
  RadioWatch watch_;
  test::FakeNetServer net_;
};

}  // namespace qd::fuzz
