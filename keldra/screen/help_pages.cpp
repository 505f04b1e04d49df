/*
 * Shows a four-page command reference in a pop-up and lets the user page through it. The text and
 * the page turns are constant tables, both indexed by page number less one. Show() runs a loop
 * that draws the page, waits for a key and looks up the next page, until that is 0. DrawPage()
 * fills in the live values on every draw, so they are as current as the last page turn. It takes
 * its place from the current window, so the pop-up has to be open before it is called.
 */
#include "keldra/screen/help_pages.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "keldra/link/radio_status.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/setup.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

// Lines of a page, with fields filled in at the time of showing: @T the
// alternate time frequency 10 columns on, @S the Move step, @C the memory
// channel, @D the current directory.
struct HelpPage {
  // The key hint, written blinking after the page's lines.
  const char* prompt;
  // A screen column, as PutText takes it; DrawPage passes the window's own left edge to the same
  // call.
  int promptColumn;
  // Row 23 is also the row of a page's 22nd line, as the first stands in row 2. That line has to
  // end before promptColumn or the prompt overwrites it: on page 3 it has 61 characters and the
  // prompt starts at column 65.
  int promptRow;
  std::string_view lines[23];
};

// A hex escape takes in every hex digit that follows it, so "\xF1" and "10 hz" are separate
// literals; joined, the escape would swallow the 1 and the 0. Pages with fewer than 23 lines leave
// empty entries at the end.
constexpr HelpPage kPages[] = {
    {"PAGE Dn",
     68,
     23,
     {"Function Keys                        (Shifted)Function Keys      Page 1",
      "=============================        ===============================",
      "F1  This Display                      F1  Load a Menu/Log/Memory File",
      "F2  Key In A Frequency                F2  Save Frequency/Mode Set",
      "F3  Mode Options                      F3  Toggle Freq/Mode Set",
      "F4  HAM/GEN VFO Toggle                F4  Shift Filter Dn Band by 100 hz",
      "F5  MR/VFO/RXM/RXV Options            F5  Shift Filter Up Band by 100 hz",
      "F6  Clarifier (RIT) Options           F6  Narrow Filter Width\xAE",
      "F7  Radio Memories Active Display     F7  Narrow Filter Width\xAF",
      "F8  IF Filter Active Display          F8  Center Filter",
      "F9  SCANNER                           F9  Mem Chan (freq & mode) into VFO",
      "F10 WWV - 10 Mhz                      F10 Alt Time Freq: @T",
      "",
      "   D I R E C T  F R E Q U E N C Y  C O N T R O L  C O M M A N D S",
      "   -------Arrow Keys----------------------Other Freq Keys--------",
      "     Up/Dn      \xF1"
      "10 hz                  Home/End = Band Edge",
      "     Rt/Lt      \xF1"
      "100 hz                 <^j> Goto Mid Band",
      "     ^Rt/^Lt    \xF1"
      "5 Khz                  +/- Move Op Freq by @S Khz",
      "     ^PageUp    BAND CHANGE UP          Page Up/Dn \xF1"
      "1 Khz",
      "     ^PageDown  BAND CHANGE DOWN",
      "",
      "              <RightShift> =  Spot check TX freq in split mode"}},
    {"Up PAGE Dn",
     65,
     23,
     {"   DIRECT COMMANDS TYPED FROM THE CMD LINE - KEYBOARD            Page 2",
      "   --------------------------------------------------------------",
      "   1. Choose a band by typing the name of the band:",
      "        ONE SIXTY, EIGHTY, FORTY, TWENTY, WWV  etc.",
      "   2. Type Frequency commands: 28.5M, 1900K, Up 10K, Dn 100, etc.",
      "   3. Type in a Mode: USB, LSB, CWW, CWN, FM, AMW, AMN, FSK",
      "   4. Bring up displays.  Type STATUS, HELP, SHOW FILTER, CAL, etc.",
      "   5. Choose configurations: TABS ON, RIT ON, AFSK, SPLIT, AGC etc.",
      "   6. Pick scans: SCAN MEMORY, SCAN SLOTS, SCAN BAND, SCAN MENU",
      "   7. Load files: LOAD FNAME.MNU, LOAD FNAME.LOG, LOAD FNAME.MEM",
      "      Keep the radio's 16 memories in a file: SAVE FNAME.MEM",
      "   8. Most functions have a Command Line Equivalent. Try typing it!",
      "",
      "Alternate Function Keys ",
      "==================================================",
      "F1  Reserved",
      "F2  Large/Normal Frequency Display Toggle",
      "F3  YAESU/KELDRA Filter Model Configuration Toggle",
      "F4  FSK/AFSK Filter Model Configuration Toggle",
      "F5  AGC Line Sense Toggle      ",
      "F6  Active File Display Toggle",
      "F7  Calibrate AGC Input Function",
      "F8  thru F10 Reserved"}},
    {"Up PAGE Dn",
     65,
     23,
     {"A D D I T I O N A L  C O M M A N D S                             Page 3",
      "------------------------------------",
      "",
      "S A V E  &  R E S T O R E  COMMANDS",
      "- - - - - - - - - - - - - - - - - -",
      "<^s>    Mark/Save Present Frequency       <^r>     Choose a Marked Slot",
      "<^a>    High Speed Slot Loading           <^f>     Display All Slots",
      "<^d>    Clear All Slots",
      "<BkSp>  Move Back thru Slots/Menu",
      "<^BkSp> Move Forward thru Slots/Menu",
      "",
      "T A B  Commands",
      "---------------",
      "<^k>  Toggle Auto Tab Feature             <^u>   Set Upper Tab to Op Freq",
      "<^t>  Tab On/Off Toggle                   <^l>   Set Lower Tab to Op Freq",
      "<^w>  Reset All Band Tabs",
      "",
      "S C A N  Commands",
      "-----------------",
      "<^n>  Scan Memories            <^b>    Scan Band",
      "<^v>  Scan Markers             <ENTER> Scan Menu",
      "Paused Band Scan: <BkSp> a step down, at most to the low edge"}},
    {"PAGE Up",
     68,
     23,
     {"M E M O R Y  R E L A T E D  C O M M A N D S                      Page 4",
      "--------------------------------------------------",
      "<Del> Lock/Unlock Memory      <Ins>  Write OpFreq to Memory Channel @C",
      "<^e>  Toggles AutoMemory/AutoVfo/PromptOption of Ft980 memories",
      "",
      "O T H E R  C O M M A N D S",
      "- - - - - - - - - - - - - -",
      "<^Home>  GEN=HAM/HAM=GEN        <^o> Toggle Continuous Tx Monitor",
      "<\\>      VFO/MEM toggle         <^\\> RIT (Rx) toggle",
      "<~>or<`>    FT980 TUNE toggle (RTS line goes hi - Mode=FSK)",
      "<^End>      Toggle FT-980 OFFSET Display",
      "RS232 CONTROL: <TAB> RTS line toggle      <ShftTAB> DTR line toggle",
      "",
      "S P E C I A L",
      "- - - - - - -",
      "<SpaceBar>  Loads last Menu used            <AltC> Reset all colors",
      "<^p>        Log Utility                     <^y> Toggle log files",
      "<AltP>      Construct Menu Utility          <AltY> Toggle menu files",
      "<^x>        Directory (list @D *.* Files)",
      "<^z>        Enter DOS Shell (KELDRA remains intact)",
      "<^q>        Display FT-980 & System Status",
      "<AltX>      Exit KELDRA"}},
};
// Has to agree with the number of entries in kPages. If it is raised without a new row in kTurns,
// that row is all zeros and every key closes the help from there.
constexpr int kPageCount = 4;

