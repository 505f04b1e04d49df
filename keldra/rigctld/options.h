// The values of the server's options: where it listens (PORT or
// ADDRESS:PORT, nothing at all for 127.0.0.1:4532; an IPv4 address in
// dotted form or localhost for 127.0.0.1, loopback unless another is
// named), how long a client may hold the transmitter keyed, and how long a
// silent connection is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keldra::rigctld {

inline constexpr std::string_view kDefaultAddress = "127.0.0.1";
inline constexpr uint16_t kDefaultPort = 4532;
inline constexpr int kDefaultPttLimitSeconds = 120;
inline constexpr int kMaxPttLimitSeconds = 3600;
inline constexpr int kDefaultIdleSeconds = 600;
inline constexpr int kMaxIdleSeconds = 86400;

struct ListenAddress {
  std::string address{kDefaultAddress};
  uint16_t port = kDefaultPort;
  // 127.0.0.0/8: only programs on this machine can connect.
  bool IsLoopback() const;
};

// A parsed value, or the reason it is none.
template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string error;
};

Parsed<ListenAddress> ParseListenAddress(std::string_view text);
Parsed<int> ParsePttLimitSeconds(std::string_view text);
Parsed<int> ParseIdleSeconds(std::string_view text);

}  // namespace keldra::rigctld
