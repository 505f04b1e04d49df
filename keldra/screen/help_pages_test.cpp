// The help pages of F1 in a captured keldra: the pictures and the turning
// of the pages.
#include "keldra/screen/help_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_keys::Extended;
namespace scan = platform::scan;

TEST(HelpPages, PicturesAndTurning) {
  // Page 4 names the current directory: one that is the same everywhere.
  const std::string before = std::filesystem::current_path();
  std::filesystem::current_path("/tmp");
  testing_session::KeldraSession session;
  session.TypeStartUpKeys();
  session.Run();
  session.Press(Extended(scan::kF1));
  session.Run();
  session.ExpectScreen("help_page_1");
  session.Press(Extended(scan::kPgDn));
  session.Run();
  session.ExpectScreen("help_page_2");
  session.Press(Extended(scan::kEnd));
  session.Run();
  session.ExpectScreen("help_page_4");
  session.Press(Extended(scan::kUp));
  session.Run();
  EXPECT_NE(session.Row(2).find("Page 3"), std::string::npos);
  // The band scan's step back stops at the band's low edge, and says so.
  EXPECT_NE(session.Row(23).find("Paused Band Scan: <BkSp> a step down, at most to the low edge"),
            std::string::npos)
      << session.Row(23);
  EXPECT_NE(session.Row(23).find("Up PAGE Dn"), std::string::npos) << session.Row(23);
  session.Press(Extended(scan::kHome));  // from page 3 back to page 2
  session.Run();
  EXPECT_NE(session.Row(2).find("Page 2"), std::string::npos);
  session.Press(Extended(scan::kHome));  // from page 2: closed
  session.Run();
  EXPECT_EQ(session.keldra().popups.OpenSmallPopups() + session.keldra().popups.OpenLargePopups(), 0);
  EXPECT_EQ(session.Row(2).find("Page"), std::string::npos);
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace keldra
