// Runs a whole program in-process on a machine with the virtual clock, a
// scripted keyboard and no terminal. The program runs on its own thread but
// never at the same time as the test: it stops whenever it waits for a key
// with the script spent, and the test then reads the screen, the radio and
// the trace, types more and runs it on, until the program exits.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/machine.h"

namespace testing_session {

class ScriptHost;

struct SessionOptions {
  bool colour = true;
  platform::DateTime start{};
  // Virtual time a run may take before the session gives up on it.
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

  // The script: keys are typed one at a time whenever the program waits for
  // a key; a wait lets virtual time pass first.
  void Type(std::string_view text);
  void Press(platform::Key key);
  void Wait(int ms);

  // Starts the program on the first call; runs it until it exits or waits
  // for a key with the script spent.
  void Run();
  bool exited() const { return exited_; }
  int exitCode() const { return exitCode_; }
  bool gaveUp() const { return gaveUp_; }

  // The screen: a row as UTF-8 text (1-based), all rows, one cell.
  std::string Row(int row) const;
  std::string Text(int column, int row, size_t length) const;
  std::vector<std::string> Rows() const;
  uint8_t Attr(int column, int row) const;
  uint8_t Char(int column, int row) const;
  int bells() const;
  int shellRuns() const;

 protected:
  // The program itself; called on the program thread.
  virtual void Program() = 0;
  // Ends a program still running and joins its thread (derived sessions
  // call this first in their destructor).
  void Stop();

 private:
  friend class ScriptHost;
  struct Step {
    bool isWait;
    platform::Key key;
    int ms;
  };
  // Called by the host on the program thread when the program idles.
  void OnWaiting();
  void ProgramThread();

  std::unique_ptr<ScriptHost> host_;
  std::unique_ptr<platform::Machine> machine_;
  Options options_;
  std::deque<Step> script_;
  int64_t waitUntilMs_ = -1;
  // When the program last found the keyboard empty (the last few times).
  std::deque<int64_t> pollTimes_;
  uint64_t lastPolls_ = 0;
  int64_t runStartMs_ = 0;

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool programTurn_ = false;
  bool started_ = false;
  bool exited_ = false;
  bool abort_ = false;
  bool gaveUp_ = false;
  int exitCode_ = -1;
};

// A Session that starts keldra, with the in-process simulator on COM1 unless
// told otherwise.
}  // namespace testing_session
