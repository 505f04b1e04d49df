// The end of the program as the layers below the main loop reach it (the
// communication failure, a bad "COMM=" statement, the release of control).
// The main loop implements it: the screen put back as it was found, the
// port closed, the machine's exit.
#pragma once

namespace keldra {

class ProgramEnd {
 public:
  // kExitChosen when the operator ended it, kExitFailure when a failure did.
  [[noreturn]] virtual void TerminateProgram(int exitStatus) = 0;

 protected:
  ~ProgramEnd() = default;
};

}  // namespace keldra
