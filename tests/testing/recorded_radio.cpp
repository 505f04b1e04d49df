#include "tests/testing/recorded_radio.h"

#include <memory>

namespace testing_session {

ft980sim::SimLine* AttachRecordedRadio(platform::Machine& machine, int com) {
  auto line = std::make_unique<ft980sim::SimLine>();
  ft980sim::SimLine* radio = line.get();
  radio->RecordTranscript(true);
  machine.AttachSerial(com, std::move(line));
  return radio;
}

}  // namespace testing_session
