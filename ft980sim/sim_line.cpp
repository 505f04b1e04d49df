/*
 * Connects the simulated radio to a serial line in virtual time. A transmitted byte goes to the
 * radio at once, and whatever the radio puts out is queued with a paced arrival time. Receive
 * releases a byte once its time has come, and NextEventUs tells the caller how far to advance the
 * clock.
 */
#include "ft980sim/sim_line.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace ft980sim {

// Stop bits are not compared, so 4800 8N1 gets through as well as 8N2.
bool SimLine::SpeaksRadioFormat() const {
  return settings_.baud == kRadioLineSettings.baud && settings_.dataBits == kRadioLineSettings.dataBits &&
         settings_.parity == kRadioLineSettings.parity;
}

void SimLine::Transmit(uint8_t byte, int64_t nowUs) {
  if (!SpeaksRadioFormat()) {
    char note[96];
    std::snprintf(note, sizeof note, "noise: byte %02X sent at %d baud %d%c%d, the radio hears nothing", byte,
                  settings_.baud, settings_.dataBits, settings_.parity, settings_.stopBits);
    radio_.TraceLine(note);
    return;
  }
  // Set before the radio runs, because the wire observer stamps transcript entries with it during
  // the call.
  nowUs_ = nowUs;
  radio_.Receive(byte);
  std::vector<uint8_t> out = radio_.TakeOutput();
  const int64_t byteUs =
      std::llround(settings_.ByteUs()) + static_cast<int64_t>(radio_.faults().slowMs) * 1000;
  for (uint8_t b : out) inFlight_.push_back({pacer_.Schedule(nowUs, byteUs), b});
}

bool SimLine::Receive(uint8_t& byte, int64_t nowUs) {
  if (inFlight_.empty() || inFlight_.front().arrivalUs > nowUs) return false;
  byte = inFlight_.front().byte;
  inFlight_.pop_front();
  return true;
}

void SimLine::SetOutputs(const platform::ModemOutputs& outputs, int64_t nowUs) {
  if (recording_) {
    auto record = [&](bool before, bool after, const char* line) {
      if (before == after) return;
      transcript_.push_back({nowUs, {Direction::ToRadio, {}, std::string(line) + (after ? " on" : " off")}});
    };
    // Changes are found against the old outputs, so this must come before they are overwritten.
    record(outputs_.rts, outputs.rts, "RTS");
    record(outputs_.dtr, outputs.dtr, "DTR");
  }
  outputs_ = outputs;
  radio_.SetRts(outputs.rts);
}

void SimLine::RecordTranscript(bool on) {
  recording_ = on;
  if (!on) {
    radio_.SetWireObserver(nullptr);
    return;
  }
  radio_.SetWireObserver([this](const WireEvent& event) { transcript_.push_back({nowUs_, event}); });
}

platform::ModemInputs SimLine::Inputs(int64_t) {
  platform::ModemInputs in;
  in.cts = radio_.Cts();
  return in;
}

int64_t SimLine::NextEventUs() const {
  if (inFlight_.empty()) return kNever;
  return inFlight_.front().arrivalUs;
}

}  // namespace ft980sim
