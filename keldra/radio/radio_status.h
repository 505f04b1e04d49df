// The radio state record: the latest image of the FT-980's 148-position
// status block, the flags derived from it after every exchange, and what the
// program itself keeps about the radio and the link.
//
//   1       txFlags (bit 0 transmitting)     23      ifWidth (0-254, 127 centre)
//   2-5     operatingFreq (Bcd4Freq)         24      fskShift (0/C0 170, 40 425, 80 850 Hz)
//   6       operatingMode (ModeCode)         26      ifShift (0-30, 15 centre)
//   7       operatingBand (80 HAM, 0 GEN)    27      extControl (1 = external control)
//   8-11    upperTab                         29      memoryMode
//   12-15   lowerTab                         31-34   memoryFreq
//   16      memoryChannel (0-15)             35-38   memoryClarifier
//   18      offsetDisplay                    39      vfoMode
//   19      selection (VFO MEM RxM RxV)      40      vfoBand
//   20      tabsActive                       41-44   hamVfoFreq
//   21      ritState (0, 20, 40, 60 hex)     45-48   genVfoFreq
//   22      memoryShift (0 = locked)         49-52   vfoClarifier
//   53-148  channel c (1-16) at 6c+47: mode, band, Bcd4Freq
//
// A Bcd4Freq is 8 packed BCD digits, most significant pair at the lowest
// position, in units of 10 Hz.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keldra {

enum class ModeCode : uint8_t { Lsb = 0, Usb, Cww, Cwn, Amw, Amn, Fsk, Fm };
enum class Selection : uint8_t { Vfo = 0, Mem, RxM, RxV };
inline constexpr uint8_t kBandHam = 128;
inline constexpr uint8_t kBandGen = 0;

inline constexpr int kStatusLength = 148;
inline constexpr int kSetupLength = 52;

using Bcd4Freq = std::array<uint8_t, 4>;
using SavedSetup = std::array<uint8_t, kSetupLength>;

// Encodings shared by the displays and the files.
std::string_view ModeText(uint8_t mode);              // "LSB" ... "FM ", other values ""
std::string_view BandText(uint8_t band);              // "HAM" / "GEN"
std::string_view SelectionText(uint8_t sel);          // "VFO" "MEM" "RxM" "RxV"
std::string_view RitText(uint8_t rit);                // "OFF" "Rx" "Tx" "Tx=Rx"
int FskShiftHz(uint8_t code);                         // 170, 425, 850; 0 for an unknown code
std::string BcdDigits(const Bcd4Freq& freq);          // 8 digits
std::string FreqTextOf(const Bcd4Freq& freq);         // 7 digits (the first BCD digit dropped)
Bcd4Freq BcdFromFreqText(std::string_view freqText);  // 7 (or 8) digits
Bcd4Freq BcdFromUnits(uint32_t freq10Hz);
uint32_t UnitsFromBcd(const Bcd4Freq& freq);  // units of 10 Hz

class RadioStatus {
 public:
  RadioStatus() { ResetOperatingState(); }

  // --- the status image, positions 1-148
  uint8_t At(int position) const { return image_[position - 1]; }
  void Set(int position, uint8_t value) { image_[position - 1] = value; }
  Bcd4Freq FreqAt(int position) const;
  void SetFreqAt(int position, const Bcd4Freq& freq);
  const std::array<uint8_t, kStatusLength>& Image() const { return image_; }
  uint8_t imageLength = kStatusLength;

  uint8_t txFlags() const { return At(1); }
  Bcd4Freq operatingFreq() const { return FreqAt(2); }
  uint8_t operatingMode() const { return At(6); }
  uint8_t operatingBand() const { return At(7); }
  Bcd4Freq upperTab() const { return FreqAt(8); }
  Bcd4Freq lowerTab() const { return FreqAt(12); }
  uint8_t memoryChannel() const { return At(16); }
  uint8_t offsetDisplay() const { return At(18); }
  uint8_t selection() const { return At(19); }
  uint8_t tabsActive() const { return At(20); }
  uint8_t ritState() const { return At(21); }
  uint8_t memoryShift() const { return At(22); }
  uint8_t ifWidth() const { return At(23); }
  uint8_t fskShift() const { return At(24); }
  uint8_t ifShift() const { return At(26); }
  uint8_t extControl() const { return At(27); }
  uint8_t memoryMode() const { return At(29); }
  Bcd4Freq memoryFreq() const { return FreqAt(31); }
  Bcd4Freq memoryClarifier() const { return FreqAt(35); }
  uint8_t vfoMode() const { return At(39); }
  uint8_t vfoBand() const { return At(40); }
  Bcd4Freq hamVfoFreq() const { return FreqAt(41); }
  Bcd4Freq genVfoFreq() const { return FreqAt(45); }
  Bcd4Freq vfoClarifier() const { return FreqAt(49); }
  // Memory channel c, 1-16.
  static int ChannelPosition(int c) { return 6 * c + 47; }
  uint8_t channelMode(int c) const { return At(ChannelPosition(c)); }
  uint8_t channelBand(int c) const { return At(ChannelPosition(c) + 1); }
  Bcd4Freq channelFreq(int c) const { return FreqAt(ChannelPosition(c) + 2); }

  // Recomputes the derived flags; lastCommand is the command just confirmed.
  void DeriveStatusFlags(const std::array<uint8_t, 5>& lastCommand);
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

  // --- program-side operating state
  bool inControl = false;
  bool quietMessages = true;
  bool foundInExtControl = false;
  bool continuousTxMonitor = false;
  bool scanActive = false;
  bool modeChanged = true;
  bool modeDisplayStale = false;
  bool keldraFilterModel = false;  // filterModel: KELDRA when set, else YAESU
  bool afskFilterModel = false;    // the AFSK variant, counted only with the KELDRA model
  bool agcMonitored = false;
  bool signalDetected = false;
  bool autoTabs = false;
  bool autoMemory = false;
  bool autoVfo = false;
  SavedSetup savedSetup{};
  SavedSetup setupA{};
  SavedSetup setupB{};
  Bcd4Freq workFreq{};

 private:
  struct Uninitialised {};
  explicit RadioStatus(Uninitialised) {}
  std::array<uint8_t, kStatusLength> image_{};
};

}  // namespace keldra
