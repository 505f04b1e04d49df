#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pc_keys.h"
#include "tests/testing/screen_view.h"

namespace fuzz_support {

void TypeAsKeys(testing_session::ScriptHost& host, const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      host.Press(platform::ExtendedKey(data[++i]));
    } else {
      host.Press({data[i], 0});
    }
  }
}

HangWatch::HangWatch(testing_session::ScriptHost& host, const platform::Machine& machine)
    : machine_(machine), keysSeen_(machine.keyboard.pushes), sinceMs_(machine.NowMs()) {
  host.OnEveryWait([this] {
    if (machine_.keyboard.pushes != keysSeen_) {
      keysSeen_ = machine_.keyboard.pushes;
      sinceMs_ = machine_.NowMs();
    }
    if (machine_.NowMs() - sinceMs_ <= kLimitMs) return;
    std::fprintf(stderr, "the program is still busy %lld ms of virtual time after the last key: a hang\n",
                 static_cast<long long>(kLimitMs));
    for (const std::string& row : testing_session::ScreenView(machine_.video).Rows()) {
      std::fprintf(stderr, "%s\n", row.c_str());
    }
    std::abort();
  });
}

void ShowEndOfRun(const platform::Machine& machine, int exitCode) {
  if (std::getenv("KELDRA_FUZZ_SHOW") == nullptr) return;
  std::fprintf(stderr, "exit code %d at %lld ms\n", exitCode, static_cast<long long>(machine.NowMs()));
  for (const std::string& row : testing_session::ScreenView(machine.video).Rows()) {
    std::fprintf(stderr, "%s\n", row.c_str());
  }
}

}  // namespace fuzz_support
