// CAT transcripts as tests read them: what crossed the simulated radio's
// line, one line per frame, echo or reply, in wire order, as a trace writes
// them (ft980/trace_lines.h).
//
//   > 00 00 00 00 01  read status
//   < 00 00 00 00 01  echo
//   > 00 00 00 00 0B  confirmation
//   < reply 148: 00 00 ... (position 148 first)
//   = RTS on           (the client's modem lines)
//
// Times are left out of the text, so that a golden transcript speaks of the
// order and the bytes only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ft980sim/sim_line.h"

namespace testing_session {

std::string FormatTranscript(const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript);
// The names of the commands the radio received, confirmations left out.
std::vector<std::string> CommandNames(const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript);
int Confirmations(const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript);
// A command the radio received, as a test of its timing reads it: its bytes
// in the program's order (instruction first), and how long the line stood
// quiet before it, from the last byte of the radio's answer before it to
// the first byte of its frame (none before it: from the start).
struct TimedCommand {
  std::string name;
  std::array<uint8_t, 5> bytes;
  double quietMs;
};
std::vector<TimedCommand> TimedCommands(const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript);

// Compares with tests/golden/<name>.cat.
void ExpectGoldenTranscript(std::string_view name,
                            const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript);

}  // namespace testing_session
