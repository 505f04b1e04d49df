// The lines of a CAT trace, written alike on both ends of the line (the
// program's trace and the simulator's), so that an operator can lay one
// beside the other. Bytes stand in wire order; ">" goes towards the radio,
// "<" comes from it, "=" is a remark, "!" a failure:
//
//   14:05:09.120 > 00 00 00 00 01  CmdReadStatus
//   14:05:09.143 < 00 00 00 00 01  echo
//   14:05:09.143 > 00 00 00 00 0B  confirmation
//   14:05:09.482 < reply 148: 00 00 ... 20  positions 1-148: ...
//   14:05:09.482 = RTS on
//
// The time of day comes first, to the millisecond; each side says more
// after two blanks (the program: what a reply refreshed, whether the echo
// agreed, a time-out or a retry).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ft980 {

// "00 50 42 01 08".
std::string HexBytes(std::span<const uint8_t> bytes);
// "14:05:09.123" for milliseconds since midnight (taken within one day).
std::string TimeOfDayText(int64_t msOfDay);

// "> 00 00 00 00 01  CmdReadStatus": a frame towards the radio.
std::string ToRadioLine(std::span<const uint8_t> wire, std::string_view name);
// "< 00 00 00 00 01  echo"; bytes that never came read "(nothing)".
std::string EchoLine(std::span<const uint8_t> bytes);
// "< reply 148: 00 00 ...": what came of a reply of that length.
std::string ReplyLine(int length, std::span<const uint8_t> bytes);
// "= external control on".
std::string RemarkLine(std::string_view text);

}  // namespace ft980
