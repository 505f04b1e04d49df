/*
 * Turns the text of a listen address, a PTT time limit or an idle time into a checked value. Each
 * parser answers with the value and an empty message, or with no value and a message quoting the
 * text it refused. They share ParseNumber for the digit and range checks.
 */
#include "keldra/rigctld/options.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace keldra::rigctld {

namespace {

// Decimal digits only, within [low, high].
std::optional<int> ParseNumber(std::string_view text, int low, int high) {
  // Five digits are enough for port 65535 and keep the value at 99999 or less, so from_chars
  // cannot overflow the int and its result needs no check.
  if (text.empty() || text.size() > 5) return std::nullopt;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
  }
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Four numbers 0-255 between dots, no leading zeros beyond a lone "0".
bool IsDottedQuad(std::string_view text, std::array<int, 4>& parts) {
  for (int i = 0; i < 4; ++i) {
    // The last part takes all that remains, so a fifth number fails the digit check: "1.2.3.4.5"
    // leaves "4.5".
    const size_t dot = i < 3 ? text.find('.') : text.size();
    if (dot == std::string_view::npos) return false;
    const std::string_view part = text.substr(0, dot);
    if (part.size() > 1 && part.front() == '0') return false;
    std::optional<int> value = ParseNumber(part, 0, 255);
    if (!value) return false;
    parts[static_cast<size_t>(i)] = *value;
    // The last part has no dot after it to skip, and removing more than the view holds would be
    // undefined.
    text.remove_prefix(i < 3 ? dot + 1 : dot);
  }
  return text.empty();
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

bool ListenAddress::IsLoopback() const {
  // Compares text, so all of 127.x.x.x counts but the name "localhost" would not;
  // ParseListenAddress replaces that name first.
  return address.rfind("127.", 0) == 0;
}

Parsed<ListenAddress> ParseListenAddress(std::string_view text) {
  ListenAddress result;
  if (text.empty()) return {result, {}};
  // Must come before the split at the last colon, which would take "::1" as address ":" and port
  // "1".
  if (text.front() == '[' || std::count(text.begin(), text.end(), ':') > 1) {
    return {std::nullopt, "IPv6 addresses are not served; name an IPv4 address such as 127.0.0.1, not " +
                              Quoted(text)};
  }
  std::string_view portText = text;
  if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    std::string_view address = text.substr(0, colon);
    if (address == "localhost") address = kDefaultAddress;
    std::array<int, 4> parts{};
    if (!IsDottedQuad(address, parts)) {
      return {std::nullopt, "the address must be an IPv4 address such as 127.0.0.1, not " + Quoted(address)};
    }
    result.address = std::string(address);
    portText = text.substr(colon + 1);
  }
  std::optional<int> port = ParseNumber(portText, 1, 65535);
  if (!port) return {std::nullopt, "the port must be a number from 1 to 65535, not " + Quoted(portText)};
  result.port = static_cast<uint16_t>(*port);
  return {result, {}};
}

Parsed<int> ParsePttLimitSeconds(std::string_view text) {
  std::optional<int> seconds = ParseNumber(text, 1, kMaxPttLimitSeconds);
  if (!seconds) {
    return {std::nullopt, "the PTT time limit must be a number of seconds from 1 to " +
                              std::to_string(kMaxPttLimitSeconds) + ", not " + Quoted(text)};
  }
  return {*seconds, {}};
}

Parsed<int> ParseIdleSeconds(std::string_view text) {
  std::optional<int> seconds = ParseNumber(text, 1, kMaxIdleSeconds);
  if (!seconds) {
    return {std::nullopt, "the idle time must be a number of seconds from 1 to " +
                              std::to_string(kMaxIdleSeconds) + ", not " + Quoted(text)};
  }
  return {*seconds, {}};
}

}  // namespace keldra::rigctld
