// The trace of the CAT line (keldra --trace FILE), for an operator checking
// a cable or an interface on a real radio: every frame and reply with its
// time of day, its direction and its command's name, one line each, in the
// form the simulator's trace has from the other side (ft980/trace_lines.h).
// After the bytes it says what the program made of them:
//
//   14:05:09.000 = trace begins 1992-09-19, local time UTC+00:00
//   14:05:09.120 = COM1
//   14:05:09.120 > 00 00 00 00 01  CmdReadStatus
//   14:05:09.143 < 00 00 00 00 01  echo, as sent
//   14:05:09.143 > 00 00 00 00 0B  confirmation
//   14:05:09.482 < reply 148: 00 ... 20  positions 1-148: 14250.00 kHz USB HAM VFO, external control on
//   14:05:12.001 > 00 00 00 18 0A  CmdStep100Up
//   14:05:12.300 < 00 00 00  echo, timed out after 3 of 5 bytes
//   14:05:12.300 > 00 00 00 18 0A  CmdStep100Up, attempt 2 of 3
//   14:05:13.100 ! CmdStep100Up failed 3 attempts: communication failed
//
// Times are the machine's clock from the local time at the start, so a
// test on the virtual clock sees virtual time. Without a file nothing is
// written and nothing is kept.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "keldra/link/cat_line.h"
#include "keldra/link/key_line_view.h"
#include "platform/append_file.h"
#include "platform/clock.h"

namespace keldra {

class CatTrace {
 public:
  // file: the operator's trace, or null for none.
  CatTrace(const platform::Clock& clock, platform::AppendFile* file);

  bool on() const { return file_ != nullptr && file_->IsOpen(); }

  // A frame handed to the driver for port (held order, instruction first);
  // attempt 1-3 of a command, 0 for the confirmation.
  void FrameSent(int port, const std::array<uint8_t, kFrameLength>& held, int attempt);
  // A byte of the echo or the reply, as it came.
  void Received(uint8_t byte);
  // The echo is over: five bytes, or fewer at a time-out.
  void EchoEnded(bool matches);
  // The reply to command is over: all of its length, or fewer at a
  // time-out.
  void ReplyEnded(const std::array<uint8_t, kFrameLength>& command, int length);
  // Bytes that waited where none were due, dropped from the receive ring.
  void Discarded(std::span<const uint8_t> bytes);
  // Every attempt of command failed.
  void Failed(const std::array<uint8_t, kFrameLength>& command);
  void Remark(std::string_view text);
  void KeyLineChanged(KeyLine line, bool high);

 private:
  // One line, its time first; a new date is said when midnight has passed.
  void Line(std::string_view text);

  const platform::Clock& clock_;
  platform::AppendFile* file_;
  // The local time of day when the trace began, and the clock then.
  int64_t startMsOfDay_ = 0;
  int64_t startMs_ = 0;
  int64_t day_ = 0;  // days since the trace began
  int port_ = 0;     // the port of the last frame
  std::vector<uint8_t> received_;
};

}  // namespace keldra
