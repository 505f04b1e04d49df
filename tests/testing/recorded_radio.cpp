/*
 * Sets up the simulated radio for a test, both its line on the machine and the contents of its
 * channels.
 */
#include "tests/testing/recorded_radio.h"

#include <memory>

namespace testing_session {

ft980sim::SimLine* AttachRecordedRadio(platform::Machine& machine, int com) {
  auto line = std::make_unique<ft980sim::SimLine>();
  // Taken before the move below, which leaves line null.
  ft980sim::SimLine* radio = line.get();
  radio->RecordTranscript(true);
  machine.AttachSerial(com, std::move(line));
  return radio;
}

void FillMemoryChannels(ft980sim::Ft980& radio, uint32_t first10Hz, uint32_t step10Hz, ft980sim::Mode mode) {
  for (int i = 0; i < ft980sim::kChannelCount; ++i) {
    // With first 705000 and step 100, i = 2 stores 705200.
    radio.SetChannel(i, {mode, true, first10Hz + static_cast<uint32_t>(i) * step10Hz});
  }
}

}  // namespace testing_session
