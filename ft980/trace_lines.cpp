/*
 * Builds the text of the trace lines but leaves out the time of day: each line builder sets a
 * direction mark before its bytes or words, and a caller puts TimeOfDayText in front.
 */
#include "ft980/trace_lines.h"

#include <cstdio>

namespace ft980 {

std::string HexBytes(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Two digits and a blank per byte, one place more than needed, since no blank follows the last.
  text.reserve(bytes.size() * 3);
  for (uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string TimeOfDayText(int64_t msOfDay) {
  constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;
  // The first remainder keeps the sign of msOfDay, so a day is added before the second: -1 becomes
  // 86399999, or 23:59:59.999.
  const int64_t ms = (msOfDay % kDayMs + kDayMs) % kDayMs;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3600000),
                static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
                static_cast<int>(ms % 1000));
  return text;
}

std::string ToRadioLine(std::span<const uint8_t> wire, std::string_view name) {
  return "> " + HexBytes(wire) + "  " + std::string(name);
}

namespace {
// Bytes that never came still take their place in the line.
std::string Received(std::span<const uint8_t> bytes) {
  return bytes.empty() ? "(nothing)" : HexBytes(bytes);
}
}  // namespace

std::string EchoLine(std::span<const uint8_t> bytes) {
  return "< " + Received(bytes) + "  echo";
}

std::string ReplyLine(int length, std::span<const uint8_t> bytes) {
  return "< reply " + std::to_string(length) + ": " + Received(bytes);
}

std::string RemarkLine(std::string_view text) {
  return "= " + std::string(text);
}

}  // namespace ft980
