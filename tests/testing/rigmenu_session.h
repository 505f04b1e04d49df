// For the tests: a whole rigmenu in-process on the virtual clock, with the
// simulated FT-980 on COM1 (its transcript recorded) unless a test leaves
// the port without a radio.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ft980sim/sim_line.h"
#include "rigmenu/rigmenu.h"
#include "tests/testing/cat_transcript.h"
#include "tests/testing/recorded_radio.h"
#include "tests/testing/session.h"

namespace rigmenu {

class RigmenuSession : public testing_session::Session {
 public:
  explicit RigmenuSession(bool radioOnCom1 = true) {
    if (radioOnCom1) sim_ = testing_session::AttachRecordedRadio(machine(), 1);
    rigmenu_ = std::make_unique<Rigmenu>(machine());
  }
  ~RigmenuSession() override { Stop(); }

  ft980sim::SimLine& sim() { return *sim_; }
  Rigmenu& rigmenu() { return *rigmenu_; }

  // Each answer typed as a line; then time for the last frames and the
  // radio's replies to cross the wire before the test looks.
  void Lines(std::initializer_list<std::string_view> answers) {
    for (std::string_view answer : answers) Type(std::string(answer) + "\r");
    Settle();
  }
  void Settle() {
    Wait(500);
    Run();
  }

 protected:
  void Program() override { rigmenu_->Run(); }

 private:
  ft980sim::SimLine* sim_ = nullptr;
  std::unique_ptr<Rigmenu> rigmenu_;
};

}  // namespace rigmenu
