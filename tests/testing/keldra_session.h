// A session of keldra itself, with the in-process FT-980 simulator on COM1
// (its transcript recorded) unless the test wires the ports itself.
#pragma once

#include <memory>
#include <string>

#include "ft980sim/sim_line.h"
#include "keldra/keldra.h"
#include "tests/testing/session.h"

namespace testing_session {

struct KeldraWiring {
  bool simulatorOnCom1 = true;
  platform::AppendFile* trace = nullptr;  // the CAT trace, as --trace opens it
};

class KeldraSession : public Session {
 public:
  using Wiring = KeldraWiring;
  explicit KeldraSession(SessionOptions options = {}, KeldraWiring wiring = {});
  ~KeldraSession() override;

  keldra::Keldra& keldra() { return *keldra_; }
  // The keys from the title screen to the main loop: one for the title
  // screen, one for the summary of the configuration window.
  void TypeStartUpKeys() { Type("  "); }
  // The message line after "COMMAND >", trimmed.
  std::string MessageLine() const { return Trimmed(Text(20, 25, 61)); }
  // The simulator on COM1, or null.
  ft980sim::SimLine* sim() { return sim_; }

 protected:
  void Program() override { keldra_->mainLoop.RunStartup(); }

 private:
  ft980sim::SimLine* sim_ = nullptr;
  std::unique_ptr<keldra::Keldra> keldra_;
};

}  // namespace testing_session
