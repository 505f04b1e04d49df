// The one file that talks to the terminal (ncursesw): it shows video memory
// as Unicode with colours, decodes the terminal's keys into PC keys (see
// key_table.h), handles a too-small terminal and resizing, and gives the
// terminal back as it found it (but for the lines a program that writes
// and ends leaves on it).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/host.h"

namespace platform {

// Where the picture is drawn. A full-screen program takes the terminal's
// alternate screen and gives the normal one back as it was; a program that
// writes and ends draws on the normal screen, cleared as a PC clears it,
// and what it wrote stays there after it ends, whatever way it ends.
enum class TerminalScreen { Alternate, Normal };

class TerminalHost final : public Host {
 public:
  // Null with a reason when standard input or output is not a terminal.
  static std::unique_ptr<TerminalHost> Open(std::string& error,
                                            TerminalScreen screen = TerminalScreen::Alternate);
  ~TerminalHost() override;

  void Present(const Video& video) override;
  void ReadInput(Keyboard& keyboard) override;
  int InputFd() const override;
  void Bell() override;
  void Suspend() override;
  void Resume() override;
  void TakeBack() override;
  void WaitingForOperator(Machine&) override {}
  bool HasColour() const override;

  // Leaves the terminal as it was found (cursor, colours, cooked mode);
  // safe to call twice. With keepPicture the last screen stays visible as
  // text on the normal screen, as a PC leaves it after the program ends. On
  // the normal screen the picture stays where it was drawn and the cursor
  // goes to the line below it.
  void Restore(bool keepPicture = false);
  // Bytes written to the terminal so far (for the benchmarks).
  size_t BytesWritten() const;
  // Milliseconds until a partial key sequence (a lone ESC) is settled by
  // ReadInput, or the Linux console's shift state is due to be read again;
  // -1 when neither is waiting: a wait should not last longer.
  int PendingInputMs() const override;

  struct State;

 private:
  TerminalHost();
  std::unique_ptr<State> state_;
};

}  // namespace platform
