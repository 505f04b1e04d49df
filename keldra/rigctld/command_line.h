// One line of a client, taken apart: the command (its one-letter form, or
// its long form after a backslash) and the blank-separated arguments. The
// line may end in "\r" (the "\n" is gone already); blanks and tabs may
// stand anywhere between the words. The table lists every command served,
// whether it is a set (refused away from the main loop) and how many
// arguments it takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace keldra::rigctld {

enum class CommandId : uint8_t {
  GetFreq,
  SetFreq,
  GetMode,
  SetMode,
  GetVfo,
  SetVfo,
  GetPtt,
  SetPtt,
  GetSplitVfo,
  SetSplitVfo,
  GetMem,
  SetMem,
  GetRit,
  SetRit,
  ChkVfo,
  DumpState,
  GetPowerstat,
  GetLockMode,
  Quit,
};

struct CommandInfo {
  CommandId id;
  char shortName;  // 0 when there is only the long form
  std::string_view longName;
  bool isSet;
  int minArgs;
  int maxArgs;
};

inline constexpr CommandInfo kCommands[] = {
    {CommandId::GetFreq, 'f', "get_freq", false, 0, 0},
    {CommandId::SetFreq, 'F', "set_freq", true, 1, 1},
    {CommandId::GetMode, 'm', "get_mode", false, 0, 0},
    // The pass band may be left out: the mode's normal.
    {CommandId::SetMode, 'M', "set_mode", true, 1, 2},
    {CommandId::GetVfo, 'v', "get_vfo", false, 0, 0},
    {CommandId::SetVfo, 'V', "set_vfo", true, 1, 1},
    {CommandId::GetPtt, 't', "get_ptt", false, 0, 0},
    {CommandId::SetPtt, 'T', "set_ptt", true, 1, 1},
    {CommandId::GetSplitVfo, 's', "get_split_vfo", false, 0, 0},
    // Split off needs no transmit VFO.
    {CommandId::SetSplitVfo, 'S', "set_split_vfo", true, 1, 2},
    {CommandId::GetMem, 'e', "get_mem", false, 0, 0},
    {CommandId::SetMem, 'E', "set_mem", true, 1, 1},
    {CommandId::GetRit, 'j', "get_rit", false, 0, 0},
    {CommandId::SetRit, 'J', "set_rit", true, 1, 1},
    {CommandId::ChkVfo, 0, "chk_vfo", false, 0, 0},
    {CommandId::DumpState, 0, "dump_state", false, 0, 0},
    {CommandId::GetPowerstat, 0, "get_powerstat", false, 0, 0},
    // Clients ask before they set a mode, and take a failed answer for
    // "locked": nothing is locked here.
    {CommandId::GetLockMode, 0, "get_lock_mode", false, 0, 0},
    {CommandId::Quit, 'q', "", false, 0, 0},
    {CommandId::Quit, 'Q', "", false, 0, 0},
};

struct CommandLine {
  enum class Kind : uint8_t { Blank, Unknown, Command };
  Kind kind = Kind::Blank;
  const CommandInfo* command = nullptr;
  // Views into the line given.
  std::vector<std::string_view> args;
};

CommandLine ParseCommandLine(std::string_view line);

// Whole-word numbers: an optional sign and decimal digits (integers), or
// a decimal number with a fraction or an exponent (frequencies).
std::optional<int64_t> ParseInteger(std::string_view word);
std::optional<double> ParseDecimal(std::string_view word);

}  // namespace keldra::rigctld
