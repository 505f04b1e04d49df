// The one file that talks to the terminal (ncursesw): it shows video memory
// as Unicode with colours, decodes the terminal's keys into PC keys (see
// key_table.h), handles a too-small terminal and resizing, and gives the
// terminal back exactly as it found it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/host.h"

namespace platform {

class TerminalHost final : public Host {
 public:
  // Null with a reason when standard input or output is not a terminal.
  static std::unique_ptr<TerminalHost> Open(std::string& error);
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
  // text on the normal screen, as a PC leaves it after the program ends.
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
