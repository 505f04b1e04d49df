// A keldra on a virtual machine with a scripted keyboard and no terminal,
// for the screen tests: keys are typed one at a time whenever the program
// waits for one, and a wait with the script spent ends the program.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "keldra/keldra.h"
#include "platform/machine.h"
#include "platform/null_host.h"
#include "tests/testing/keys.h"

namespace keldra::screen_testing {

class ScriptHost : public platform::NullHost {
 public:
  explicit ScriptHost(bool colour) : NullHost(colour) {}
  void Waiting(platform::Machine& machine) override {
    if (!machine.keyboard.Empty()) return;
    if (script.empty()) machine.Exit(99);
    machine.keyboard.Push(script.front());
    script.pop_front();
  }

  std::deque<platform::Key> script;
};

using testing_keys::Extended;
using testing_keys::kBackspace;
using testing_keys::kDel;
using testing_keys::kEnter;
using testing_keys::kEsc;

struct Rig {
  explicit Rig(bool colour)
      : host(colour), machine(std::make_unique<platform::VirtualClock>(), true, host), k(machine) {
    k.screen.Start();
  }

  void Type(std::string_view text) {
    for (char c : text) host.script.push_back({static_cast<uint8_t>(c), 0});
  }
  void Press(platform::Key key) { host.script.push_back(key); }

  // Characters of a screen row from a column, as code page 437 bytes.
  std::string Text(int column, int row, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c) text += static_cast<char>(machine.video.Get(c, row).ch);
    return text;
  }
  uint8_t Attr(int column, int row) const { return machine.video.Get(column, row).attr; }
  uint8_t Char(int column, int row) const { return machine.video.Get(column, row).ch; }

  // Fills the whole screen with a pattern so that what a test leaves behind
  // shows.
  void FillScreen() {
    for (int r = 1; r <= platform::Video::kRows; ++r)
      for (int c = 1; c <= platform::Video::kColumns; ++c)
        machine.video.Put(c, r, {static_cast<uint8_t>('A' + (r + c) % 26), 0x1E});
  }

  ScriptHost host;
  platform::Machine machine;
  Keldra k;
};

class ColourScreen : public ::testing::Test {
 protected:
  Rig rig{true};
  Screen& s = rig.k.screen;
};

class MonoScreen : public ::testing::Test {
 protected:
  Rig rig{false};
  Screen& s = rig.k.screen;
};

}  // namespace keldra::screen_testing
