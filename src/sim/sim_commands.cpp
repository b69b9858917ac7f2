// What the simulated radio does with each command it reads, and the messages
// it answers with. Every message is ended by a line feed; a setting command
// is answered with its item even when the value did not change.
#include <algorithm>
#include <array>
#include <string>

#include "sim/sim_radio.h"
#include "state/vocabulary.h"

namespace qd::sim {
namespace {

using vocab::Form;
using vocab::Setting;

// A setting the panel changes through the per-type command forms.
struct SettingRule {
  // FormFor maps this setting and the firmware type to the command character and whether it is set
  // directly or stepped.
  Setting setting;
  char item;  // the status item it is reported as
  // A member pointer, so one loop in ObeySetting reads and writes any of the nine settings.
  int RadioState::*value;
  int low, high;  // values a direct command may name
  int cycleHigh;  // a step from here (or above) wraps to `low`
};

// ObeySetting takes the first rule whose command character matches and whose form this type has.
constexpr std::array<SettingRule, 9> kSettings{{
    {Setting::Mode, vocab::kMode, &RadioState::mode, 1, kModeCount, kModeCount},
    {Setting::Agc, vocab::kAgc, &RadioState::agc, 1, kAgcCount, kAgcCount},
    {Setting::Meter, vocab::kMeterSelect, &RadioState::meter, 1, kMeterCount, kMeterCount},
    {Setting::AudioSource, vocab::kAudioSource, &RadioState::source, 1, kSourceCycle, kSourceCycle},
    {Setting::Vox, vocab::kVox, &RadioState::vox, 0, kVoxCount - 1, kVoxCount - 1},
    {Setting::AudioRoute, vocab::kAudioRoute, &RadioState::route, 0, 1, 1},
    {Setting::PttEnable, vocab::kPttEnable, &RadioState::pttEnable, 0, 1, 1},
    {Setting::SideTone, vocab::kSideTone, &RadioState::sideTone, 0, 1, 1},
    {Setting::Clipping, vocab::kClipping, &RadioState::clipping, 0, 1, 1},
}};

// Meter readings (0..21 on the panel's bar) by meter digit, with a small wobble
// so the bar moves: receive shows audio levels and signal strength, transmit
// audio levels, forward and reflected power and VSWR.
constexpr std::array<int, kMeterCount> kReceiveReading{9, 11, 7, 8, 8, 8};
// Indexed by meter digit minus one in ObeySync: meter 4 while keyed reads 16 before the wobble.
constexpr std::array<int, kMeterCount> kTransmitReading{12, 12, 10, 16, 2, 3};
// Picked by a running count of readings modulo six: while only meter 1 is read on receive,
// readings go 9, 10, 11, 10, 9, 8 and repeat.
constexpr std::array<int, 6> kWobble{0, 1, 2, 1, 0, -1};
constexpr int kMeterTop = 21;

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Left-pads with zeros and never cuts: Padded(7, 3) is "007", Padded(123, 2) stays "123".
std::string Padded(int value, int width) {
  std::string s = std::to_string(value);
  return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, '0') + s;
}

void Add(std::string& reply, std::string message) {
  reply += message + vocab::kLineFeed;
}

}  // namespace

// Code then the value in decimal, unpadded: Msg('M', 3) gives "M3".
std::string SimRadio::Msg(char code, int value) const {
  return std::string(1, code) + std::to_string(value);
}

std::string SimRadio::FreqMessage() const {
  // With malformedFreq the last digit is dropped; with longFreq a "0" is added; when both are set,
  // malformedFreq wins.
  if (faults_.malformedFreq) return vocab::kFreq + state_.freq.substr(0, vocab::kFreqDigits - 1);
  if (faults_.longFreq) return vocab::kFreq + state_.freq + "0";
  return vocab::kFreq + state_.freq;
}

std::string SimRadio::ChannelMessage() const {
  // Memory channels are always two digits, so channel 5 reads "05".
  return vocab::kChannel +
         (state_.channel == kVfoChannel ? std::string(kVfoChannelText) : Padded(state_.channel, 2));
}

