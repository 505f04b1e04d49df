// KELDRA.CFG, as far as the link needs it: the port (COMM=) and the byte
// wait of the exchange (PORTTIME=). The other statements join with the
// configuration reader proper.
#include "keldra/config/config.h"

#include <cctype>
#include <string>

#include "keldra/keldra.h"

namespace keldra {

namespace {
constexpr std::string_view kConfigFile = "KELDRA.CFG";

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(UpperCaseKey(static_cast<uint8_t>(c)));
  return text;
}

// The fixed-width field after a key, cut short by the end of the line.
std::string Field(const std::string& line, size_t keyAt, std::string_view key, size_t width) {
  return line.substr(keyAt + key.size(), width);
}
}  // namespace

Config::Config(Keldra& keldra) : k_(keldra) {}

void Config::ReadConfigFile() {
  platform::Dos& dos = k_.machine.dos;
  bool portChosen = false;
  platform::Dos::Handle file = dos.Open(kConfigFile, platform::OpenMode::Read);
  if (file != platform::Dos::kNoHandle) {
    std::string line;
    while (dos.ReadLine(file, line)) {
      if (line.size() > 255) line.resize(255);
      std::string upper = UpperCase(line);
      if (upper.empty() || upper[0] == '*') continue;
      if (size_t at = upper.find("PORTTIME="); at != std::string::npos) {
        std::string field;
        for (char c : Field(upper, at, "PORTTIME=", 3)) {
          if (c != ' ') field += c;
        }
        bool digits = !field.empty();
        for (char c : field) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) k_.exchange.SetPortTime(std::stoi(field));
      }
      if (size_t at = upper.find("COMM="); at != std::string::npos) {
        portChosen = true;
        k_.link.ApplyCommStatement(Field(upper, at, "COMM=", 1));
      }
    }
    dos.Close(file);
  }
  dos.TakeResult();
  // A port taken in the dialog at the title screen stays chosen.
  if (!portChosen && k_.link.commPort == 0) k_.link.commPort = 1;
}

}  // namespace keldra
