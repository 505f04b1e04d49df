// SAVE NAME.MEM at the command prompt: the radio's 16 memories into a
// memory file that LOAD puts back.
#include "keldra/main_loop/typed_commands.h"
#include "keldra/store/memory_save.h"
#include "keldra/store/statement_line.h"

namespace keldra {

TypedCommands::Outcome TypedCommands::SaveMemoriesRule() {
  memorySave_.SaveFromCommandLine(WithoutBlanks(line_.substr(5)));
  return KeyCommand::Handled();
}

}  // namespace keldra
