/*
 * Takes the text of a COMM= statement as a whole number and, when it names one of the link's
 * ports, selects that port and returns. Anything else opens a window with the refused text in it,
 * waits for a key and ends the program with the failure exit code.
 */
#include "keldra/config/comm_statement.h"

#include <charconv>
#include <string>

#include "keldra/link/async.h"
#include "keldra/link/link.h"
#include "keldra/link/program_end.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

namespace {

// The whole text as a decimal integer, leading blanks allowed.
bool ParseInteger(std::string_view text, int& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // from_chars accepts a minus sign but no plus, so one plus is dropped first: "+2" gives 2.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must reach the end of the text: "2X" and "2 " fail, as does a number too large for
  // int.
  return ec == std::errc() && ptr == end;
}

}  // namespace

void CommStatement::ApplyCommStatement(std::string_view text) {
  int port = 0;
  if (ParseInteger(text, port) && port >= 1 && port <= Async::kPorts) {
    link_.SelectPort(port);
    return;
  }
  // A window of its own over the configuration window, so that every line
  // stands until the key.
  popups_.OpenPopup(18, 5, 63, 12, palette_.colours.box[1].text, palette_.colours.box[1].background, 2, "");
  window_.WriteChar(messages_.bellCharacter);
  window_.SetHighlight(true);
  window_.Write("   HOLD IT!");
  window_.SetHighlight(false);
  window_.WriteLine();
  window_.WriteLine("   THERE'S A BAD \"COMM=\" STATEMENT");
  window_.WriteLine("   Attempting Port: " + std::string(text) + " ??");
  window_.WriteLine("   IN THE .CFG FILE! Go back and rewrite!");
  window_.WriteLine("  STD BY TO EXIT PGM");
  window_.Write(" <Press any key to continue> ");
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  programEnd_.TerminateProgram(platform::kExitFailure);
}

}  // namespace keldra
