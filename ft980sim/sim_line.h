// The simulated FT-980 on the far end of a serial line, in-process: the
// UART's transmitted bytes feed the radio, and the radio's echoes and replies
// come back one after another, each taking one character time at the speed
// the UART is programmed for. RTS keys the transmitter; CTS is the AGC
// signal line. The radio listens at 4800 baud, 8 data bits, no parity: bytes
// sent with another speed or format reach it as noise and are ignored.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "ft980sim/radio.h"
#include "ft980sim/wire_pacer.h"
#include "platform/serial_line.h"

namespace ft980sim {

// The line format the radio's CAT port works with.
inline constexpr platform::LineSettings kRadioLineSettings{4800, 8, 'N', 2};

class SimLine final : public platform::SerialLine {
 public:
  SimLine() = default;

  void Transmit(uint8_t byte, int64_t nowUs) override;
  bool Receive(uint8_t& byte, int64_t nowUs) override;
  void SetSettings(const platform::LineSettings& settings) override { settings_ = settings; }
  void SetOutputs(const platform::ModemOutputs& outputs, int64_t nowUs) override;
  platform::ModemInputs Inputs(int64_t nowUs) override;
  int64_t NextEventUs() const override;

  Ft980& radio() { return radio_; }
  const Ft980& radio() const { return radio_; }
  const platform::LineSettings& settings() const { return settings_; }
  // Forwarded to the radio: every frame and reply in hex.
  void SetTrace(Ft980::Trace trace) { radio_.SetTrace(std::move(trace)); }
  void SetFaults(const FaultOptions& options) { radio_.SetFaults(options); }
  // Bytes on their way to the client.
  size_t PendingBytes() const { return inFlight_.size(); }

  // The transcript of the line, kept while recording is on: every frame
  // the radio received and every echo and reply it sent, and every change
  // of the client's RTS and DTR ("RTS on", no bytes), with the time.
  struct TranscriptEntry {
    int64_t atUs;
    WireEvent event;
  };
  void RecordTranscript(bool on);
  const std::vector<TranscriptEntry>& transcript() const { return transcript_; }
  void ClearTranscript() { transcript_.clear(); }

 private:
  bool SpeaksRadioFormat() const;

  struct InFlight {
    int64_t arrivalUs;
    uint8_t byte;
  };
  Ft980 radio_;
  platform::LineSettings settings_ = kRadioLineSettings;
  WirePacer pacer_;
  std::deque<InFlight> inFlight_;
  int64_t nowUs_ = 0;  // the time of the byte being handled
  bool recording_ = false;
  platform::ModemOutputs outputs_;
  std::vector<TranscriptEntry> transcript_;
};

}  // namespace ft980sim
