#include "tests/testing/session.h"

#include "platform/cp437.h"
#include "platform/null_host.h"

namespace testing_session {

namespace {
constexpr size_t kLoopPolls = 3;
constexpr int64_t kLoopWindowMs = 1000;
}  // namespace

class ScriptHost final : public platform::NullHost {
 public:
  ScriptHost(Session& session, bool colour) : NullHost(colour), session_(session) {}
  void Waiting(platform::Machine&) override { session_.OnWaiting(); }

 private:
  Session& session_;
};

Session::Session(Options options)
    : host_(std::make_unique<ScriptHost>(*this, options.colour)),
      machine_(std::make_unique<platform::Machine>(std::make_unique<platform::VirtualClock>(options.start),
                                                   true, *host_)),
      options_(options) {}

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

void Session::Type(std::string_view text) {
  for (char c : text) script_.push_back({false, {static_cast<uint8_t>(c), 0}, 0});
}

void Session::Press(platform::Key key) {
  script_.push_back({false, key, 0});
}

void Session::Wait(int ms) {
  script_.push_back({true, {}, ms});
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
  }
  std::unique_lock lock(mutex_);
  exited_ = true;
  programTurn_ = false;
  cv_.notify_all();
}

void Session::OnWaiting() {
  if (abort_) throw platform::ProcessExit{-1};
  platform::Machine& m = *machine_;
  int64_t now = m.NowMs();
  // A loop that does other work between its looks at the keyboard (the
  // transmit monitor reads the radio every turn) is waiting for a key too:
  // it keeps finding the keyboard empty.
  if (m.EmptyKeyPolls() != lastPolls_) {
    lastPolls_ = m.EmptyKeyPolls();
    pollTimes_.push_back(now);
    if (pollTimes_.size() > kLoopPolls) pollTimes_.pop_front();
  }
  bool looping = pollTimes_.size() == kLoopPolls && now - pollTimes_.front() <= kLoopWindowMs;
  bool wantsKey = m.WantsKey() || looping;
  while (!script_.empty()) {
    Step& step = script_.front();
    if (step.isWait) {
      if (waitUntilMs_ < 0) waitUntilMs_ = now + step.ms;
      if (now < waitUntilMs_) return;
      waitUntilMs_ = -1;
      script_.pop_front();
      continue;
    }
    if (wantsKey && m.keyboard.Empty()) {
      m.keyboard.Push(step.key);
      script_.pop_front();
      pollTimes_.clear();
    }
    return;
  }
  bool overTime = now - runStartMs_ > options_.runLimitMs;
  if (!(wantsKey && m.keyboard.Empty()) && !overTime) return;
  pollTimes_.clear();
  gaveUp_ = overTime;
  // The program waits for the operator and nobody is typing: the test's turn.
  {
    std::unique_lock lock(mutex_);
    programTurn_ = false;
    cv_.notify_all();
    cv_.wait(lock, [this] { return programTurn_; });
  }
  if (abort_) throw platform::ProcessExit{-1};
}

std::string Session::Text(int column, int row, size_t length) const {
  std::string bytes;
  for (int c = column; c < column + static_cast<int>(length) && c <= 80; ++c) {
    bytes += static_cast<char>(machine_->video.Get(c, row).ch);
  }
  return platform::Cp437ToUtf8(bytes);
}

std::string Session::Row(int row) const {
  return Text(1, row, 80);
}

std::vector<std::string> Session::Rows() const {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(Row(row));
  return rows;
}

uint8_t Session::Attr(int column, int row) const {
  return machine_->video.Get(column, row).attr;
}

uint8_t Session::Char(int column, int row) const {
  return machine_->video.Get(column, row).ch;
}

int Session::bells() const {
  return host_->bells;
}

int Session::shellRuns() const {
  return host_->suspends;
}

}  // namespace testing_session
