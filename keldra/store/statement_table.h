// The reader of the statement tables that KELDRA.CFG, menu files and
// memory files share: a table is data in its fixed order, each row a key,
// the form and width of its value and what it does with the owners its
// table sets (the table's targets). Every key is looked for anywhere in
// the upper-cased line, so one line may carry several statements; they
// take effect in table order, not in the order in which they stand in the
// line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "keldra/store/statement_line.h"

namespace keldra {

// How a statement's value is taken from the line.
enum class ValueForm : uint8_t {
  Flag,           // the key is the whole statement: MONO=YES
  Field,          // the fixed number of characters after the key, upper-cased
  FieldAsRead,    // the same from the line as read (colour letters)
  BlanksRemoved,  // upper-cased, every blank of the field deleted
};

// A statement applied to the first occurrence of its key, or to every one.
enum class Occurrences : uint8_t { First, Every };

// One occurrence of a key in a line.
struct FoundStatement {
  size_t at;          // where the key starts
  std::string value;  // the field in the statement's form
};

template <class Targets>
struct Statement {
  std::string_view key;
  ValueForm form;
  uint8_t width;
  Occurrences occurrences;
  // Applies one occurrence; returns how many characters it took out of the
  // line from the key on (0: none, the next search starts after the key).
  size_t (*apply)(Targets& targets, StatementLine& line, const FoundStatement& found);
};

// The value of the key that starts at `at`, in the given form.
std::string ValueOf(ValueForm form, std::string_view key, size_t width, const StatementLine& line, size_t at);

// Runs a table over a line.
template <class Targets>
void ApplyStatements(std::span<const Statement<std::type_identity_t<Targets>>> table, Targets& targets,
                     StatementLine& line) {
  for (const Statement<Targets>& statement : table) {
    size_t from = 0;
    for (;;) {
      const size_t at = line.upper.find(statement.key, from);
      if (at == std::string::npos) break;
      const FoundStatement found{at, ValueOf(statement.form, statement.key, statement.width, line, at)};
      const size_t removed = statement.apply(targets, line, found);
      if (statement.occurrences == Occurrences::First) break;
      from = removed > 0 ? at : at + statement.key.size();
    }
  }
}

}  // namespace keldra
