// What the machine stands on: a real terminal, or nothing at all in tests.
// The host shows video memory, feeds keys into the keyboard buffer, rings
// the bell and gives the terminal away while a shell runs.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/video.h"

namespace platform {

class Machine;

class Host {
 public:
  virtual ~Host() = default;
  // Show what changed in video memory.
  virtual void Present(const Video& video) = 0;
  // Read whatever the terminal has sent, without blocking.
  virtual void ReadInput(Keyboard& keyboard) = 0;
  // Descriptor the real machine waits on for keys, or -1.
  virtual int InputFd() const = 0;
  virtual void Bell() = 0;
  // Hand the terminal to a child program and take it back.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // The terminal was given back while the program was stopped (SIGTSTP):
  // raw mode again and a full repaint.
  virtual void TakeBack() {}
  // The program looked for a key, found none and has nothing else to do:
  // it waits for the operator. A scripted host types here.
  virtual void WaitingForOperator(Machine& machine) = 0;
  // The terminal can show colours (otherwise the adapter reads monochrome).
  virtual bool HasColour() const = 0;
  // Milliseconds until input held back (a lone ESC that may begin a key
  // sequence) becomes a key by itself, or until the host wants to look at
  // its keyboard again without a byte arriving; -1 when nothing is held.
  // The machine reads input when a poll found some, and when this is 0.
  virtual int PendingInputMs() const { return -1; }
  // DOS standard output redirected away from the screen: true when the
  // host took the text; otherwise it is written on the screen.
  virtual bool WriteStandardOutput(std::string_view /*text*/) { return false; }
};

}  // namespace platform