// The full status report:
//   F<7 digits> M<d> A<d> D<d> H<d> "<d> '<d> (<d> ,<c> R<d> O<d> T<d> G<2 digits> I<d> S<d>
//   V<d> C<2 digits or --> B<3 digits> *<c> X<3 digits> Z<d> E<d>
//   then "!" (types 1 and 3), QT<c> and QC<c> (type 3), "#" and "."; one message a line.
std::string SimRadio::StatusReport() const {
  const RadioState& s = state_;
  std::string r;
  Add(r, FreqMessage());
  Add(r, Msg(vocab::kMode, s.mode));
  Add(r, Msg(vocab::kAgc, s.agc));
  Add(r, Msg(vocab::kMeterSelect, s.meter));
  Add(r, Msg(vocab::kAudioSource, s.source));
  Add(r, Msg(vocab::kAudioRoute, s.route));
  Add(r, Msg(vocab::kPttEnable, s.pttEnable));
  Add(r, Msg(vocab::kSpeaker, s.speaker));
  Add(r, std::string{vocab::kComma, s.commaItem});
  Add(r, Msg(vocab::kControlState, s.remote ? 1 : 0));
  Add(r, Msg(vocab::kAmpState, s.amp));
  Add(r, Msg(vocab::kAmpTune, s.ampTune));
  Add(r, vocab::kRfGain + Padded(s.rfGain, 2));
  Add(r, Msg(vocab::kClipping, s.clipping));
  Add(r, Msg(vocab::kSideTone, s.sideTone));
  Add(r, Msg(vocab::kVox, s.vox));
  Add(r, ChannelMessage());
  Add(r, vocab::kBfo + Padded(s.bfo, 3));
  Add(r, std::string{vocab::kStar, s.starItem});
  Add(r, vocab::kTestResult + s.testResult);
  Add(r, Msg(vocab::kTestState, s.testState));
  Add(r, Msg(vocab::kFault, s.fault));
  // Type 2 has no "!" item; only type 3 adds the QT and QC items.
  if (options_.firmwareType != 2) Add(r, std::string(1, vocab::kExclaim));
  if (options_.firmwareType == 3) {
    Add(r, std::string{vocab::kQItems, 'T', s.qtItem});
    Add(r, std::string{vocab::kQItems, 'C', s.qcItem});
  }
  Add(r, std::string(1, vocab::kHash));
  Add(r, std::string(1, vocab::kStatusEnd));
  return r;
}

void SimRadio::Obey(const std::string& command, double now) {
  // Pieces from CommandReader begin with the byte that opened them, so the first character is the
  // command code.
  const char code = command[0];
  const std::string_view arg = std::string_view(command).substr(1);
  std::string reply;
  bool obeyed = true;
  // "?" is answered even in LOCAL; every other command is then ignored, yet still logged as not
  // obeyed.
  if (code == vocab::kQuery) {
    reply = StatusReport();
  } else if (!state_.remote) {
    obeyed = false;  // LOCAL: the front panel is in charge
  } else if (code == vocab::kSyncReceive || code == vocab::kSyncTransmit) {
    ObeySync(code == vocab::kSyncTransmit, now, reply);
  } else {
    obeyed = ObeyCommand(code, arg, now, reply);
  }
  log_.push_back({now, command, obeyed});
  // Report drops an empty reply, so a refused command sends nothing; a reply starts leaving one
  // latency after the command was complete.
  Report(reply, now + options_.latency);
}

