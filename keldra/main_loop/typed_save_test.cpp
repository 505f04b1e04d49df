// SAVE NAME.MEM among the typed rules: ahead of the words a file name may
// hold, and behind nothing that another SAVE meant.
#include <gtest/gtest.h>

#include "keldra/main_loop/typed_commands.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

TEST(TypedSave, TheRuleTakesOnlyAMemoryFileName) {
  testing_session::WorkingDirectory dir;
  testing_session::KeldraSession session;
  session.TypeStartUpKeys();
  session.Run();
  // "DIS" and "SC" would make it a display or a scan further down.
  session.Type("SAVE DISCO.MEM");
  session.Press(testing_keys::kEnter);
  session.Run();
  EXPECT_EQ(session.MessageLine(), "16 channels saved into DISCO.MEM");
  EXPECT_FALSE(session.keldra().activeDisplays.memoryShown);
  EXPECT_FALSE(session.keldra().activity.scanActive);
  EXPECT_TRUE(dir.Exists("DISCO.MEM"));
  for (const char* line : {"SAVE", "SAVE SET", "SAVEX.MEM"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(session.keldra().typedCommands.Interpret(line), KeyCommand::ExtendedKey(platform::scan::kShiftF2));
  }
}

}  // namespace
}  // namespace keldra
