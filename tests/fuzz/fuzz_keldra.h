// What the keldra fuzz targets stand on: a whole keldra, built by its own
// wiring (the Keldra object), on a virtual machine with the in-process
// FT-980 (or another line) on COM1, run from its title screen in a working
// directory of its own for the one input, by an operator who types a fixed
// script and then answers every wait for a key from a short list, a
// bounded number of times, before the run ends. Virtual time and a fresh
// program for every input keep the runs fast and each input's run the same
// every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "keldra/keldra.h"
#include "platform/keyboard.h"
#include "platform/serial_line.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/testing/keldra_rig.h"

namespace keldra_fuzz {

using fuzz_support::ScratchDirectory;
using fuzz_support::TextOf;

// The text up to its first line end: one line as the file reader hands it
// on.
std::string_view FirstLine(std::string_view text);

class FuzzKeldra {
 public:
  // The simulated FT-980 on COM1.
  FuzzKeldra();
  // Another line on COM1.
  explicit FuzzKeldra(std::unique_ptr<platform::SerialLine> com1);

  // The operator's script.
  void Type(std::string_view text) { rig.Type(text); }
  void Press(platform::Key key) { rig.Press(key); }
  // The keys from the title screen to the main loop.
  void TypeStartUpKeys() { Type("  "); }
  // Once the script is spent, every wait for a key is answered with the
  // next of these keys (round and round); after `turns` answers the run
  // ends. Without answers it ends at the first wait.
  void Answer(std::vector<platform::Key> keys, int turns);

  // The program from its title screen, until it ends (a ProcessExit, which
  // is no finding) or the operator is done. The end can be shown
  // (fuzz_support.h).
  void RunProgram();

  keldra::Keldra& k() { return *rig.k; }

  ScratchDirectory dir;
  testing_session::KeldraRig rig;

 private:
  fuzz_support::HangWatch hangWatch_{rig.host, rig.machine};
  void AnswerTurns();
  std::vector<platform::Key> answers_;
  size_t next_ = 0;
  int turnsLeft_ = 0;
};

}  // namespace keldra_fuzz
