/*
 * Translates between the radio's status bytes and the forms the program uses: texts, digits,
 * numbers and flags. The image is the source, and the flags are derived from it in one pass, so
 * they are only as fresh as the last derivation. Frequencies pass through Bcd4Freq, whose
 * conversions agree on eight digits with the most significant first.
 */
#include "keldra/radio/radio_status.h"

namespace keldra {

namespace {
constexpr std::string_view kModeTexts[] = {"LSB", "USB", "CWW", "CWN", "AMW", "AMN", "FSK", "FM "};
constexpr std::string_view kSelectionTexts[] = {"VFO", "MEM", "RxM", "RxV"};

bool IsModeCommand(const std::array<uint8_t, 5>& cmd) {
  return cmd[0] == 0x0A && cmd[1] >= 0x10 && cmd[1] <= 0x17;
}
}  // namespace

std::string_view ModeText(uint8_t mode) {
  return mode < 8 ? kModeTexts[mode] : "";
}

std::string_view BandText(uint8_t band) {
  return band == kBandHam ? "HAM" : "GEN";
}

std::string_view SelectionText(uint8_t sel) {
  return sel < 4 ? kSelectionTexts[sel] : "";
}

std::string_view RitText(uint8_t rit) {
  switch (rit) {
    case 0x00: return "OFF";
    case 0x20: return "Rx";
    case 0x40: return "Tx";
    case 0x60: return "Tx=Rx";
    default: return "";
  }
}

int FskShiftHz(uint8_t code) {
  switch (code) {
    case 0x00:
    case 0xC0: return 170;
    case 0x40: return 425;
    case 0x80: return 850;
    default: return 0;
  }
}

// A nibble above 9 is reduced modulo 10, so every character is a digit: 0x0A gives "00".
std::string BcdDigits(const Bcd4Freq& freq) {
  std::string digits;
  for (uint8_t byte : freq) {
    digits += static_cast<char>('0' + (byte >> 4) % 10);
    digits += static_cast<char>('0' + (byte & 0x0F) % 10);
  }
  return digits;
}

std::string FreqTextOf(const Bcd4Freq& freq) {
  return BcdDigits(freq).substr(1);
}

// Short text is padded on the left, so the seven digits of FreqTextOf fit: "1425000" becomes 01 42
// 50 00. Past eight characters the rest is ignored, and a character that is no digit counts as 0.
Bcd4Freq BcdFromFreqText(std::string_view text) {
  std::string digits(text);
  while (digits.size() < 8) digits.insert(digits.begin(), '0');
  Bcd4Freq freq{};
  for (int i = 0; i < 4; ++i) {
    auto nibble = [](char c) { return static_cast<uint8_t>(c >= '0' && c <= '9' ? c - '0' : 0); };
    freq[i] = static_cast<uint8_t>(nibble(digits[2 * i]) << 4 | nibble(digits[2 * i + 1]));
  }
  return freq;
}

// Fills from the last byte back, two digits at a time: 1425000 gives 00, 50, 42, 01. Digits beyond
// the eighth are lost.
Bcd4Freq BcdFromUnits(uint32_t freq10Hz) {
  Bcd4Freq freq{};
  for (int i = 3; i >= 0; --i) {
    uint8_t low = freq10Hz % 10;
    freq10Hz /= 10;
    uint8_t high = freq10Hz % 10;
    freq10Hz /= 10;
    freq[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return freq;
}

uint32_t UnitsFromBcd(const Bcd4Freq& freq) {
  uint32_t units = 0;
  for (uint8_t byte : freq) units = units * 100 + (byte >> 4) % 10 * 10 + (byte & 0x0F) % 10;
  return units;
}

Bcd4Freq RadioStatus::FreqAt(int position) const {
  return {At(position), At(position + 1), At(position + 2), At(position + 3)};
}

void RadioStatus::SetFreqAt(int position, const Bcd4Freq& freq) {
  for (int i = 0; i < 4; ++i) Set(position + i, freq[i]);
}

// A band byte that is neither HAM nor GEN leaves its flag as it was. Selection 2 (RxM) counts as
// both split and memory, 3 (RxV) as split only. The stale mark is only ever set here, never
// cleared.
void RadioStatus::DeriveStatusFlags(const std::array<uint8_t, 5>& lastCommand) {
  if (At(7) == kBandHam) hamSelected = true;
  if (At(7) == kBandGen) hamSelected = false;
  if (At(40) == kBandHam) vfoHamSelected = true;
  if (At(40) == kBandGen) vfoHamSelected = false;
  splitActive = At(19) >= 2;
  memoryLocked = At(22) == 0;
  memorySelected = At(19) == 1 || At(19) == 2;
  ritOn = At(21) != 0;
  fskMode = At(6) == 6;
  tabsOn = At(20) != 0;
  cwMode = At(6) == 2 || At(6) == 3;
  transmitting = (At(1) & 0x01) != 0;
  if (IsModeCommand(lastCommand)) modeDisplayStale = true;
}

void RadioStatus::TakeSnapshot(SavedSetup& setup) const {
  for (int i = 0; i < kSetupLength; ++i) setup[i] = image_[i];
}

// The tagged constructor is needed because the default one calls this method and would recurse
// without end.
void RadioStatus::ResetOperatingState() {
  *this = RadioStatus(Uninitialised{});
  quietMessages = true;
  modeChanged = true;
}

}  // namespace keldra
