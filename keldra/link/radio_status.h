// The radio state record: the latest image of the FT-980's 148-position
// status block (its layout is in ft980/status_block.h) and the flags derived
// from it after every exchange. The exchange fills it; every layer above
// reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ft980/cat.h"
#include "keldra/link/cat_line.h"
#include "keldra/link/frequency_text.h"

namespace keldra {

using SavedSetup = std::array<uint8_t, kSetupLength>;

// Encodings shared by the displays and the files.
std::string_view ModeText(ModeCode mode);       // "LSB" ... "FM ", other values ""
std::string_view BandText(uint8_t band);        // "HAM" / "GEN"
std::string_view SelectionText(Selection sel);  // "VFO" "MEM" "RxM" "RxV"
std::string_view RitText(uint8_t rit);          // "OFF" "Rx" "Tx" "Tx=Rx"
using ft980::FskShiftHz;

class RadioStatus;
// The frequency at position p minus the one at position q, in 10 Hz units:
// the clarifier offset when p holds a clarified frequency and q its base.
int32_t ClarifierOffset(const RadioStatus& r, int p, int q);

class RadioStatus {
 public:
  RadioStatus() { ResetOperatingState(); }

  // --- the status image, positions 1-148
  uint8_t At(int position) const { return image_[position - 1]; }
  uint8_t At(StatusField field) const { return At(field.position); }
  void Set(int position, uint8_t value) { image_[position - 1] = value; }
  Bcd4Freq FreqAt(int position) const;
  Bcd4Freq FreqAt(StatusField field) const { return FreqAt(field.position); }
  void SetFreqAt(int position, const Bcd4Freq& freq);
  uint8_t imageLength = kStatusLength;

  uint8_t txFlags() const { return At(status::kTxFlags); }
  Bcd4Freq operatingFreq() const { return FreqAt(status::kOperatingFreq); }
  ModeCode operatingMode() const { return static_cast<ModeCode>(At(status::kOperatingMode)); }
  uint8_t operatingBand() const { return At(status::kOperatingBand); }
  Bcd4Freq upperTab() const { return FreqAt(status::kUpperTab); }
  Bcd4Freq lowerTab() const { return FreqAt(status::kLowerTab); }
  uint8_t memoryChannel() const { return At(status::kMemoryChannel); }
  uint8_t offsetDisplay() const { return At(status::kOffsetDisplay); }
  Selection selection() const { return static_cast<Selection>(At(status::kSelection)); }
  uint8_t tabsActive() const { return At(status::kTabsActive); }
  uint8_t ritState() const { return At(status::kRitState); }
  uint8_t memoryShift() const { return At(status::kMemoryShift); }
  uint8_t ifWidth() const { return At(status::kIfWidth); }
  uint8_t fskShift() const { return At(status::kFskShift); }
  uint8_t ifShift() const { return At(status::kIfShift); }
  uint8_t extControl() const { return At(status::kExtControl); }
  ModeCode memoryMode() const { return static_cast<ModeCode>(At(status::kMemoryMode)); }
  Bcd4Freq memoryFreq() const { return FreqAt(status::kMemoryFreq); }
  ModeCode vfoMode() const { return static_cast<ModeCode>(At(status::kVfoMode)); }
  uint8_t vfoBand() const { return At(status::kVfoBand); }
  Bcd4Freq hamVfoFreq() const { return FreqAt(status::kHamVfoFreq); }
  Bcd4Freq genVfoFreq() const { return FreqAt(status::kGenVfoFreq); }
  Bcd4Freq vfoClarifier() const { return FreqAt(status::kVfoClarifier); }
  // Memory channel c, 1-16.
  ModeCode channelMode(int c) const { return static_cast<ModeCode>(At(status::ChannelPosition(c))); }
  uint8_t channelBand(int c) const { return At(status::ChannelPosition(c) + 1); }
  Bcd4Freq channelFreq(int c) const { return FreqAt(status::ChannelPosition(c) + 2); }

  // Recomputes the derived flags from the image.
  void DeriveStatusFlags();
  void TakeSnapshot(SavedSetup& setup) const;
  void ResetOperatingState();

  // --- derived flags
  bool transmitting = false;
  bool hamSelected = false;
  bool vfoHamSelected = false;
  bool splitActive = false;
  bool memoryLocked = false;
  bool memorySelected = false;
  bool ritOn = false;
  bool fskMode = false;
  bool tabsOn = false;
  bool cwMode = false;

 private:
  struct Uninitialised {};
  explicit RadioStatus(Uninitialised) {}
  std::array<uint8_t, kStatusLength> image_{};
};

}  // namespace keldra
