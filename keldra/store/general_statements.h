// The general statements of KELDRA.CFG (colours, log, slots, tabs, LOAD=
// and the rest), which menu headers and entries and memory file lines may
// hold too. The configuration reads them; the menus and memory files hand
// their lines over through this.
#pragma once

#include "keldra/store/statement_line.h"

namespace keldra {

class GeneralStatements {
 public:
  // Nothing for an empty or comment line, nor while a scan runs.
  virtual void ApplyGeneralStatements(StatementLine& line) = 0;

 protected:
  ~GeneralStatements() = default;
};

}  // namespace keldra
