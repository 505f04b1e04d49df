/*
 * Shows a full page of the radio's and the program's state until a key is pressed. Show reads the
 * status afresh, opens the pop-up, fills a left column from the radio status and a right one from
 * the program's own settings, then closes the page and reads the status again. Both columns work
 * in windows of their own inside the pop-up and put the pop-up's window back when done. PageLines
 * places their rows and ends highlights, so lines must be started through it for a highlight not
 * to run on.
 */
#include "keldra/screen/status_page.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/active_files.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/filter_model_display.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/if_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/memory_list.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {

constexpr int kPageColours = 2, kRadioColours = 8, kSystemColours = 9;
// The frame leaves columns 3-78 and rows 3-23 inside, which the two columns share as 3-49 and
// 50-78.
constexpr int kPageLeft = 2, kPageTop = 2, kPageRight = 79, kPageBottom = 24;
constexpr int kColumnTop = 3, kColumnBottom = 23;
constexpr uint8_t kCorner = 0xDA;  // ┌
constexpr char kApproximately = '\xF7';
// The active files' names stand in this column.
constexpr int kFileNameColumn = 15;

// The page's lines, each from column 1 of its row, a highlighted one in
// HICOLOR; every line ends with the highlight off.
class PageLines {
 public:
  explicit PageLines(TextWindow& window) : window_(window) {}
  void Line(int row, bool highlighted) {
    // The previous line's highlight ends before the next begins, so callers need not end each line
    // themselves.
    End();
    window_.GotoXY(1, row);
    if (highlighted) window_.SetHighlight(true);
    // Set for plain lines too: a caller may switch the highlight on in mid-line, and the next Line
    // or End must still switch it off.
    open_ = true;
  }
  void End() {
    if (open_) window_.SetHighlight(false);
    open_ = false;
  }

 private:
  TextWindow& window_;
  bool open_ = false;
};

// Right-aligned in at least the given columns: Padded(7, 2) gives " 7", while a longer number is
// written whole, as 123 in 2 columns.
std::string Padded(int value, int columns) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", columns, value);
  return text;
}

// Frequency, mode, VFO kind and configuration, as the operating frequency
// line has them.
std::string OperatingLine(const Bcd4Freq& freq, ModeCode mode, uint8_t band, Selection selection) {
  std::string line = FreqDisplayText(freq) + "  ";
  line += ModeText(mode);
  line += " ";
  line += BandText(band);
  line += " ";
  line += SelectionText(selection);
  return line;
}

}  // namespace

void StatusPage::Show(SlotsShown slots) {
  // The key read that ends the page overwrites lastKey, so the caller's key is kept here and put
  // back at the end.
  const uint8_t lastKey = keys_.lastKey;
  SavedWindowState saved(window_);
  // Read before anything is drawn, since the title and the left column both depend on the current
  // status.
  exchange_.SendAndRead(CmdReadStatus);

  const ColourPair colours = palette_.colours.box[kPageColours];
  const std::string_view title =
      radio_.transmitting ? "\xAF FT-980 Status [Transmit] \xAE" : "\xAF FT-980 Status [Receive] \xAE";
  ScopedPopup popup(popups_, kPageLeft, kPageTop, kPageRight, kPageBottom, colours, 2, title);
  if (radio_.transmitting) {
    // The title blinks while the radio transmits.
    const int column = (kPageLeft + kPageRight - static_cast<int>(title.size())) / 2;
    // The pop-up has already drawn the title, so its cells are found again by the same centring:
    // 28 characters start at (2 + 79 - 28) / 2 = 26. The column must match the one OpenPopup uses,
    // or the wrong cells would blink.
    for (int c = column; c < column + static_cast<int>(title.size()); ++c) {
      platform::Cell cell = window_.CellAt(c, kPageTop);
      // Bit 7 of the attribute means blinking; where blinking is switched off the cell goes back
      // unchanged.
      if (!palette_.blinkDisabled) cell.attr |= 0x80;
      window_.PutCell(c, kPageTop, cell);
    }
  }
  DrawRadioColumn();
  DrawSystemColumn(slots);

  while (!machine_.KeyReady()) machine_.Idle();
  keys_.ReadCommandKey();
  // Closed here rather than at the end of the scope, so the covered screen is back before the
  // second status exchange.
  popup.Close();
  exchange_.SendAndRead(CmdReadStatus);
  keys_.SetLastKey(lastKey);
}

