// The status image as numbers, as the radio last reported it.
#include "keldra/screen/status_dump.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;

TEST(StatusDump, WritesAllPositions) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->statusDump.DumpStatus();
  std::string text;
  for (int row = 1; row <= 20; ++row) text += rig.Text(1, row, 80);
  std::string expected;
  for (int p = 1; p <= 148; ++p) expected += (p > 1 ? " " : "") + std::to_string(rig.k->radio.At(p));
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

}  // namespace
}  // namespace keldra
