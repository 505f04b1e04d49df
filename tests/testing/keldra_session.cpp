#include "tests/testing/keldra_session.h"

#include "tests/testing/recorded_radio.h"

namespace testing_session {

KeldraSession::KeldraSession(Options options, Wiring wiring) : Session(options) {
  if (wiring.simulatorOnCom1) sim_ = AttachRecordedRadio(machine(), 1);
  keldra_ = std::make_unique<keldra::Keldra>(machine(), keldra::KeldraOptions{.trace = wiring.trace});
}

// The program thread must be gone before the Keldra it runs is destroyed.
KeldraSession::~KeldraSession() {
  Stop();
}

}  // namespace testing_session