// A column of the page, framed, its lines inside the frame.
void StatusPage::OpenColumn(int left, int right, int colours) {
  // Screen coordinates, not relative to the pop-up. DrawBox then shrinks the window by its frame,
  // so row 1 of a column is screen row 4 and 19 rows remain.
  window_.Window(left, kColumnTop, right, kColumnBottom);
  window_.SetBoxColours(colours);
  window_.ClearWindow();
  popups_.DrawBox(false, kCorner);
}

void StatusPage::DrawRadioColumn() {
  const RadioStatus& r = radio_;
  // Gives the pop-up's window and colours back at the end, before the right column opens its own.
  SavedWindowState saved(window_);
  OpenColumn(3, 49, kRadioColours);
  PageLines lines(window_);

  lines.Line(1, false);
  window_.Write("FT980 STATUS=====");
  cursor_.HideCursor();

  lines.Line(3, false);
  window_.Write("Operating Freq  = " +
                OperatingLine(r.operatingFreq(), r.operatingMode(), r.operatingBand(), r.selection()));
  lines.Line(4, false);
  window_.Write("FSK Shift       = ");
  memoryList_.WriteFskShift();

  lines.Line(5, r.ritOn);
  window_.Write("RIT (Clarifier) = ");
  // The offset is kept separately for memory and VFO operation; the one in use is shown.
  frequencyDisplay_.WriteFreq(r.memorySelected ? status::kMemoryClarifier.position
                                               : status::kVfoClarifier.position);
  window_.Write("  ");
  if (r.ritOn) {
    // The RIT state stands out on a black background, or in reverse video on a monochrome screen;
    // the saved attribute brings back the line's own colours for the offset that follows.
    const uint8_t attr = window_.textAttr;
    if (palette_.IsColour()) {
      window_.SetBackgroundLetter('k');
    } else {
      window_.ReverseVideo();
    }
    window_.Write(RitText(r.ritState()));
    window_.textAttr = attr;
  } else {
    window_.Write("Off");
  }
  frequencyDisplay_.WriteClarifierOffset();

  lines.Line(6, r.vfoHamSelected);
  window_.Write("HAM VFO         = ");
  frequencyDisplay_.WriteFreq(status::kHamVfoFreq.position);
  lines.Line(7, !r.vfoHamSelected);
  window_.Write("GEN VFO         = ");
  frequencyDisplay_.WriteFreq(status::kGenVfoFreq.position);

  lines.Line(9, r.tabsOn);
  if (r.tabsOn) {
    window_.Write("Tabs Activated");
    // Ends the highlight in mid-line, so that just "Tabs Activated" stands out and the note on
    // auto tabs stays plain.
    window_.SetHighlight(false);
    if (tabs_.autoTabs) {
      window_.Write(" ");
      window_.WriteChar(static_cast<uint8_t>(kApproximately));
      window_.Write(" Auto Tab Feature ON");
    }
  } else {
    window_.Write("Tabs Disabled");
  }
  lines.Line(10, false);
  window_.Write("Upper Tab Set   = ");
  frequencyDisplay_.WriteFreq(status::kUpperTab.position);
  lines.Line(11, false);
  window_.Write("Lower Tab Set   = ");
  frequencyDisplay_.WriteFreq(status::kLowerTab.position);

  lines.Line(13, r.memorySelected);
  // The status counts channels from 0, the page and WriteChannelLine from 1.
  const int channel = r.memoryChannel() + 1;
  window_.Write("Memory Chan: " + Padded(channel, 2) + " = ");
  memoryList_.WriteChannelLine(channel);
  if (r.memoryLocked) {
    window_.Write(" Locked");
  } else {
    // Left on at the end of the line; the next Line switches it off.
    window_.SetHighlight(true);
    window_.Write(" Shifted");
  }

  lines.Line(14, false);
  // The line end leaves the cursor at the start of row 15, below the heading, before the filter
  // readout is written.
  window_.WriteLine("IF Filters:");
  lines.End();
  ifDisplay_.WriteFilterReadout();

  lines.Line(18, filterModel_.keldraFilterModel);
  window_.Write("Configuration:");
  window_.Write(FilterModelName(filterModel_));
  lines.End();
}

