// Sessions of freqlist for its tests: the whole program in-process on the
// virtual clock, the FT-980 simulator on COM1 (its transcript recorded,
// under computer control unless the test says otherwise), in a fresh
// current directory of its own for FT-980.DAT.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "freqlist/freqlist.h"
#include "ft980sim/sim_line.h"
#include "tests/testing/cat_transcript.h"
#include "tests/testing/keys.h"
#include "tests/testing/recorded_radio.h"
#include "tests/testing/session.h"
#include "tests/testing/working_directory.h"

namespace freqlist {

struct FreqlistWiring {
  bool simulatorOnCom1 = true;
  bool underControl = true;  // the radio already under computer control
};

class FreqlistSession : public testing_session::Session {
 public:
  explicit FreqlistSession(testing_session::SessionOptions options = {}, FreqlistWiring wiring = {})
      : Session(options) {
    if (wiring.simulatorOnCom1) {
      sim_ = testing_session::AttachRecordedRadio(machine(), 1);
      sim_->radio().SetExtControl(wiring.underControl);
    }
    program_ = std::make_unique<Freqlist>(machine());
  }
  ~FreqlistSession() override { Stop(); }

  Freqlist& program() { return *program_; }
  ft980sim::SimLine* sim() { return sim_; }
  ft980sim::Ft980& radio() { return sim_->radio(); }
  std::vector<std::string> Frames() const { return testing_session::CommandNames(sim_->transcript()); }
  void ClearTranscript() { sim_->ClearTranscript(); }

  // Keys for a whole answer of an input field or a line prompt: the text,
  // then Enter.
  void Answer(std::string_view text) {
    Type(text);
    Press(testing_keys::kEnter);
  }
  // Keys for an input field of the width: a text that fills it ends it
  // without Enter.
  void Fill(std::string_view text, size_t width) {
    Type(text);
    if (text.size() < width) Press(testing_keys::kEnter);
  }
  // A listing through A, confirmed with Y; the mode by its number.
  void Add(std::string_view description, std::string_view frequency, char mode) {
    Type("A");
    Fill(description, 22);
    Fill(frequency, 9);
    Type(std::string(1, mode));
    Type("Y");
  }

 protected:
  void Program() override { program_->Run(); }

 private:
  ft980sim::SimLine* sim_ = nullptr;
  std::unique_ptr<Freqlist> program_;
};

// Each test in a fresh directory, left again afterwards.
class InScratchDirectory : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& bytes) { dir.Write(name, bytes); }
  std::string Get(const std::string& name) { return dir.Read(name); }
  // n listings "L01" ... as the data file holds them.
  static std::string ListingsFile(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, "\"L%02d\",\"%03d.00000\",\"USB\"\r\n", i, i % 30);
      text += line;
    }
    return text;
  }

  testing_session::WorkingDirectory dir;
};

}  // namespace freqlist
