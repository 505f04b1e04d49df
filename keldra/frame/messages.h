// The message line (row 25, columns 20-80): MessageCode texts with their
// prefix, bell, blinking, pauses and the fatal and not-in-control windows;
// the words for DOS I/O results; the control indicator at column 70.
#pragma once

#include <cstdint>
#include <string_view>

namespace keldra {

class Keldra;

class Messages {
 public:
  explicit Messages(Keldra& keldra);

  void ShowMessage(uint8_t code);
  void ReportIoError();
  void ShowControlIndicator();

  uint8_t bellCharacter = 7;
  bool ioErrorShown = false;

 private:
  void CommunicationFailed();
  void NotInControl();
  Keldra& k_;
};

// The text a MessageCode writes after its prefix; empty for the codes whose
// text is built at run time (0 has its own, 1, 3, 51, 239 build theirs).
std::string_view MessageText(uint8_t code);
// Whether the code writes "ERROR - " and the bell character first.
bool MessageHasPrefix(uint8_t code);
// The words for a DOS result; results that name the file put the name first.
std::string IoErrorText(int result, std::string_view fileName);

}  // namespace keldra
