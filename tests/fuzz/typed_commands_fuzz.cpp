// The typed command interpreter: the input is lines the operator types at
// the command line of a captured keldra on the simulated FT-980, one after
// another, each ended with Enter. A line's first character is one that
// opens the command line (a letter, a digit or a point); what comes
// before it on the input line is dropped, as are a NUL byte (half of an
// extended key) and the input after the sixteenth line. Whatever a line
// opens (a prompt, a page, a scan) is answered with Escape, Enter, N and a
// space, in turn, a bounded number of times.
//
// The fuzz dictionary: typed_commands.dict
#include <string>
#include <string_view>

#include "keldra/main_loop/typed_commands.h"
#include "platform/pc_keys.h"
#include "tests/fuzz/fuzz_keldra.h"

namespace {

// The input line as typed: from its first character that opens the
// command line, without NUL bytes.
std::string TypedLine(std::string_view line) {
  size_t from = 0;
  while (from < line.size() && !keldra::StartsTypedCommand(static_cast<uint8_t>(line[from]))) ++from;
  std::string typed;
  for (char c : line.substr(from)) {
    if (c != '\0') typed += c;
  }
  return typed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kMaxLines = 16;
  std::string_view input = keldra_fuzz::TextOf(data, size);
  keldra_fuzz::FuzzKeldra fuzz;
  fuzz.TypeStartUpKeys();
  for (int n = 0; n < kMaxLines && !input.empty(); ++n) {
    const size_t end = input.find_first_of("\r\n");
    const std::string line = TypedLine(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (line.empty()) continue;
    fuzz.Type(line);
    fuzz.Type("\r");
  }
  fuzz.Answer({platform::kKeyEsc, platform::kKeyEnter, platform::Key{'N', 0},
               platform::Key{' ', platform::scan::kSpace}},
              24);
  fuzz.RunProgram();
  return 0;
}
