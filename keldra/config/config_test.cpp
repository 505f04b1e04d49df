// KELDRA.CFG that is not a file: a fifo nobody writes to, a link to
// /dev/zero. Neither stops the start-up; both read as no configuration.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/testing/keldra_session.h"

namespace keldra {
namespace {

namespace fs = std::filesystem;
using testing_session::KeldraSession;

// The session runs in a directory of its own holding the KELDRA.CFG made.
void StartUpWith(const std::function<void()>& makeConfig) {
  fs::path start = fs::current_path();
  char templ[] = "/tmp/keldra_cfg_test.XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  ASSERT_EQ(chdir(templ), 0);
  makeConfig();
  {
    KeldraSession session;
    session.TypeStartUpKeys();
    session.Run();
    EXPECT_FALSE(session.exited());
    EXPECT_TRUE(session.keldra().exchange.inControl);
    EXPECT_EQ(session.keldra().link.commPort, 1);
    EXPECT_EQ(session.Text(20, 25, 26), "FT-980  C A P T U R E D - ");
  }
  ASSERT_EQ(chdir(start.c_str()), 0);
  fs::remove_all(templ);
}

TEST(ConfigFile, AFifoIsNoConfigurationAndDoesNotBlock) {
  StartUpWith([] { ASSERT_EQ(mkfifo("KELDRA.CFG", 0644), 0); });
}

TEST(ConfigFile, ALinkToDevZeroIsNoConfiguration) {
  StartUpWith([] { fs::create_symlink("/dev/zero", "keldra.cfg"); });
}

}  // namespace
}  // namespace keldra
