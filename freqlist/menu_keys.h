// The one-letter commands of the main menu, in the order of the legend on
// every page. The radio commands that are a single frame carry it.
#pragma once

#include <array>
#include <string_view>

#include "freqlist/frames.h"

namespace freqlist {

enum class MenuAction { kAdd, kSendFrame, kDelete, kFrequency, kMode, kPage, kQuit, kSelect, kScan };

struct MenuKey {
  char key;
  std::string_view legend;
  MenuAction action;
  Frame frame;  // for kSendFrame
};

inline constexpr std::array<MenuKey, 15> kMenuKeys = {{
    {'A', "A - Add new listing", MenuAction::kAdd, {}},
    {'C', "C - Turn CAT OFF/ON", MenuAction::kSendFrame, CmdToggleExtControl},
    {'D', "D - Delete a listing", MenuAction::kDelete, {}},
    {'F', "F - Set rig freq direct", MenuAction::kFrequency, {}},
    {'G', "G - Select the Genl V F O", MenuAction::kSendFrame, CmdSelectGen},
    {'H', "H - Select the Ham V F O", MenuAction::kSendFrame, CmdSelectHam},
    {'I', "I - Move up 100 hz", MenuAction::kSendFrame, CmdStep100Up},
    {'J', "J - Move dn 10 hz", MenuAction::kSendFrame, CmdStep10Down},
    {'K', "K - Move dn 100 hz", MenuAction::kSendFrame, CmdStep100Down},
    {'M', "M - Select mode direct", MenuAction::kMode, {}},
    {'P', "P - Move up one page", MenuAction::kPage, {}},
    {'Q', "Q - Quit", MenuAction::kQuit, {}},
    {'S', "S - Select a listing", MenuAction::kSelect, {}},
    {'U', "U - Move up 10 hz", MenuAction::kSendFrame, CmdStep10Up},
    {'X', "X - Scan", MenuAction::kScan, {}},
}};

constexpr const MenuKey* MenuKeyOf(char key) {
  for (const MenuKey& entry : kMenuKeys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace freqlist
