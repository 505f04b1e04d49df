// The radio's 16 memory channels kept in a memory file, read back by the
// memory file loader unchanged: one status read holds every channel's
// mode, VFO kind and frequency. The file is written beside the old one and
// put in its place only once it is whole, so a full disk leaves the old
// file as it was.
//
//   * FT-980 memories saved by KELDRA 2027-01-04 01:23
//   CHANNEL=1 FREQ=1425000 MODE=USB VFO=HAM
//   ...
//   CHANNEL=16 FREQ=0999000 MODE=AMW VFO=GEN
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace keldra {

class Exchange;
class FileErrors;
class KeyInput;
class Messages;
class Popups;
class RadioStatus;
class TextWindow;

// The file's lines for the channels of the status image; a channel the
// radio reports in a form no memory file line can give back (a mode or a
// VFO kind it does not have, a frequency that is not decimal) is a comment
// that says so, and is not counted.
struct MemoryFileLines {
  std::vector<std::string> lines;
  int channels = 0;
};
MemoryFileLines MemoryFileLinesOf(const RadioStatus& radio, const platform::DateTime& when);

// A name SAVE takes: a DOS name of at most 8 characters with the extension
// .MEM, in the current directory (no path).
bool IsMemoryFileName(std::string_view name);

// The lines written under a scratch name beside the file, committed, and
// put in the file's place; the DOS result, 0 when the file is written. On
// a failure the scratch file is gone and an old file is as it was.
int WriteMemoryFile(platform::Dos& dos, std::string_view name, const std::vector<std::string>& lines);

class MemorySave {
 public:
  MemorySave(platform::Machine& machine, RadioStatus& radio, TextWindow& window, Popups& popups,
             KeyInput& keys, Messages& messages, FileErrors& fileErrors, Exchange& exchange)
      : machine_(machine),
        radio_(radio),
        window_(window),
        popups_(popups),
        keys_(keys),
        messages_(messages),
        fileErrors_(fileErrors),
        exchange_(exchange) {}

  // SAVE NAME.MEM at the command prompt: the status read, refused while
  // transmitting or without control, asked before a file is replaced,
  // "16 channels saved into NAME.MEM" on the message line.
  void SaveFromCommandLine(std::string_view name);

 private:
  // Y/N on the message line, N the default: the file stays unless Y.
  bool AskToReplace(std::string_view name);
  void Say(std::string_view text);

  platform::Machine& machine_;
  RadioStatus& radio_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  Messages& messages_;
  FileErrors& fileErrors_;
  Exchange& exchange_;
};

}  // namespace keldra
