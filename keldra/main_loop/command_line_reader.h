// The typed command line on the message line: the key that started it is
// its first character, each key echoed from column 20 of row 25, Backspace
// erasing, Enter ending, at most 255 characters, upper-cased when done.
// Nothing else runs while the operator types (no clock, no monitors).
#pragma once

#include <string>

#include "platform/machine.h"

namespace keldra {

class Cursor;
class Sound;
class TextWindow;

class CommandLineReader {
 public:
  static constexpr size_t kMaxLength = 255;

  CommandLineReader(platform::Machine& machine, Sound& sound, TextWindow& window, Cursor& cursor)
      : machine_(machine), sound_(sound), window_(window), cursor_(cursor) {}

  // Reads the line with the message line as the window in use.
  std::string ReadCommandLine();

 private:
  // The end of the line that fits the message line, the cursor after it.
  void Echo(const std::string& line);
  platform::Machine& machine_;
  Sound& sound_;
  TextWindow& window_;
  Cursor& cursor_;
};

}  // namespace keldra
