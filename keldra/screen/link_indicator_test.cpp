// The link indicator's blocks.
#include "keldra/screen/link_indicator.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;

TEST(Indicator, BlocksShowPortAndRadio) {
  KeldraRig rig{kLinkRig};
  rig.k->linkIndicator.DrawLinkIndicator();
  // No port has been set yet, so the name falls back to "COM?", and the fifth column shows the
  // block's blank.
  EXPECT_EQ(rig.Text(65, 22, 5), "COM? ");
  rig.k->link.commPort = 2;
  rig.k->linkIndicator.DrawLinkIndicator();
  EXPECT_EQ(rig.Text(65, 22, 5), "COM 2");
  EXPECT_EQ(rig.Text(65, 23, 5), " PC  ");
  EXPECT_EQ(rig.Text(73, 23, 8), " FT980  ");
  EXPECT_EQ(rig.Text(65, 24, 5), "     ");
  // One corner's attribute is the reference for the right edge of both blocks in all three rows,
  // which shows that the fill reaches their full width.
  const uint8_t box2 = rig.Attr(65, 22);
  for (int row = 22; row <= 24; ++row) {
    EXPECT_EQ(rig.Attr(69, row), box2);
    EXPECT_EQ(rig.Attr(80, row), box2);
  }
  EXPECT_EQ(box2, 0x60) << "box pair 2 is black on yellow";
}

}  // namespace
}  // namespace keldra
