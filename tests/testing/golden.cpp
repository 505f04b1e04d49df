/*
 * Compares a produced text byte for byte with a stored file and, on a difference, adds a report by
 * line to the running test. The update switch is looked at first, and when it is on the file is
 * rewritten and nothing is compared. Failures are gtest's non-fatal kind, so the calling test goes
 * on after them.
 */
#include "tests/testing/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace testing_session {

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Only the exact value 1 switches to writing; unset, empty or "true" still compares.
bool Updating() {
  const char* value = std::getenv("KELDRA_UPDATE_GOLDEN");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace

void ExpectGolden(std::string_view name, const std::string& actual) {
  const std::string path = std::string(KELDRA_GOLDEN_DIR) + "/" + std::string(name);
  if (Updating()) {
    std::ofstream out(path, std::ios::binary);
    out << actual;
    EXPECT_TRUE(out.good()) << "cannot write " << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no golden file " << path << " (run with KELDRA_UPDATE_GOLDEN=1 to write it); got:\n"
                  << actual;
    return;
  }
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == actual) return;

  std::vector<std::string> want = Lines(expected.str());
  std::vector<std::string> got = Lines(actual);
  std::ostringstream report;
  report << name << " differs (KELDRA_UPDATE_GOLDEN=1 rewrites it):\n";
  int shown = 0;
  for (size_t i = 0; i < std::max(want.size(), got.size()) && shown < 12; ++i) {
    const std::string* w = i < want.size() ? &want[i] : nullptr;
    const std::string* g = i < got.size() ? &got[i] : nullptr;
    if (w && g && *w == *g) continue;
    ++shown;
    report << "line " << i + 1 << "\n  expected: " << (w ? *w : "(none)")
           << "\n  actual:   " << (g ? *g : "(none)") << "\n";
  }
  ADD_FAILURE() << report.str();
}

}  // namespace testing_session