bool SimRadio::ObeyCommand(char code, std::string_view arg, double now, std::string& reply) {
  // A non-digit argument refuses the command before any parsing, so std::stoi only ever sees
  // digits.
  if (!AllDigits(arg)) return false;
  // Settings take a few digits; a channel store's ten are read by StoreChannel.
  const int value = arg.empty() || arg.size() > 4 ? 0 : std::stoi(std::string(arg));
  switch (code) {
    case vocab::kFreq:
      if (!InFrequencyRange(arg)) return false;
      SetFrequency(arg, reply);
      return true;
    case vocab::kSpeaker:
      // The speaker accepts only 0 or 1.
      if (value > 1) return false;
      state_.speaker = value;
      Add(reply, Msg(code, value));
      return true;
    case vocab::kRfGain:
      state_.rfGain = value;
      // The reply is padded to two digits, so a gain of 5 is answered as "05" after the gain code.
      Add(reply, vocab::kRfGain + Padded(value, 2));
      return true;
    case vocab::kBfo:
      if (value > kBfoMaxCode) return false;
      state_.bfo = value;
      Add(reply, vocab::kBfo + Padded(value, 3));
      return true;
    case vocab::kChannel:
      SelectChannel(value, reply);
      return true;
    case vocab::kChannelData:
      return StoreChannel(arg);
    case vocab::kChannelQuery:
      // Only a stored channel is answered, with the argument echoed before its digits and mode; an
      // empty channel gets no reply but counts as obeyed.
      if (const auto& c = state_.channels[value])
        Add(reply, vocab::kChannelData + std::string(arg) + c->digits + std::to_string(c->mode));
      return true;
    case vocab::kAmpState:
      if (value < kAmpOff || value > kAmpOperate) return false;
      ObeyAmp(value, now, reply);
      return true;
    case vocab::kTestState:
      // A test already running is not restarted; the command is answered with state 1 either way.
      if (state_.testState == 0) {
        state_.testState = 1;
        testDone_ = now + options_.testTime;
      }
      Add(reply, Msg(code, state_.testState));
      return true;
    default:
      return ObeySetting(code, arg, reply);
  }
}

bool SimRadio::ObeySetting(char code, std::string_view arg, std::string& reply) {
  for (const SettingRule& rule : kSettings) {
    const vocab::CommandForm form = vocab::FormFor(rule.setting, options_.firmwareType);
    // Skips rules for another command character and settings this firmware type lacks.
    if (form.character != code || form.form == Form::None) continue;
    int& value = state_.*rule.value;
    const int before = value;
    if (form.form == Form::Direct) {
      // The direct form needs exactly one digit within low..high: the audio route takes "0" or "1"
      // and refuses "2".
      if (arg.size() != 1) return false;
      const int wanted = arg[0] - '0';
      if (wanted < rule.low || wanted > rule.high) return false;
      value = wanted;
    } else {
      // The stepped form ignores the argument; the route goes 0 to 1 and 1 back to 0, and any
      // value at or above cycleHigh wraps to low.
      value = value >= rule.cycleHigh ? rule.low : value + 1;
    }
    Add(reply, Msg(rule.item, value));
    // Choosing the mode already set is reported but disturbs nothing.
    if (rule.setting == Setting::Mode && value != before) ModeDisturbs(reply);
    return true;
  }
  return false;
}

void SimRadio::ModeDisturbs(std::string& reply) {
  // On type 2 a mode change touches nothing else; other types force side tone on and PTT enable
  // off and report both.
  if (options_.firmwareType == 2) return;
  state_.sideTone = 1;
  state_.pttEnable = 0;
  Add(reply, Msg(vocab::kSideTone, 1));
  Add(reply, Msg(vocab::kPttEnable, 0));
}

void SimRadio::SetFrequency(std::string_view digits, std::string& reply) {
  // Compared before overwriting, so the amplifier is disturbed only by a real change.
  const bool changed = digits != state_.freq;
  state_.freq = std::string(digits);
  Add(reply, FreqMessage());
  // Tuning leaves a memory channel for the VFO; the channel is reported only when it changes.
  if (state_.channel != kVfoChannel) {
    state_.channel = kVfoChannel;
    Add(reply, ChannelMessage());
  }
  if (changed) AmpSeesNewFrequency(reply);
}

void SimRadio::AmpSeesNewFrequency(std::string& reply) {
  // Only an operating amplifier that is not mid-tune falls back to ready; a tune in progress is
  // left to finish.
  if (state_.amp != kAmpOperate || state_.ampTune == kTuning) return;
  state_.ampTune = kTuneReady;
  Add(reply, Msg(vocab::kAmpTune, kTuneReady));
}

