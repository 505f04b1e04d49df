/*
 * Boils a simulated line's transcript down to what tests compare: golden text, the names and
 * timing of commands, and a count of confirmations. Each function makes its own pass in transcript
 * order and shares no state with the others; the golden check compares the text that the formatter
 * builds.
 */
#include "tests/testing/cat_transcript.h"

#include "ft980/trace_lines.h"
#include "tests/testing/golden.h"

namespace testing_session {

std::string FormatTranscript(const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript) {
  std::string text;
  for (const auto& entry : transcript) {
    const ft980sim::WireEvent& event = entry.event;
    // Tested before the direction, so an event without bytes becomes a remark whichever way it was
    // headed.
    if (event.bytes.empty()) {
      text += ft980::RemarkLine(event.what) + "\n";
    } else if (event.direction == ft980sim::Direction::ToRadio) {
      text += ft980::ToRadioLine(event.bytes, event.what) + "\n";
    } else if (event.what == "echo") {
      text += ft980::EchoLine(event.bytes) + "\n";
    } else {
      text += "< " + event.what + ": " + ft980::HexBytes(event.bytes) + "\n";
    }
  }
  return text;
}

std::vector<std::string> CommandNames(const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript) {
  std::vector<std::string> names;
  for (const auto& entry : transcript) {
    if (entry.event.direction == ft980sim::Direction::ToRadio && !entry.event.bytes.empty() &&
        entry.event.what != "confirmation") {
      names.push_back(entry.event.what);
    }
  }
  return names;
}

int Confirmations(const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript) {
  int count = 0;
  for (const auto& entry : transcript) {
    count += entry.event.direction == ft980sim::Direction::ToRadio && entry.event.what == "confirmation";
  }
  return count;
}

std::vector<TimedCommand> TimedCommands(const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript) {
  // The radio's line: 11 bits a byte at 4800 baud.
  const double byteUs = ft980sim::kRadioLineSettings.ByteUs();
  std::vector<TimedCommand> commands;
  // Only bytes from the radio move this mark, so a command before any of them has its quiet time
  // counted from zero.
  double lineFreeUs = 0;
  for (const auto& entry : transcript) {
    const ft980sim::WireEvent& event = entry.event;
    if (event.bytes.empty()) continue;
    if (event.direction == ft980sim::Direction::FromRadio) {
      lineFreeUs = static_cast<double>(entry.atUs) + static_cast<double>(event.bytes.size()) * byteUs;
      continue;
    }
    if (event.what == "confirmation" || event.bytes.size() != 5) continue;
    TimedCommand command{event.what, {}, 0};
    // Stored in reverse of wire order: 00 00 00 00 0B on the wire becomes 0B 00 00 00 00.
    for (size_t i = 0; i < 5; ++i) command.bytes[i] = event.bytes[4 - i];
    // A stamp counts as the end of a frame to the radio, but as the start of bytes from it. Five
    // bytes last about 11458 us, so an echo stamped 100000 and a command stamped 150000 leave
    // about 27.1 ms quiet; an overlap comes out negative.
    const double frameStartUs = static_cast<double>(entry.atUs) - 5 * byteUs;
    command.quietMs = (frameStartUs - lineFreeUs) / 1000;
    commands.push_back(command);
  }
  return commands;
}

void ExpectGoldenTranscript(std::string_view name,
                            const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript) {
  ExpectGolden(std::string(name) + ".cat", FormatTranscript(transcript));
}

}  // namespace testing_session
