// The MessageCode texts and the words for DOS results, as data.
#include <string>

#include "keldra/screen/messages.h"

namespace keldra {

namespace {

using E = MessageEffect;
using P = MessagePause;
using C = MessageCode;

// The two flags after the code are, in order, the error treatment that notices go without and the
// blinking lead that statements of a user's file get. An ordinary error has the first and not the
// second. Pause is the last argument, so a row that changes it must name its effect too, even when
// that is plain Text.
constexpr MessageRow Row(C code, std::string_view text, E effect = E::Text, P pause = P::WithMonitor) {
  return {code, true, false, effect, pause, text};
}
// Notices of the program, not errors: no prefix and no bell.
constexpr MessageRow Notice(C code, std::string_view text, E effect = E::Text) {
  // Takes no pause argument: every notice has the WithMonitor pause.
  return {code, false, false, effect, P::WithMonitor, text};
}
// A statement of a user's file that could not be taken.
constexpr MessageRow UserFile(C code, std::string_view text) {
  // The text names only the statement, because the lead set before it supplies the rest of the
  // sentence. The pause is Always, whatever the statement.
  return {code, true, true, E::Text, P::Always, text};
}

// MessageRowOf searches this from the top and the first row with the code wins, so a second row
// for the same code would never be found. Codes without a name are cast from their number. They
// have rows of their own because the fallback would treat them differently: 64 is a notice here,
// but would come out as an error, and 113 would lose its lead and its Always pause. Texts that go
// after a file name begin with a space, which is the only gap between the two.
constexpr MessageRow kMessages[] = {
    Row(C::BeyondCapability, "Beyond FT980 Capability - ", E::Text, P::Never),
    Row(C::CommunicationFailed, "", E::FailureWindow, P::Never),
    Row(C::NotInControl, "", E::NotInControlWindow, P::Never),
    Row(C::NotInRit, "Not functional in RIT. Use arrow keys only"),
    Row(C::IfShiftLowerLimit, "I.F. SHIFT IN LOWER LIMIT! "),
    Row(C::IfShiftUpperLimit, "I.F. SHIFT IN UPPER LIMIT! "),
    Row(C::IfWidthLowerLimit, "I.F. WIDTH IN LOWER LIMIT! "),
    Row(C::IfWidthUpperLimit, "I.F. WIDTH IN UPPER LIMIT! "),
    Notice(C::OperatorAborted, "Operator ABORTED", E::TextClearingTheRest),
    Row(C::PrinterError, " - check for on-line, etc.", E::BlinkingPrinter),
    Row(C::NotInMemoryMode, "Not Available In Memory-Selected Mode"),
    Row(C::MemoryLocked, "M E M O R Y  L O C K E D! (<Del> unlocks)"),
    Row(C::InvalidForDisplay, "Invalid Command For This Active Display"),
    Row(C::InvalidInVfoMode, "Invalid Command In VFO Mode"),
    Row(C::AutoTabsEngaged, "Auto Tabs engaged - (^k before ^t required)"),
    Row(C::NotInSplit, "Not Available While In Split Operation"),
    Row(C::NotWhileTransmitting, "Not Available While Transmitting (Tab unkeys)"),
    Row(C::OutsideTabLimits, "Cmd refused: requested freq outside of tab limits"),
    Row(C::Below150kHz, "WARNING - CMD accepted but FT-980 Below 150 KHz!"),
    Row(C::TenKhzLimit, "10 KHz is KELDRA Experimental Limit - Cmd Rejected"),
    Row(C::FileNotFound, " not found!", E::FileNameFirst, P::Never),
    Row(C::TabsZero, "TABS=ZERO UNALLOWED (enter <^w>)"),
    Notice(C::ScanTerminated, "Scan Terminated..."),
    Notice(C::ScanPaused, "Any=resume scan | BkSp/^BkSp=\xF1last | ESC to exit"),
    Notice(C::TabLimit, "T A B  L I M I T"),
    Notice(C::FiltersAlreadySet, "Filters already in that configuration"),
    Notice(static_cast<C>(64), "Invalid Command"),
    Notice(C::KeldraAfskConfiguration, "KELDRA AFSK Configuration..."),
    Notice(C::KeldraConfiguration, "KELDRA Configuration..."),
    Notice(C::MidBand, "Freq set to 'Mid Band'"),
    Notice(static_cast<C>(68), "Invalid Command"),
    Notice(static_cast<C>(69), "Invalid Command"),
    UserFile(C::UserFileIfWidth, "\"IFWidth=\" statement"),
    UserFile(C::UserFileIfShift, "\"IFShift=\" statement"),
    UserFile(C::UserFileMode, "\"Mode=\" statement"),
    UserFile(C::UserFileVfo, "\"VFO=\" statement"),
    UserFile(C::UserFileFsk, "\"FSK=\" statement"),
    UserFile(C::UserFileChannel, "\"CHANNEL=\" statement"),
    UserFile(C::UserFileFreq, "\"FREQ=\" statement"),
    UserFile(C::UserFileControl, "\"CONTROL=\" statement"),
    UserFile(C::UserFileSlotXX, "\"SLOTXX=\" statement"),
    UserFile(C::UserFileMenuColor, "\"MenuColor=\" statement"),
    UserFile(C::UserFileSetTab, "\"SetTab\" statement"),
    // Its text begins with its own "Check", and the message line has no
    // room for the blinking lead as well: it pauses as the others do.
    {C::UserFileDial, true, false, E::Text, P::Always, "Check the Gen or Ham \"DIAL=\" statement"},
    UserFile(C::UserFileWatchDog, "\"WatchDog\" statement"),
    UserFile(static_cast<C>(113), "Invalid Command"),
    UserFile(C::UserFileAfskMark, "\"AFSKmark\" statement"),
    UserFile(static_cast<C>(115), "Invalid Command"),
    UserFile(static_cast<C>(116), "Invalid Command"),
    UserFile(static_cast<C>(117), "Invalid Command"),
    UserFile(static_cast<C>(118), "Invalid Command"),
    UserFile(static_cast<C>(119), "Invalid Command"),
    UserFile(C::UserFileLoad, "\"Load=\" statement"),
    Row(C::AllSlotsLoaded, "Unable to store - all 300 slots loaded"),
    Row(C::TwoSlotsNeeded, "Two or more slots necessary for this function..."),
    Row(C::SlotsAlreadyClear, "Slots already clear and available..."),
    Row(C::RunningInMono, "KELDRA Is Running In MONO!"),
    Row(C::ArrowKeysOnly, "Use \xAE\xAF arrow keys only", E::BlinkingText),
    Row(C::ExceedsLimit, "Exceeds allowable limit -"),
    Row(C::MenuNotLoaded, "Menu File not loaded - use ShftF1 (or CtrlX)"),
    Row(C::NoOtherMenu, "NO OTHER MENU FILE LOADED! - use ShftF1"),
    Row(C::FileNotCreated, " Not Created...", E::FileNameFirst),
    Notice(C::NoEntrySends, "Scan Terminated - no menu entry sends a command"),
    Row(C::NotAMenuFile, " NOT constructed as a menu file!"),
    Notice(C::ClearLine, ""),
};

// One result code and its words; a result without an entry still gets a text, made from its
// number.
struct IoEntry {
  int result;
  // True when the file's name goes in front of the text. The two are joined with nothing between
  // them, so such a text has to begin with a space.
  bool namesFile;
  std::string_view text;
};

// Looked up by value, so gaps in the numbers do no harm and the order is free, though ascending
// order makes a duplicate easy to spot.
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

// Never fails: a code without a row gets the "Invalid Command" row. That row carries
// InvalidCommand as its code, not the one asked for, so a caller that needs the original must keep
// it. ClearLine does have a row, with an empty text, and so does not end up here.
const MessageRow& MessageRowOf(MessageCode code) {
  // Static because the function returns a reference, which must stay valid after the call, as the
  // references into the table do.
  static constexpr MessageRow kOther = Row(C::InvalidCommand, "Invalid Command");
  for (const auto& row : kMessages) {
    if (row.code == code) return row;
  }
  return kOther;
}

// A view of the table itself, valid for the whole run and in table order. The fallback row is not
// part of it.
std::span<const MessageRow> MessageRows() {
  return kMessages;
}

// Result 2 with the name "A.TXT" gives "A.TXT not found...", while 101 gives "Disk full-unable to
// write..." and drops the name. Result 7 has no entry and gives "Unknown I/O Error: 7". Zero has
// none either and would read as an unknown error, so this is for results already known to be
// failures.
std::string IoErrorText(int result, std::string_view fileName) {
  for (const auto& entry : kIoErrors) {
    if (entry.result == result) {
      // Both arms build a std::string, so the result owns its characters and does not depend on
      // fileName after the call.
      return entry.namesFile ? std::string(fileName) + std::string(entry.text) : std::string(entry.text);
    }
  }
  return "Unknown I/O Error: " + std::to_string(result);
}

}  // namespace keldra
