// The "COMM=" statement: a good value opens the port, a bad one stops the
// program.
#include "keldra/config/comm_statement.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using testing_session::kLinkRigWithoutRadio;
using testing_session::Trimmed;

TEST(CommStatement, BadValuesStopTheProgram) {
  for (std::string_view value : {"5", "0", "X"}) {
    SCOPED_TRACE(value);
    KeldraRig rig{kLinkRig};
    // The screen as it stands while the key is awaited: a window of its
    // own, every line in it.
    std::vector<std::string> rows;
    rig.host.OnTestsTurn([&](platform::Machine&) {
      for (int row = 6; row <= 11; ++row) rows.push_back(Trimmed(rig.Text(19, row, 44)));
      rig.Type(" ");
    });
    EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->commStatement.ApplyCommStatement(value); }),
              platform::kExitFailure);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "   HOLD IT!");
    EXPECT_EQ(rows[1], "   THERE'S A BAD \"COMM=\" STATEMENT");
    EXPECT_EQ(rows[2], "   Attempting Port: " + std::string(value) + " ??");
    EXPECT_EQ(rows[3], "   IN THE .CFG FILE! Go back and rewrite!");
    EXPECT_EQ(rows[4], "  STD BY TO EXIT PGM");
    EXPECT_EQ(rows[5], " <Press any key to continue>");
    EXPECT_EQ(rig.host.bells, 1);
    EXPECT_TRUE(rig.host.Spent()) << "a key was waited for";
    EXPECT_FALSE(rig.k->link.portOpen);
  }
}

TEST(CommStatement, GoodValueOpensThePort) {
  KeldraRig rig{kLinkRigWithoutRadio};
  rig.AttachSimulator(2);
  rig.k->commStatement.ApplyCommStatement("2");
  EXPECT_EQ(rig.k->link.commPort, 2);
  EXPECT_TRUE(rig.k->link.portOpen);
  EXPECT_TRUE(rig.k->async.IsOpen(2));
}

}  // namespace
}  // namespace keldra
