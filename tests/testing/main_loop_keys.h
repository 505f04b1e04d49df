// Tests of keys pressed in the main loop of a keldra that has captured the
// simulated radio. Each Press runs the program to its next wait with the
// transcript cleared first, so Sent() names the frames of that key alone.
// The clock stands still, so that pictures do not depend on the time the
// start-up takes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_session.h"

namespace testing_session {

class MainLoopKeys : public ::testing::Test {
 protected:
  MainLoopKeys() {
    session.keldra().clock.stopped = true;
    session.TypeStartUpKeys();
    session.Run();
  }
  void Press(platform::Key key) {
    session.sim()->ClearTranscript();
    session.Press(key);
    session.Run();
  }
  std::vector<std::string> Sent() { return CommandNames(session.sim()->transcript()); }
  std::string Message() { return session.MessageLine(); }
  // The screen from a column of a row, blanks at the end dropped.
  std::string At(int column, int row, size_t length) { return Trimmed(session.Text(column, row, length)); }

  KeldraSession session;
};

}  // namespace testing_session
