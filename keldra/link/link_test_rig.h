// A keldra on a virtual machine for the link tests: a host with a key
// script (a key is typed whenever the program waits for one; a program that
// keeps waiting with the script spent ends with exit code 99), the
// in-process FT-980 on COM1 unless told otherwise, and the radio's frame
// trace.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ft980sim/sim_line.h"
#include "keldra/keldra.h"
#include "platform/machine.h"
#include "platform/null_host.h"
#include "tests/testing/keys.h"

namespace keldra::link_testing {

inline constexpr int kScriptSpent = 99;

class ScriptHost : public platform::NullHost {
 public:
  void Waiting(platform::Machine& machine) override {
    // The operator lets go of the right Shift key after a number of waits.
    if (releaseShiftAfter > 0 && --releaseShiftAfter == 0) machine.keyboard.rightShiftDown = false;
    if (!machine.WantsKey()) {
      wanting_ = 0;
      return;
    }
    if (!script.empty()) {
      machine.keyboard.Push(script.front());
      script.pop_front();
      wanting_ = 0;
      return;
    }
    // One stale poll is not a wait; a loop that keeps asking is.
    if (++wanting_ >= 3) machine.Exit(kScriptSpent);
  }

  std::deque<platform::Key> script;
  int releaseShiftAfter = 0;

 private:
  int wanting_ = 0;
};

using testing_keys::kEnter;
using testing_keys::kEsc;

struct Rig {
  explicit Rig(bool simulatorOnCom1 = true)
      : machine(std::make_unique<platform::VirtualClock>(), true, host) {
    if (simulatorOnCom1) sim = AttachSimulator(1);
    k = std::make_unique<Keldra>(machine);
    k->screen.Start();
    k->radio.ResetOperatingState();
    k->exchange.ResetExchange();
    k->link.ResetLinkState();
    k->async.Start();
  }

  ft980sim::SimLine* AttachSimulator(int com) {
    auto line = std::make_unique<ft980sim::SimLine>();
    ft980sim::SimLine* raw = line.get();
    raw->SetTrace([this](std::string_view text) { trace.emplace_back(text); });
    machine.AttachSerial(com, std::move(line));
    return raw;
  }

  // The port open for the radio and the message line speaking.
  void OpenCom1() {
    k->link.commPort = 1;
    k->link.OpenLink();
    k->radio.quietMessages = false;
  }
  // As after a capture: the radio under external control, the program
  // knowing it and holding a full status.
  void Captured() {
    OpenCom1();
    sim->radio().SetExtControl(true);
    k->radio.inControl = true;
    k->exchange.SendAndRead(CmdReadStatus);
    trace.clear();
  }

  // The names of the frames the radio received, confirmations left out.
  std::vector<std::string> Frames() const {
    std::vector<std::string> names;
    for (const auto& line : trace) {
      if (line.rfind("rx ", 0) != 0) continue;
      size_t open = line.find('(');
      std::string name = line.substr(open + 1, line.size() - open - 2);
      if (name != "confirmation") names.push_back(name);
    }
    return names;
  }
  int Confirmations() const {
    int n = 0;
    for (const auto& line : trace)
      n += line.rfind("rx ", 0) == 0 && line.find("(confirmation)") != std::string::npos;
    return n;
  }

  void Type(std::string_view text) {
    for (char c : text) host.script.push_back(testing_keys::Char(c));
  }
  void Press(platform::Key key) { host.script.push_back(key); }

  // Runs part of the program that may end it; the exit code, or -1 when it
  // returned.
  template <typename F>
  int ExitCodeOf(F&& f) {
    try {
      f();
    } catch (const platform::ProcessExit& exit) {
      return exit.code;
    }
    return -1;
  }

  std::string Text(int column, int row, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c) text += static_cast<char>(machine.video.Get(c, row).ch);
    return text;
  }
  // The whole screen, rows one after another.
  std::string Screen() const {
    std::string text;
    for (int row = 1; row <= platform::Video::kRows; ++row) text += Text(1, row, platform::Video::kColumns);
    return text;
  }
  uint8_t Char(int column, int row) const { return machine.video.Get(column, row).ch; }
  uint8_t Attr(int column, int row) const { return machine.video.Get(column, row).attr; }

  ScriptHost host;
  std::vector<std::string> trace;  // outlives the machine that owns the radio
  platform::Machine machine;
  ft980sim::SimLine* sim = nullptr;
  std::unique_ptr<Keldra> k;
};

}  // namespace keldra::link_testing