void StatusPage::DrawSystemColumn(SlotsShown slots) {
  SavedWindowState saved(window_);
  OpenColumn(50, 78, kSystemColours);
  PageLines lines(window_);

  lines.Line(1, false);
  window_.Write("KELDRA SYSTEM {Ver 2.00}");

  lines.Line(3, memories_.autoMemory || memories_.autoVfo);
  if (memories_.autoMemory) window_.Write("Auto Mememory Feature ON");
  if (memories_.autoVfo) window_.Write("Auto VFO Feature ON");

  lines.Line(4, slots.loaded > 0);
  window_.Write("Frequency Slots Loaded: " + Padded(slots.loaded, 3));
  // Row 5 stays blank while no slots are loaded, as there is no selection to name.
  if (slots.loaded > 0) {
    lines.Line(5, false);
    window_.Write("Selected Slot = " + std::to_string(slots.selected));
  }

  lines.Line(7, link_.agcMonitored);
  window_.Write(link_.agcMonitored ? "AGC Line Is Monitored" : "AGC Line is ignored...");

  // The set Shift-F3 would put on the radio, read from the setup itself.
  lines.Line(9, false);
  window_.Write("Setup in <Shft F3> key:");
  // The setup is laid over a copy, so the radio's real status stays untouched while the usual
  // accessors decode the stored values. Positions count from 1 and the setup array from 0;
  // positions past kSetupLength keep the radio's current values.
  RadioStatus set = radio_;
  for (int p = 1; p <= kSetupLength; ++p) set.Set(p, setups_.setupA[static_cast<size_t>(p - 1)]);
  lines.Line(10, false);
  window_.Write(
      OperatingLine(set.operatingFreq(), set.operatingMode(), set.operatingBand(), set.selection()));

  lines.Line(11, false);
  window_.Write("Continous Tx Monitor ");
  if (activity_.continuousTxMonitor) window_.SetHighlight(true);
  window_.Write(activity_.continuousTxMonitor ? "ON" : "OFF");

  lines.Line(12, false);
  window_.Write("A C T I V E  F I L E S");
  lines.Line(13, false);
  window_.Write("- - - - - -  - - - - -");
  struct FileLine {
    const char* label;
    // A reference, so the table must not outlive the files it points at; it is used just within
    // this method.
    const ActiveFile& file;
  };
  const FileLine fileLines[] = {
      {"Memory Load: ", files_.memory}, {"Active Menu: ", files_.menu}, {"Active Log: ", files_.log}};
  int row = 14;
  for (const FileLine& f : fileLines) {
    lines.Line(row, false);
    window_.Write(f.label);
    // Labels differ in length (13 characters for the first, 12 for the last), so the names are
    // lined up by moving the cursor.
    window_.GotoXY(kFileNameColumn, row++);
    window_.Write(f.file.loaded && !f.file.name.empty() ? f.file.name : "(none)");
  }

  // Row 19 is the last inside the frame. The two texts and the gap take 11 + 3 + 11 = 25 of the 27
  // columns, so the row neither wraps nor scrolls the column.
  lines.Line(19, link_.rtsHigh);
  window_.Write(link_.rtsHigh ? "[RTS is HI]" : "[RTS is lo]");
  // Each signal has its own highlight, so the one for RTS ends before DTR is written.
  window_.SetHighlight(false);
  window_.Write("   ");
  if (link_.dtrHigh) window_.SetHighlight(true);
  window_.Write(link_.dtrHigh ? "[DTR is HI]" : "[DTR is lo]");
  lines.End();
}

}  // namespace keldra
