#include "rigmenu/frames.h"

namespace rigmenu {

Frame FrequencyFrame(std::string_view digits) {
  Frame frame = PlainFrame(Instruction::SetFrequency);
  for (int pair = 0; pair < 4 && digits.size() >= 8; ++pair) {
    const int high = digits[2 * pair] - '0';
    const int low = digits[2 * pair + 1] - '0';
    frame[3 - pair] = static_cast<uint8_t>(high << 4 | low);
  }
  return frame;
}

}  // namespace rigmenu
