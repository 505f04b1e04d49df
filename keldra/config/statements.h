// The statements of KELDRA.CFG as data: the start-up statements (taken only
// from the configuration file) and the general statements (also in menu
// file headers and entries and in memory files), each table in its fixed
// order. Every key is looked for anywhere in the upper-cased line, so one
// line may carry several statements; they take effect in table order, not
// in the order in which they stand in the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "keldra/config/statement_line.h"
#include "keldra/screen/messages.h"

namespace keldra {

class Keldra;

// How a statement's value is taken from the line.
enum class ValueForm : uint8_t {
  Flag,           // the key is the whole statement: MONO=YES
  Field,          // the fixed number of characters after the key, upper-cased
  FieldAsRead,    // the same from the line as read (colour letters)
  BlanksRemoved,  // upper-cased, every blank of the field deleted
};

// A statement applied to the first occurrence of its key, or to every one.
enum class Occurrences : uint8_t { First, Every };

class StatementReader;

// One occurrence of a key in a line.
struct FoundStatement {
  size_t at;          // where the key starts
  std::string value;  // the field in the statement's form
};

struct Statement {
  std::string_view key;
  ValueForm form;
  uint8_t width;
  Occurrences occurrences;
  // Applies one occurrence; returns how many characters it took out of the
  // line from the key on (0: none, the next search starts after the key).
  size_t (*apply)(StatementReader& reader, const FoundStatement& found);
};

std::span<const Statement> StartupStatements();
std::span<const Statement> GeneralStatements();

// What a statement sees while it is applied: the program, the line and the
// way a bad value is reported.
class StatementReader {
 public:
  StatementReader(Keldra& keldra, StatementLine& line) : k(keldra), line(line) {}

  // A bad value: while the message line is quiet (the configuration is
  // being read) the text goes to the configuration window; afterwards the
  // MessageCode is shown, when the statement has one.
  void BadValue(std::string_view configText, std::optional<MessageCode> code);
  // A bad value that is reported only by its MessageCode (silent while the
  // configuration is read, and not counted as an error).
  void BadValue(MessageCode code);

  Keldra& k;
  StatementLine& line;
};

// Runs a table over a line.
void ApplyStatements(std::span<const Statement> table, Keldra& k, StatementLine& line);

}  // namespace keldra
