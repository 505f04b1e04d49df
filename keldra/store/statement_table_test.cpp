// The reader of the statement tables on a table of its own: what each row
// sees and the order in which the rows act.
#include "keldra/store/statement_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keldra {
namespace {

// What the rows of the test table saw, in the order they acted.
struct Seen {
  std::vector<std::string> values;
};

size_t Note(Seen& seen, StatementLine&, const FoundStatement& found) {
  seen.values.push_back(std::to_string(found.at) + ":" + found.value);
  return 0;
}

// Takes "TAG=x" out of the line, as the box colours do.
size_t TakeTag(Seen& seen, StatementLine& line, const FoundStatement& found) {
  Note(seen, line, found);
  line.Remove(found.at, 5);
  return 5;
}

constexpr Statement<Seen> kTable[] = {
    {"LAST=", ValueForm::Field, 2, Occurrences::First, Note},
    {"FLAG=YES", ValueForm::Flag, 0, Occurrences::First, Note},
    {"TAG=", ValueForm::FieldAsRead, 1, Occurrences::Every, TakeTag},
    {"SPACED=", ValueForm::BlanksRemoved, 3, Occurrences::First, Note},
    {"N=", ValueForm::Field, 1, Occurrences::Every, Note},
};

TEST(StatementTable, RowsActInTableOrderOnEveryOccurrenceTheyAskFor) {
  Seen seen;
  StatementLine line("tag=aTag=b N=1 flag=yes last=z N=2 spaced=1 2 LAST=y");
  ApplyStatements(kTable, seen, line);
  EXPECT_EQ(seen.values, (std::vector<std::string>{
                             "24:Z ",  // the first LAST= only, upper-cased, its field cut at 2
                             "15:",    // a flag has no value
                             "0:a",    // every TAG= as written; each is taken out of the line and
                             "0:b",    // the search goes on where it stood
                             "25:12",  // the blanks of the field deleted
                             "1:1",    // every N=, in the line the tags left
                             "21:2",   //
                         }));
  EXPECT_EQ(line.asRead, " N=1 flag=yes last=z N=2 spaced=1 2 LAST=y");
}

}  // namespace
}  // namespace keldra
