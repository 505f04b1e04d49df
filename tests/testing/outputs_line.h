// A serial line that only keeps the modem outputs it was last given: what
// RTS and DTR were left at when a program stopped.
#pragma once

#include <cstdint>

#include "platform/serial_line.h"

namespace testing_session {

class OutputsLine final : public platform::SerialLine {
 public:
  void Transmit(uint8_t, int64_t) override {}
  bool Receive(uint8_t&, int64_t) override { return false; }
  void SetSettings(const platform::LineSettings&) override {}
  void SetOutputs(const platform::ModemOutputs& set, int64_t) override { outputs = set; }
  platform::ModemInputs Inputs(int64_t) override { return {}; }
  platform::ModemOutputs outputs;
};

}  // namespace testing_session
