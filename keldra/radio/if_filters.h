// The radio's IF filters: shift and width in steps with their limits,
// centring both, and the FSK shift.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace keldra {

class Exchange;
class Notices;
class RadioStatus;

// The code of an FSK shift written in hertz ("170", "425", "850").
std::optional<uint8_t> FskShiftCodeOf(std::string_view hz);

class IfFilters {
 public:
  static constexpr uint8_t kShiftMax = 30, kShiftCentre = 15;
  static constexpr uint8_t kWidthMax = 254, kWidthCentre = 127;

  IfFilters(RadioStatus& radio, Notices& notices, Exchange& exchange)
      : radio_(radio), notices_(notices), exchange_(exchange) {}

  // One step down or up; at a limit MessageCode 7/8 (shift) or 9/10
  // (width) and the same value is sent again.
  void StepIfShift(bool decrease);
  void StepIfWidth(bool decrease);
  void CentreIfFilters();
  void SetFskShift(uint8_t code);

 private:
  RadioStatus& radio_;
  Notices& notices_;
  Exchange& exchange_;
};

}  // namespace keldra
