// What a program that takes no input stands on when it has no terminal (its
// output goes to a file, a pipe or a log): no keys arrive, nothing of video
// memory is shown, and DOS standard output is written to the process's
// standard output as text lines, as DOS redirects it. The programs that may
// run this way say so to the program runner (program.h).
#pragma once

#include "platform/host.h"

namespace platform {

class StreamHost final : public Host {
 public:
  // Output to a pipe nobody reads any more is dropped: the program's work
  // (programming ports) goes on to its end.
  StreamHost();
  // A job that speaks only on standard error (a run without the screen)
  // drops DOS standard output: what the drivers say there is not its word.
  explicit StreamHost(bool writeOutput) : StreamHost() { writeOutput_ = writeOutput; }

  void Present(const Video&) override {}
  void ReadInput(Keyboard&) override {}
  int InputFd() const override { return -1; }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}
  void WaitingForOperator(Machine&) override {}
  bool HasColour() const override { return false; }
  // CP437 text as UTF-8, each DOS line end (CR LF) as one LF.
  bool WriteStandardOutput(std::string_view text) override;

 private:
  bool writeOutput_ = true;
};

}  // namespace platform
