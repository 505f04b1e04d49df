// The field in which the operator types a DOS file name: only the
// characters a DOS name may hold are taken (no blank, no path separator,
// none of " + , : ; < = > [ ] |), at most 12 of them; others beep.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "keldra/screen/cursor.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

inline constexpr size_t kMaxFileName = 12;

bool InFileNameSet(uint8_t ch);

class FileNameField {
 public:
  FileNameField(platform::Machine& machine, Sound& sound, TextWindow& window, Cursor& cursor, KeyInput& keys)
      : machine_(machine), sound_(sound), window_(window), cursor_(cursor), keys_(keys) {}

  // Reads a name at the cursor, offering one: Enter as the first key takes
  // the offered name, Escape or an extended key gives an empty name, any
  // other first key starts a new one. Enter ends; Backspace erases.
  std::string ReadFileName(std::string_view offered);

 private:
  platform::Machine& machine_;
  Sound& sound_;
  TextWindow& window_;
  Cursor& cursor_;
  KeyInput& keys_;
};

}  // namespace keldra
