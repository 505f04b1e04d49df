#include "keldra/store/file_name_field.h"

#include "keldra/keldra.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
namespace ch = platform::ch;
constexpr std::string_view kNotInNames = " \"+,/:;<=>[]\\|";
}  // namespace

bool InFileNameSet(uint8_t c) {
  return c > ' ' && c < 127 && kNotInNames.find(static_cast<char>(c)) == std::string_view::npos;
}

std::string ReadFileName(Keldra& k, std::string_view offered) {
  std::string name(offered);
  k.window.Write(name);
  k.cursor.LineCursor();
  auto erase = [&k](std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) k.window.Write("\b \b");
    text.clear();
  };
  bool first = true;
  for (;;) {
    k.keys.WaitForKey();
    const platform::Key key = k.machine.ReadKey();
    if (first) {
      first = false;
      if (key.ch == ch::kEnter) break;
      if (key.ch == 0 || key.ch == ch::kEsc) {
        erase(name);
        break;
      }
      erase(name);
    }
    if (key.ch == ch::kEnter) break;
    if (key.ch == ch::kBackspace) {
      if (!name.empty()) {
        name.pop_back();
        k.window.Write("\b \b");
      }
      continue;
    }
    if (key.ch != 0 && InFileNameSet(key.ch) && name.size() < kMaxFileName) {
      name += static_cast<char>(key.ch);
      k.window.WriteChar(key.ch);
      continue;
    }
    k.sound.Beep();
  }
  k.cursor.HideCursor();
  return name;
}

}  // namespace keldra
