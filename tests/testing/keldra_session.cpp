#include "tests/testing/keldra_session.h"

namespace testing_session {

KeldraSession::KeldraSession(Options options, Wiring wiring) : Session(options) {
  if (wiring.simulatorOnCom1) {
    auto line = std::make_unique<ft980sim::SimLine>();
    sim_ = line.get();
    sim_->RecordTranscript(true);
    machine().AttachSerial(1, std::move(line));
  }
  keldra_ = std::make_unique<keldra::Keldra>(machine());
}

// The program thread must be gone before the Keldra it runs is destroyed.
KeldraSession::~KeldraSession() {
  Stop();
}

}  // namespace testing_session
