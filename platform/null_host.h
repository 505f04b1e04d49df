// A host with no terminal: nothing is shown, no key arrives, the bell is
// counted. Tests and benchmarks stand machines on it (or on a host derived
// from it that types keys).
#pragma once

#include "platform/host.h"

namespace platform {

class NullHost : public Host {
 public:
  explicit NullHost(bool colour = true) : colour_(colour) {}
  void Present(const Video&) override {}
  void ReadInput(Keyboard&) override {}
  int InputFd() const override { return -1; }
  void Bell() override { ++bells; }
  void Suspend() override { ++suspends; }
  void Resume() override {}
  void WaitingForOperator(Machine&) override {}
  bool HasColour() const override { return colour_; }

  int bells = 0;
  int suspends = 0;

 private:
  bool colour_;
};

}  // namespace platform