void SimRadio::SelectChannel(int channel, std::string& reply) {
  state_.channel = channel;
  Add(reply, ChannelMessage());
  // A stored channel brings its frequency and mode; an empty one keeps both, but both are reported
  // either way. A mode change here does not call ModeDisturbs.
  if (const auto& c = state_.channels[channel]) {
    const bool changed = c->digits != state_.freq;
    state_.freq = c->digits;
    state_.mode = c->mode;
    Add(reply, FreqMessage());
    Add(reply, Msg(vocab::kMode, state_.mode));
    if (changed) AmpSeesNewFrequency(reply);
  } else {
    Add(reply, FreqMessage());
    Add(reply, Msg(vocab::kMode, state_.mode));
  }
}

// "P" + channel (2) + frequency digits (7) + mode digit (1).
bool SimRadio::StoreChannel(std::string_view arg) {
  // The ten characters are channel, frequency and mode: "0514230001" stores 1423000 with mode 1 in
  // channel 5. The tenth character is read without a length check.
  const std::string_view digits = arg.substr(2, vocab::kFreqDigits);
  const int mode = arg[2 + vocab::kFreqDigits] - '0';
  if (!InFrequencyRange(digits) || mode < 1 || mode > kModeCount) return false;
  state_.channels[std::stoi(std::string(arg.substr(0, 2)))] =
      StoredChannel{std::string(digits), mode};
  return true;
}

void SimRadio::ObeyAmp(int value, double now, std::string& reply) {
  RadioState& s = state_;
  // Off is taken from any state; warming up only from off, standby only from operate, operate only
  // from standby. Any other request changes nothing and just reports the current state.
  if (value == kAmpOff) {
    s.amp = kAmpOff;
    s.ampTune = kTuneIdle;
    warmUpDone_.reset();
    tuneDone_.reset();
  } else if (value == kAmpWarmingUp && s.amp == kAmpOff) {
    s.amp = kAmpWarmingUp;
    // FireTimers moves the amplifier to standby once this time passes.
    warmUpDone_ = now + options_.warmUpTime;
  } else if (value == kAmpStandby && s.amp == kAmpOperate) {
    s.amp = kAmpStandby;
    s.ampTune = kTuneIdle;
    tuneDone_.reset();
  } else if (value == kAmpOperate && s.amp == kAmpStandby) {
    // Entering operate resets tuning to idle and reports both items.
    s.amp = kAmpOperate;
    s.ampTune = kTuneIdle;
    Add(reply, Msg(vocab::kAmpState, s.amp));
    Add(reply, Msg(vocab::kAmpTune, s.ampTune));
    return;
  }
  Add(reply, Msg(vocab::kAmpState, s.amp));
}

void SimRadio::ObeySync(bool key, double now, std::string& reply) {
  RadioState& s = state_;
  s.keyed = key;
  // The key state is set and echoed even when it does not change, followed by one meter reading.
  Add(reply, std::string(1, key ? vocab::kSyncTransmit : vocab::kSyncReceive));
  const auto& base = key ? kTransmitReading : kReceiveReading;
  // Receiving on meter 2 with the count at 4 uses wobble 0, so 11 + 0 is sent as "11"; the sum is
  // clamped to 0..21.
  const int reading =
      std::clamp(base[state_.meter - 1] + kWobble[meterReadings_++ % kWobble.size()], 0, kMeterTop);
  Add(reply, vocab::kMeterReading + Padded(reading, 2));
  // Keying a ready, operating amplifier starts a tune that finishes after tuneTime; releasing the
  // key mid-tune aborts it back to ready.
  if (key && s.amp == kAmpOperate && s.ampTune == kTuneReady) {
    s.ampTune = kTuning;
    tuneDone_ = now + options_.tuneTime;
    Add(reply, Msg(vocab::kAmpTune, kTuning));
  } else if (!key && s.ampTune == kTuning) {  // released before the amplifier finished
    s.ampTune = kTuneReady;
    tuneDone_.reset();
    Add(reply, Msg(vocab::kAmpTune, kTuneReady));
  }
}

