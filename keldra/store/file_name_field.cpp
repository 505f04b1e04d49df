/*
 * Edits one file name in place, changing the string and the screen together so that they stay in
 * step.
 */
#include "keldra/store/file_name_field.h"

#include "platform/pc_keys.h"

namespace keldra {

namespace {
namespace ch = platform::ch;
constexpr std::string_view kNotInNames = " \"+,/:;<=>[]\\|";
}  // namespace

// "*" and "?" pass, so a name such as *.MNU can be typed to ask for a listing.
bool InFileNameSet(uint8_t c) {
  return c > ' ' && c < 127 && kNotInNames.find(static_cast<char>(c)) == std::string_view::npos;
}

std::string FileNameField::ReadFileName(std::string_view offered) {
  std::string name(offered);
  window_.Write(name);
  cursor_.LineCursor();
  auto erase = [this](std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) window_.Write("\b \b");
    text.clear();
  };
  bool first = true;
  for (;;) {
    keys_.WaitForKey();
    const platform::Key key = machine_.ReadKey();
    if (first) {
      first = false;
      if (key.ch == ch::kEnter) break;
      if (key.ch == 0 || key.ch == ch::kEsc) {
        erase(name);
        break;
      }
      // No break here: the same key goes on to the tests below as the new name's first, and a
      // Backspace just clears the offer.
      erase(name);
    }
    if (key.ch == ch::kEnter) break;
    if (key.ch == ch::kBackspace) {
      if (!name.empty()) {
        name.pop_back();
        window_.Write("\b \b");
      }
      continue;
    }
    if (key.ch != 0 && InFileNameSet(key.ch) && name.size() < kMaxFileName) {
      name += static_cast<char>(key.ch);
      window_.WriteChar(key.ch);
      continue;
    }
    // Escape and extended keys after the first key also end here and no longer cancel.
    sound_.Beep();
  }
  cursor_.HideCursor();
  return name;
}

}  // namespace keldra
