// Runs a whole program in-process on a machine with the virtual clock, a
// scripted operator (script_host.h) and no terminal. The program runs on
// its own thread but never at the same time as the test: when it waits for
// the operator with the script spent it stops, and the test reads the
// screen, the radio and the transcript, types more and runs it on, until
// the program exits.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "tests/testing/screen_view.h"
#include "tests/testing/script_host.h"

namespace testing_session {

struct SessionOptions {
  bool colour = true;
  platform::DateTime start{};
  // The time zone of the virtual clock: local time minus UTC in minutes.
  int utcOffsetMinutes = 0;
  // Virtual time a run may take before the session gives up on it and
  // hands the turn to the test.
  int64_t runLimitMs = 30 * 60 * 1000;
};

class Session {
 public:
  using Options = SessionOptions;

  explicit Session(Options options);
  Session() : Session(Options{}) {}
  virtual ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  platform::Machine& machine() { return *machine_; }
  ScriptHost& host() { return *host_; }

  // The script, played whenever the program waits for the operator.
  void Type(std::string_view text) { host_->Type(text); }
  void Press(platform::Key key) { host_->Press(key); }
  // Keys typed at once, ahead of the program: they stand in the keyboard
  // buffer before it runs on (at most the buffer's 15).
  void TypeAhead(const std::vector<platform::Key>& keys) {
    for (const platform::Key& key : keys) machine_->keyboard.Push(key);
  }
  void Wait(int ms) { host_->Wait(ms); }
  void RightShift(bool down) { host_->RightShift(down); }

  // Starts the program on the first call; runs it until it exits or waits
  // for the operator with the script spent.
  void Run();
  bool exited() const { return exited_; }
  int exitCode() const { return exitCode_; }
  // The program's last word, for standard error after the terminal.
  const std::string& exitMessage() const { return exitMessage_; }
  bool gaveUp() const { return gaveUp_; }

  // The screen.
  ScreenView screen() const { return ScreenView(machine_->video); }
  std::string Row(int row) const { return screen().Row(row); }
  std::string Text(int column, int row, size_t length) const { return screen().Text(column, row, length); }
  std::vector<std::string> Rows() const { return screen().Rows(); }
  uint8_t Attr(int column, int row) const { return screen().Attr(column, row); }
  uint8_t Char(int column, int row) const { return screen().Char(column, row); }
  void ExpectScreen(std::string_view goldenName) const { screen().ExpectGolden(goldenName); }
  int bells() const { return host_->bells; }
  // Called at every screen the machine shows (on the program thread): a
  // test sees there what the operator sees between keys.
  void WatchScreen(std::function<void()> watch) { watchScreen_ = std::move(watch); }
  int shellRuns() const { return host_->suspends; }

 protected:
  // The program itself; called on the program thread.
  virtual void Program() = 0;
  // Ends a program still running and joins its thread (derived sessions
  // call this first in their destructor).
  void Stop();

 private:
  // The test's turn, on the program thread.
  void TestsTurn();
  void ProgramThread();

  std::unique_ptr<ScriptHost> host_;
  std::unique_ptr<platform::Machine> machine_;
  Options options_;
  int64_t runStartMs_ = 0;
  std::function<void()> watchScreen_;

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool programTurn_ = false;
  bool started_ = false;
  bool exited_ = false;
  bool abort_ = false;
  bool gaveUp_ = false;
  int exitCode_ = -1;
  std::string exitMessage_;
};

}  // namespace testing_session
