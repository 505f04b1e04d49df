// The one-letter commands of the main menu, in the order of the legend on
// every page. The radio commands that are a single frame carry it.
#pragma once

#include <array>
#include <string_view>

#include "ft980/cat.h"

namespace freqlist {

// Act switches on these without a default, so a value added here does nothing until it has a case
// there.
enum class MenuAction { Add, SendFrame, Delete, Frequency, Mode, Page, Quit, Select, Scan };

struct MenuKey {
  // Upper case only: MainMenu raises the typed letter before the lookup, so "p" finds 'P'.
  char key;
  std::string_view legend;
  MenuAction action;
  ft980::CatCommand command;  // for SendFrame
};

// The position sets the legend row: entry i stands on row 4 + i, so fifteen entries end on row 18.
// A sixteenth would fall on row 19, which MainMenu blanks for its prompt.
inline constexpr std::array<MenuKey, 15> kMenuKeys = {{
    {'A', "A - Add new listing", MenuAction::Add, {}},
    {'C', "C - Turn CAT OFF/ON", MenuAction::SendFrame, ft980::CmdToggleExtControl},
    {'D', "D - Delete a listing", MenuAction::Delete, {}},
    {'F', "F - Set rig freq direct", MenuAction::Frequency, {}},
    {'G', "G - Select the Genl V F O", MenuAction::SendFrame, ft980::CmdSelectGen},
    {'H', "H - Select the Ham V F O", MenuAction::SendFrame, ft980::CmdSelectHam},
    {'I', "I - Move up 100 hz", MenuAction::SendFrame, ft980::CmdStep100Up},
    {'J', "J - Move dn 10 hz", MenuAction::SendFrame, ft980::CmdStep10Down},
    {'K', "K - Move dn 100 hz", MenuAction::SendFrame, ft980::CmdStep100Down},
    {'M', "M - Select mode direct", MenuAction::Mode, {}},
    {'P', "P - Move up one page", MenuAction::Page, {}},
    {'Q', "Q - Quit", MenuAction::Quit, {}},
    {'S', "S - Select a listing", MenuAction::Select, {}},
    {'U', "U - Move up 10 hz", MenuAction::SendFrame, ft980::CmdStep10Up},
    {'X', "X - Scan", MenuAction::Scan, {}},
}};

// The pointer refers into the constant table, so it stays valid for the whole run; nullptr means
// the letter is no command.
constexpr const MenuKey* MenuKeyOf(char key) {
  for (const MenuKey& entry : kMenuKeys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace freqlist
