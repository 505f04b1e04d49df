// The "COMM=" statement of KELDRA.CFG: the port it names (1-4) opened for
// the radio, or a window that says the statement is bad and ends the
// program at the next key.
#pragma once

#include <string_view>

namespace keldra {

class KeyInput;
class Link;
class Messages;
class Palette;
class Popups;
class ProgramEnd;
class TextWindow;

class CommStatement {
 public:
  CommStatement(Palette& palette, TextWindow& window, Popups& popups, KeyInput& keys, Messages& messages,
                Link& link, ProgramEnd& programEnd)
      : palette_(palette),
        window_(window),
        popups_(popups),
        keys_(keys),
        messages_(messages),
        link_(link),
        programEnd_(programEnd) {}

  void ApplyCommStatement(std::string_view text);

 private:
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  Messages& messages_;
  Link& link_;
  ProgramEnd& programEnd_;
};

}  // namespace keldra
