// The MessageCode texts and the words for DOS results, as data.
#include <string>

#include "keldra/frame/messages.h"

namespace keldra {

namespace {

// One numbered message. The text is a view of a string literal, so it stays valid for the whole
// run and can be handed out without a copy.
struct MessageEntry {
  uint8_t code;
  std::string_view text;
};

// Looked up by code from the top, so order does not matter but a repeated code would hide its
// later entry. Some texts are fragments: a leading space, as in " not found!", leaves room for
// words written before it. A \x escape swallows each hex digit after it; "\xF1last" works because
// l is not one, but a letter from a to f there would need the literal split. The empty text of 254
// must stay listed, or the lookup would return its fallback words.
constexpr MessageEntry kMessages[] = {
    {0, "Beyond FT980 Capability - "},
    {6, "Not functional in RIT. Use arrow keys only"},
    {7, "I.F. SHIFT IN LOWER LIMIT! "},
    {8, "I.F. SHIFT IN UPPER LIMIT! "},
    {9, "I.F. WIDTH IN LOWER LIMIT! "},
    {10, "I.F. WIDTH IN UPPER LIMIT! "},
    {20, "Operator ABORTED"},
    {21, " - check for on-line, etc."},  // after the blinking "P R I N T E R  E R R O R"
    {30, "Not Available In Memory-Selected Mode"},
    {31, "M E M O R Y  L O C K E D! (<Del> unlocks)"},
    {32, "Invalid Command For This Active Display"},
    {33, "Invalid Command In VFO Mode"},
    {35, "Auto Tabs engaged - (^k before ^t required)"},
    {36, "Not Available While In Split Operation"},
    {41, "Cmd refused: requested freq outside of tab limits"},
    {42, "WARNING - CMD accepted but FT-980 Below 150 KHz!"},
    {44, "10 KHz is KELDRA Experimental Limit - Cmd Rejected"},
    {51, " not found!"},
    {52, "TABS=ZERO UNALLOWED (enter <^w>)"},
    {60, "Scan Terminated..."},
    {61, "Any=resume scan | BkSp/^BkSp=\xF1last | ESC to exit"},
    {62, "T A B  L I M I T"},
    {63, "Filters already in that configuration"},
    {65, "KELDRA AFSK Configuration..."},
    {66, "KELDRA Configuration..."},
    {67, "Freq set to 'Mid Band'"},
    {100, "\"IFWidth=\" statement"},
    {101, "\"IFShift=\" statement"},
    {102, "\"Mode=\" statement"},
    {103, "\"VFO=\" statement"},
    {104, "\"FSK=\" statement"},
    {105, "\"CHANNEL=\" statement"},
    {106, "\"FREQ=\" statement"},
    {107, "\"CONTROL=\" statement"},
    {108, "\"SLOTXX=\" statement"},
    {109, "\"MenuColor=\" statement"},
    {110, "\"SetTab\" statement"},
    {111, "Check the Gen or Ham \"DIAL=\" statement"},
    {112, "\"WatchDog\" statement"},
    {114, "\"AFSKmark\" statement"},
    {120, "\"Load=\" statement"},
    {150, "Unable to store - all 300 slots loaded"},
    {151, "Two or more slots necessary for this function..."},
    {152, "Slots already clear and available..."},
    {180, "KELDRA Is Running In MONO!"},
    {201, "Use \xAE\xAF arrow keys only"},
    {202, "Exceeds allowable limit -"},
    {230, "Menu File not loaded - use ShftF1 (or CtrlX)"},
    {231, "NO OTHER MENU FILE LOADED! - use ShftF1"},
    {239, " Not Created..."},
    {253, " NOT constructed as a menu file!"},
    {254, ""},
};

struct IoEntry {
  int result;
  // True when the file name goes in front of the text, which then begins with a space to part the
  // two.
  bool namesFile;
  std::string_view text;
};

// The entries with true read as the end of a sentence about the file; the others stand alone and
// leave the name out.
constexpr IoEntry kIoErrors[] = {
    {2, true, " not found..."},
    {3, false, "Path not found..."},
    {4, true, " not open..."},
    {5, false, "Access denied (file already exists!)..."},
    {6, false, "Invalid handle..."},
    {8, false, "Not enough memory..."},
    {10, false, "Invalid environment..."},
    {11, false, "Invalid format..."},
    {18, false, "No files available..."},
    {101, false, "Disk full-unable to write..."},
    {102, true, " not assigned..."},
    {103, false, "File not open..."},
    {144, false, "Record length mismatch..."},
    {145, false, "Seek beyond end-of-file..."},
    {153, false, "Unexpected end-of-file..."},
    {240, false, "Disk write error..."},
    {241, false, "Directory is full..."},
    {242, false, "File size overflow..."},
    {243, false, "Too many files open..."},
    {255, false, "File disappeared!"},
};

}  // namespace

// A code without an entry gives "Invalid Command" and not an empty view, so 34, which lies between
// the listed 33 and 35, still yields words to show.
std::string_view MessageText(uint8_t code) {
  for (const auto& entry : kMessages) {
    if (entry.code == code) return entry.text;
  }
  return "Invalid Command";
}

bool MessageHasPrefix(uint8_t code) {
  // The plain codes are 20, 60 to 69 and 254. The range is wider than the table's entries, so a
  // new code 64 would be plain too, while 59 or 70 would get the prefix.
  return !(code == 20 || (code >= 60 && code <= 69) || code == 254);
}

// Returns an owned string because the name may have to be joined on: result 2 with "A.MNU" gives
// "A.MNU not found...", while result 3 ignores the name. Zero has no entry and would be called
// unknown, so callers test for success first, as ReportIoError does.
std::string IoErrorText(int result, std::string_view fileName) {
  for (const auto& entry : kIoErrors) {
    if (entry.result == result) {
      return entry.namesFile ? std::string(fileName) + std::string(entry.text) : std::string(entry.text);
    }
  }
  // The number is kept in the words so that an unlisted result can still be identified, as in
  // "Unknown I/O Error: 7".
  return "Unknown I/O Error: " + std::to_string(result);
}

}  // namespace keldra
