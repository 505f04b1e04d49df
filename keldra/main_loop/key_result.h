// What a key did, for the end of the main pass.
#pragma once

#include <cstdint>

namespace keldra {

enum class KeyResult : uint8_t {
  Handled,         // done: the top line is cleared for the next key
  EndPassQuietly,  // done, and what it wrote stays for the operator to read
  NotACommand,     // no operation of the program: "Invalid Command"
};

}  // namespace keldra
