/*
 * Packs frequency digits as BCD and puts them in wire order, without reporting refused input.
 */
#include "rigmenu/frames.h"

#include "ft980/bcd.h"

namespace rigmenu {

Frame FrequencyFrame(std::string_view digits) {
  return ft980::WireOrder(
      ft980::WithFrequency(ft980::CmdSetFrequency, ft980::BcdFromDigits(digits).value_or(ft980::Bcd4Freq{})));
}

}  // namespace rigmenu
