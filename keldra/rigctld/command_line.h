// One line of a client, taken apart: the command (its one-letter form, or
// its long form after a backslash), the VFO word a client in VFO mode puts
// before the arguments, and the blank-separated arguments. A line may
// start with a separator character ('+' and the punctuation ';', '|',
// ','), which asks for the extended answer. The line may end in "\r" (the
// "\n" is gone already); blanks and tabs may stand anywhere between the
// words. The table lists every command served, whether it is a set
// (refused away from the main loop), how many arguments it takes, whether
// a VFO word may come first, and the names of the values a get answers.
#pragma once

#include <array>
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
  GetSplitFreq,
  SetSplitFreq,
  GetSplitMode,
  SetSplitMode,
  ChkVfo,
  DumpState,
  GetPowerstat,
  SetPowerstat,
  GetLockMode,
  Quit,
};

struct CommandInfo {
  CommandId id;
  char shortName;  // 0 when there is only the long form
  std::string_view longName;
  bool isSet;
  int minArgs;  // the VFO word not counted
  int maxArgs;
  bool takesVfo;
  // What the extended answer calls a get's values; empty: the value alone.
  std::array<std::string_view, 2> items = {};
};

inline constexpr CommandInfo kCommands[] = {
    {CommandId::GetFreq, 'f', "get_freq", false, 0, 0, true, {"Frequency"}},
    {CommandId::SetFreq, 'F', "set_freq", true, 1, 1, true},
    {CommandId::GetMode, 'm', "get_mode", false, 0, 0, true, {"Mode", "Passband"}},
    // The pass band may be left out: the mode's normal.
    {CommandId::SetMode, 'M', "set_mode", true, 1, 2, true},
    {CommandId::GetVfo, 'v', "get_vfo", false, 0, 0, true, {"VFO"}},
    // The VFO to select is the argument; a VFO word may stand before it.
    {CommandId::SetVfo, 'V', "set_vfo", true, 1, 1, true},
    {CommandId::GetPtt, 't', "get_ptt", false, 0, 0, true, {"PTT"}},
    {CommandId::SetPtt, 'T', "set_ptt", true, 1, 1, true},
    {CommandId::GetSplitVfo, 's', "get_split_vfo", false, 0, 0, true, {"Split", "TX VFO"}},
    // Split off needs no transmit VFO.
    {CommandId::SetSplitVfo, 'S', "set_split_vfo", true, 1, 2, true},
    {CommandId::GetMem, 'e', "get_mem", false, 0, 0, true, {"Memory#"}},
    {CommandId::SetMem, 'E', "set_mem", true, 1, 1, true},
    {CommandId::GetRit, 'j', "get_rit", false, 0, 0, true, {"RIT"}},
    {CommandId::SetRit, 'J', "set_rit", true, 1, 1, true},
    {CommandId::GetSplitFreq, 'i', "get_split_freq", false, 0, 0, true, {"TX Frequency"}},
    {CommandId::SetSplitFreq, 'I', "set_split_freq", true, 1, 1, true},
    {CommandId::GetSplitMode, 'x', "get_split_mode", false, 0, 0, true, {"TX Mode", "TX Passband"}},
    {CommandId::SetSplitMode, 'X', "set_split_mode", true, 1, 2, true},
    {CommandId::ChkVfo, 0, "chk_vfo", false, 0, 0, false},
    {CommandId::DumpState, 0, "dump_state", false, 0, 0, false},
    {CommandId::GetPowerstat, 0, "get_powerstat", false, 0, 0, false, {"Power Status"}},
    {CommandId::SetPowerstat, 0, "set_powerstat", true, 1, 1, false},
    // Clients ask before they set a mode, and take a failed answer for
    // "locked": nothing is locked here.
    {CommandId::GetLockMode, 0, "get_lock_mode", false, 0, 0, false, {"Locked"}},
    {CommandId::Quit, 'q', "", false, 0, 0, false},
    {CommandId::Quit, 'Q', "", false, 0, 0, false},
};

struct CommandLine {
  enum class Kind : uint8_t { Blank, Unknown, Command };
  Kind kind = Kind::Blank;
  const CommandInfo* command = nullptr;
  // The extended answer's separator ('\n' for '+'); 0 for the plain answer.
  char separator = 0;
  // Views into the line given: the VFO word, when one stands before the
  // arguments, and the arguments after it.
  std::optional<std::string_view> vfoWord;
  std::vector<std::string_view> args;
};

CommandLine ParseCommandLine(std::string_view line);

// Whole-word numbers: an optional sign and decimal digits (integers), or
// a decimal number with a fraction or an exponent (frequencies).
std::optional<int64_t> ParseInteger(std::string_view word);
std::optional<double> ParseDecimal(std::string_view word);

}  // namespace keldra::rigctld
