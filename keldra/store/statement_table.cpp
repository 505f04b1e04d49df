/*
 * Cuts a found key's value out of the line in the form its row asks for, using one position for
 * both copies since they match character for character.
 */
#include "keldra/store/statement_table.h"

namespace keldra {

std::string ValueOf(ValueForm form, std::string_view key, size_t width, const StatementLine& line,
                    size_t at) {
  switch (form) {
    case ValueForm::Flag: return {};
    case ValueForm::Field: return FieldAfter(line.upper, at, key, width);
    case ValueForm::FieldAsRead: return FieldAfter(line.asRead, at, key, width);
    case ValueForm::BlanksRemoved: return WithoutBlanks(FieldAfter(line.upper, at, key, width));
  }
  return {};
}

}  // namespace keldra