void SimRadio::FireTimers(double t) {
  std::string report;
  // The idle flush comes first, so a command left hanging on the line is obeyed at this timer's
  // time with its own reply.
  if (reader_.IdleDeadline() && *reader_.IdleDeadline() <= t) {
    if (std::optional<ReadPiece> piece = reader_.Idle()) {
      if (piece->command) {
        Obey(piece->text, t);
      } else {
        log_.push_back({t, piece->text, false});
      }
    }
  }
  if (warmUpDone_ && *warmUpDone_ <= t) {
    warmUpDone_.reset();
    state_.amp = kAmpStandby;
    Add(report, Msg(vocab::kAmpState, state_.amp));
  }
  if (tuneDone_ && *tuneDone_ <= t) {
    tuneDone_.reset();
    state_.ampTune = kTuned;
    Add(report, Msg(vocab::kAmpTune, kTuned));
  }
  if (testDone_ && *testDone_ <= t) {
    testDone_.reset();
    RadioState& s = state_;
    // A set test fault gives fault 1 and the configured code; a pass gives "001" and reports fault
    // 0 only when a fault was showing.
    if (s.testFault) {
      s.fault = 1;
      s.testResult = options_.faultCode;
      Add(report, Msg(vocab::kFault, 1));
    } else {
      if (s.fault != 0) Add(report, Msg(vocab::kFault, 0));
      s.fault = 0;
      s.testResult = "001";
    }
    Add(report, vocab::kTestResult + s.testResult);
    s.testState = 0;
    Add(report, Msg(vocab::kTestState, 0));
  }
  if (std::optional<double> flap = NextFlap(); flap && *flap <= t) {
    // Recording the flip's period index keeps NextFlap from offering the same flip again; going to
    // LOCAL also lets go of the key.
    lastFlap_ = NextFlapIndex();
    state_.remote = !state_.remote;
    if (!state_.remote) state_.keyed = false;
    Add(report, Msg(vocab::kControlState, state_.remote ? 1 : 0));
  }
  // All timer reports leave as one burst, so each fault filter treats them as a single reply.
  Report(report, t);
}

// --- the radio itself

void SimRadio::SetControlState(bool remote, double now) {
  // Timers due before `now` fire first, so their reports come out in order before this change.
  RunUntil(now);
  state_.remote = remote;
  if (!remote) state_.keyed = false;  // the front panel takes over; a remote key is let go
  std::string report;
  Add(report, Msg(vocab::kControlState, remote ? 1 : 0));
  // RunUntil has already brought now_ to at least `now`.
  Report(report, now_);
}

bool SimRadio::TurnFrequency(std::string_view digits, double now) {
  if (!InFrequencyRange(digits)) return false;
  RunUntil(now);
  std::string report;
  SetFrequency(digits, report);
  Report(report, now_);
  return true;
}

bool SimRadio::TurnMode(int mode, double now) {
  // Checked before time runs, so a refused mode has no effect at all.
  if (mode < 1 || mode > kModeCount) return false;
  RunUntil(now);
  std::string report;
  const bool changed = mode != state_.mode;
  state_.mode = mode;
  Add(report, Msg(vocab::kMode, mode));
  // A mode turned at the front panel disturbs side tone and PTT enable just as a command does.
  if (changed) ModeDisturbs(report);
  Report(report, now_);
  return true;
}

bool SimRadio::FillChannel(int channel, std::string_view digits, int mode) {
  // Unlike StoreChannel, this also checks the channel number.
  if (channel < 0 || channel >= kChannelCount || !InFrequencyRange(digits) || mode < 1 ||
      mode > kModeCount)
    return false;
  state_.channels[channel] = StoredChannel{std::string(digits), mode};
  return true;
}

void SimRadio::ClearChannel(int channel) {
  // A channel outside 0..kChannelCount-1 is ignored.
  if (channel >= 0 && channel < kChannelCount) state_.channels[channel].reset();
}

}  // namespace qd::sim
