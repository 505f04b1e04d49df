#include "platform/stream_host.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/cp437.h"

namespace platform {

StreamHost::StreamHost() {
  std::signal(SIGPIPE, SIG_IGN);
}

bool StreamHost::WriteStandardOutput(std::string_view text) {
  if (!writeOutput_) return true;
  // The teletype's controls are not glyphs here: LF ends a line, CR, BEL
  // and BS have no meaning in a file.
  std::string utf8;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      utf8 += '\n';
    } else if (byte >= 32) {
      utf8 += Cp437ToUtf8(std::string_view(&c, 1));
    }
  }
  const char* p = utf8.data();
  size_t left = utf8.size();
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // nobody takes it: dropped
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace platform