// Where a key turns from each page: 0 closes. ReadCommandKey gives PgUp,
// PgDn, Home, End, Up and Down as the codes of I, Q, G, O, H and P.
struct Turn {
  int back;     // PgUp or Up
  int end;      // End
  int home;     // Home
  int forward;  // Enter, Down or PgDn
};
// The row for page p is p - 1. From page 3, {2, 4, 2, 4} goes to 2 with PgUp or Home and to 4 with
// End or PgDn. Page 1 turns back to itself, while Home on page 2 and End or Enter on page 4 close
// the help.
constexpr Turn kTurns[kPageCount] = {{1, 4, 0, 2}, {1, 4, 0, 3}, {2, 4, 2, 4}, {3, 0, 1, 0}};

}  // namespace

// The page counts from 1 and has to be 1 to 4, as it indexes kPages without a check.
void HelpPages::DrawPage(int page) {
  const HelpPage& help = kPages[page - 1];
  // Lines are written without padding, so the ends of longer lines from the previous page would
  // otherwise stay.
  window_.ClearWindow();
  int row = window_.WindowTop();
  for (std::string_view line : help.lines) {
    // Fields are replaced in a copy, which leaves the table's markers in place for the next draw.
    // One occurrence of each marker is replaced per line, and the text after it moves by the
    // difference in length.
    std::string text(line);
    if (size_t at = text.find("@T"); at != std::string::npos) {
      text.replace(at, 2, std::string(10, ' ') + setups_.timeFreqText);
    }
    // A step of 2.5 gives "2.50", which pushes the rest of the line two columns to the right.
    if (size_t at = text.find("@S"); at != std::string::npos) {
      char step[16];
      std::snprintf(step, sizeof step, "%4.2f", frequency_.moveStepKhz);
      text.replace(at, 2, step);
    }
    // The channel is held from 0 and shown from 1, so 0 reads as 1.
    if (size_t at = text.find("@C"); at != std::string::npos) {
      text.replace(at, 2, std::to_string(radio_.memoryChannel() + 1));
    }
    // Done last, so a directory name that happens to contain another marker is shown as it is.
    if (size_t at = text.find("@D"); at != std::string::npos) {
      text.replace(at, 2, machine_.dos.CurrentDirectory());
    }
    // Cut to the window's width, since a long directory path could run past the right edge. For
    // shorter text substr returns the whole of it.
    window_.PutText(window_.WindowLeft(), row++, text.substr(0, window_.WindowWidth()));
  }
  window_.SetBlink(true);
  window_.PutText(help.promptColumn, help.promptRow, help.prompt);
  // Switched off again so that the next page's lines do not blink.
  window_.SetBlink(false);
}

// Returns once a key leads to page 0. The pop-up belongs to this scope and goes with it, so there
// is no separate call to close it.
void HelpPages::Show() {
  ScopedPopup popup(popups_, 2, 1, 78, 25, palette_.colours.box[0], 2,
                    " KELDRA Ver 2.0 Command Help PgUp/Dn ");
  int page = 1;
  while (page != 0) {
    DrawPage(page);
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    // Taken for the page on display, before the switch changes it. The loop test keeps page 0 from
    // getting here, where it would index before the table.
    const Turn& turn = kTurns[page - 1];
    switch (keys_.lastKey) {
      case 'I':
      case 'H': page = turn.back; break;
      case 'O': page = turn.end; break;
      case 'G': page = turn.home; break;
      case platform::ch::kEnter:
      case 'P':
      case 'Q': page = turn.forward; break;
      // A key without a turn closes the help from whichever page is showing.
      default: page = 0;
    }
  }
  // Replaces the key that closed the help, so that code reading lastKey afterwards does not take
  // it for a command of its own.
  keys_.SetLastKey(kKeyHandled);
}

}  // namespace keldra
