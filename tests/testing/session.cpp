/*
 * One flag, programTurn_, guarded by mutex_, decides which of two threads runs. Run passes the
 * turn to the program thread and blocks; TestsTurn, called there by the host's handlers, passes it
 * back and blocks in its place. Stop wakes a parked program with abort_ set, which unwinds it
 * through ProcessExit.
 */
#include "tests/testing/session.h"

namespace testing_session {

Session::Session(Options options)
    : host_(std::make_unique<ScriptHost>(options.colour)),
      machine_(std::make_unique<platform::Machine>(
          std::make_unique<platform::VirtualClock>(options.start, options.utcOffsetMinutes), true, *host_)),
      options_(options) {
  host_->OnTestsTurn([this](platform::Machine&) { TestsTurn(); });
  host_->OnEveryWait([this] {
    if (watchScreen_) watchScreen_();
    // The limit counts from the latest Run, which resets runStartMs_, so a program given up on
    // gets a fresh allowance when resumed.
    if (machine_->NowMs() - runStartMs_ <= options_.runLimitMs) return;
    gaveUp_ = true;
    TestsTurn();
  });
}

Session::~Session() {
  Stop();
}

void Session::Stop() {
  if (!started_ || !thread_.joinable()) return;
  if (!exited_) {
    std::unique_lock lock(mutex_);
    abort_ = true;
    programTurn_ = true;
    cv_.notify_all();
  }
  thread_.join();
}

void Session::Run() {
  if (exited_) return;
  gaveUp_ = false;
  runStartMs_ = machine_->NowMs();
  std::unique_lock lock(mutex_);
  programTurn_ = true;
  if (!started_) {
    started_ = true;
    thread_ = std::thread(&Session::ProgramThread, this);
  }
  cv_.notify_all();
  cv_.wait(lock, [this] { return !programTurn_; });
}

void Session::ProgramThread() {
  {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return programTurn_; });
  }
  try {
    Program();
    exitCode_ = 0;
  } catch (const platform::ProcessExit& exit) {
    exitCode_ = exit.code;
    exitMessage_ = exit.message;
  }
  std::unique_lock lock(mutex_);
  exited_ = true;
  programTurn_ = false;
  cv_.notify_all();
}

void Session::TestsTurn() {
  // Once aborted, the program must not park again: Stop waits in join and would never hand the
  // turn back.
  if (abort_) throw platform::ProcessExit{-1};
  std::unique_lock lock(mutex_);
  programTurn_ = false;
  cv_.notify_all();
  cv_.wait(lock, [this] { return programTurn_; });
  if (abort_) throw platform::ProcessExit{-1};
}

}  // namespace testing_session
