// Screen primitives of keldra: the current window with its cursor and text
// attribute written straight into video memory, the window-state stack,
// framed pop-ups that save the cells below them, frames and dividers, the
// colour set and its letters, cursor shapes, key reading, the three entry
// fields and the sound signals. Every display of the program draws through
// this class. Strings are code page 437 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/video.h"

namespace keldra {

class Keldra;

// A colour pair: text letter and background letter (k b g c r m y w; upper
// case is bright text, or blinking background).
struct ColourPair {
  char text;
  char background;
};

struct ColourSet {
  std::array<ColourPair, 10> box;
  char hamDial;
  char genDial;
  char hiColor;
  char txColor;
};

inline constexpr ColourSet kDefaultColours = {{{{'W', 'y'},
                                                {'w', 'k'},
                                                {'k', 'y'},
                                                {'W', 'c'},
                                                {'Y', 'b'},
                                                {'k', 'c'},
                                                {'k', 'g'},
                                                {'B', 'y'},
                                                {'Y', 'k'},
                                                {'G', 'k'}}},
                                              'C',
                                              'y',
                                              'R',
                                              'Y'};

// The colour of a letter (0-7), or -1 for a character that names none.
int ColourOfLetter(char letter);

struct WindowState {
  uint8_t x1, y1, x2, y2;
  uint8_t cursorColumn, cursorRow;  // window-relative
  uint8_t attr;
  char hiColor, txColor;
};

struct DisplayAdapter {
  int adapter = 9;  // 1 CGA ... 7 Hercules ... 9 VGA; -2 failed detection
  int mode = 2;     // graphics mode reported with it (colour page only)
  bool colour = true;
  uint16_t videoSegment = 0xB800;
  bool snow = false;
  uint8_t cursorBottom = 12;
  int videoPage = 0;
  bool directWrite = true;
  uint8_t startAttr = 0x07;
};

enum class KeyKind : uint8_t { Ordinary = 0, Extended = 1, None = 2 };

// The last key's code when no key is pending, and when the key needs no
// further dispatch.
inline constexpr uint8_t kNoKey = 0;
inline constexpr uint8_t kKeyHandled = 255;

// A key code as the program compares it: ASCII letters in upper case.
uint8_t UpperCaseKey(uint8_t code);

class Screen {
 public:
  static constexpr int kMaxWindowStates = 6;
  static constexpr int kLargeAreas = 2;
  static constexpr int kSmallAreas = 4;
  static constexpr int kLargeCells = 2000;
  static constexpr int kSmallCells = 666;

  explicit Screen(Keldra& keldra);
  // Start-up of the screen layer: adapter, popup counters, stack, sound and
  // blink flags, default colours.
  void Start();

  // --- the current window: text output at a window-relative cursor
  void Window(int x1, int y1, int x2, int y2);  // empty, inverted or off-screen: ignored
  void GotoXY(int column, int row);             // outside the window: ignored
  int WhereX() const;
  int WhereY() const;
  int AbsoluteX() const;
  int AbsoluteY() const;
  int WindowLeft() const { return x1_; }
  int WindowTop() const { return y1_; }
  int WindowWidth() const { return x2_ - x1_ + 1; }
  int WindowHeight() const { return y2_ - y1_ + 1; }
  // Writes at the cursor in textAttr, wrapping and scrolling in the window;
  // BEL rings (Beep), BS moves left, CR to column 1, LF down a row.
  void Write(std::string_view text);
  void WriteChar(uint8_t ch);
  void WriteLine(std::string_view text = {});  // text, then CR LF
  void ClearWindow();
  void ClearToEndOfLine();
  void InsertLine();
  void DeleteLine();  // the rows below the cursor move up one, a blank row enters at the bottom
  // Writes text straight into video memory from screen position (column,
  // row) in textAttr: no wrapping, no scrolling, the cursor stays. For texts
  // that end in the last cell of a window (the top line, the message line).
  void PutText(int column, int row, std::string_view text);
  uint8_t textAttr = 0x07;

  // --- window operations
  void FullScreenWindow();
  void RowsWindow(int n);
  void ClearMessageLine();
  void ShrinkWindow();
  int HalfWidth() const;
  int HalfHeight() const;
  void PushWindowState();
  void PopWindowState();
  int WindowStateDepth() const { return stackDepth_; }
  // The top line cleared in bright white on black, the cursor hidden; Open
  // pushes the window state first.
  void OpenTopLine();
  void SelectTopLine();
  void ClearTopLine();
  // The kept text forgotten and the top line cleared: the keys that leave
  // the menu entry behind.
  void DropKeptMessage();
  void RedrawKeptMessage();
  void MoveCursorByKey(uint8_t key);
  uint8_t horizontalStep = 1;
  uint8_t verticalStep = 1;
  // The kept top-line text (the menu entry in use).
  bool keptMessageSet = false;
  std::string keptMessage;

  // --- colours
  void SetTextLetter(char letter);
  void SetBackgroundLetter(char letter);
  void SetColourPair(char text, char background);
  void SetBoxColours(int n);
  void ReverseVideo();
  void NormalVideo();
  void HighIntensity();
  void LowIntensity();
  void SetBlink(bool on);
  void SetHighlight(bool on);
  void LoadDefaultColours();
  void ColourPage();
  ColourSet colours = kDefaultColours;
  bool blinkDisabled = false;
  // The settings of the configuration and the menu files (colour_settings.cpp).
  enum class ColourRole : uint8_t { HamDial, GenDial, HiColor, TxColor };
  void SetColourLetter(ColourRole role, char letter);
  // Pair n (0-9); a change of box 2 or box 5 redraws what they colour.
  void SetBoxPair(int n, ColourPair pair);
  void UseMonochrome();
  void UseDirectVideo();
  void SetBlinkAllowed(bool allowed);
  void SetSound(bool on);
  DisplayAdapter adapter;
  bool IsColour() const { return adapter.colour; }

  // Redraw requests the other subsystems raise and the main loop honours.
  bool fullRedrawPending = false;
  bool clockRedrawPending = false;
  bool frequencyDisplayStale = false;
  // Text scrolled the working area (rows 1-20) up; it stays for the
  // operator to read, and the main loop draws the area again at the next
  // key.
  bool workAreaScrolled = false;

  // --- pop-ups and frames
  void OpenPopup(int x1, int y1, int x2, int y2, char text, char background, int style,
                 std::string_view title);
  void ClosePopup();
  int OpenLargePopups() const { return openLarge_; }
  int OpenSmallPopups() const { return openSmall_; }
  void DrawBox(bool reverse, uint8_t corner);
  void DrawDivider(bool reverse, int column, int row, uint8_t junction);
  void HorizontalRun(int column, int row, int count, uint8_t ch);
  void VerticalRun(int column, int firstRow, int count, uint8_t ch);
  void WriteCentred(std::string_view text);  // lines separated by character 0
  void AskYesNo(bool defaultYes, bool cursorAfter);

  // --- cursor and keyboard
  void HideCursor();
  void RestoreCursor();
  void LineCursor();
  void BlockCursor();
  // The cursor shape found at start-up, set again when the program ends.
  void RestoreStartCursor();
  uint8_t startCursorStart = 6;
  uint8_t startCursorEnd = 7;
  void ReadCommandKey();
  uint8_t lastKey = 0;
  void SetLastKey(uint8_t code) { lastKey = code; }
  bool lastKeyExtended = false;
  bool altXSeen = false;
  uint8_t ReadMenuKey();
  // The waiting key's character or scan code, left in the buffer; keyKind
  // tells which (None: no key).
  uint8_t KeyWaiting();
  KeyKind keyKind = KeyKind::None;
  void FlushKeyboard();
  bool RightShiftDown();
  void NumLockOn();
  void NumLockOff();
  // Runs the clock until a key is waiting (every key wait of the program).
  void WaitForKey();
  std::string IntegerField(int column, int row, uint8_t attr, int maxDigits);
  std::string RealField(int column, int row, uint8_t attr, int maxIntegerDigits, int maxFractionChars);
  std::string TextArea(int topRow, int leftColumn, int rightColumn, uint8_t attr, int maxLength);
  uint8_t textAreaStatus = 0;
  uint8_t savedCursorStart = 6;
  uint8_t savedCursorEnd = 7;

  // --- hardware queries and sound
  bool PrinterReady();
  int SerialPortCount();
  void Beep();
  void Chirp(int hz, int ms);
  void Alarm();
  bool soundOn = true;

  // Direct video access, 1-based screen coordinates.
  platform::Cell CellAt(int column, int row) const;
  void PutCell(int column, int row, platform::Cell cell);

 private:
  // One popup's record; cells points into the fixed pool of its class.
  struct SaveArea {
    uint8_t left = 0, top = 0, width = 0, height = 0;
    platform::Cell* cells = nullptr;
    WindowState caller{};
    bool previousLarge = true;
  };
  WindowState CurrentState() const;
  void ApplyState(const WindowState& state);
  void SyncCursor();
  void Scroll();
  // A cell at a window-relative position in textAttr, without moving the
  // cursor; positions outside the window are dropped.
  void PutInWindow(int column, int row, uint8_t ch);
  void FillRow(int row, int fromColumn);  // window-relative, blanks in textAttr

  Keldra& k_;
  int x1_ = 1, y1_ = 1, x2_ = 80, y2_ = 25;
  int cursorX_ = 1, cursorY_ = 1;  // window-relative
  std::array<WindowState, kMaxWindowStates> stack_{};
  int stackDepth_ = 0;
  std::array<SaveArea, kLargeAreas> large_{};
  std::array<SaveArea, kSmallAreas> small_{};
  std::array<platform::Cell, kLargeAreas * kLargeCells> largePool_{};
  std::array<platform::Cell, kSmallAreas * kSmallCells> smallPool_{};
  int openLarge_ = 0;
  int openSmall_ = 0;
  bool mostRecentLarge_ = true;
};

// The guards below undo their work at the end of a scope, but not when the
// program is ending (platform::ProcessExit on its way to main): then the
// screen stays as the program left it, which is the last picture shown.

// The window state saved for a scope and put back at its end.
class SavedWindowState {
 public:
  explicit SavedWindowState(Screen& screen) : screen_(screen) { screen_.PushWindowState(); }
  ~SavedWindowState() {
    if (std::uncaught_exceptions() == unwinding_) screen_.PopWindowState();
  }
  SavedWindowState(const SavedWindowState&) = delete;
  SavedWindowState& operator=(const SavedWindowState&) = delete;

 private:
  Screen& screen_;
  int unwinding_ = std::uncaught_exceptions();
};

// A framed pop-up open for a scope: closed at its end unless Close came
// first.
class ScopedPopup {
 public:
  ScopedPopup(Screen& screen, int x1, int y1, int x2, int y2, ColourPair colours, int style,
              std::string_view title)
      : screen_(screen) {
    screen_.OpenPopup(x1, y1, x2, y2, colours.text, colours.background, style, title);
  }
  ~ScopedPopup() {
    if (std::uncaught_exceptions() == unwinding_) Close();
  }
  ScopedPopup(const ScopedPopup&) = delete;
  ScopedPopup& operator=(const ScopedPopup&) = delete;
  void Close() {
    if (!open_) return;
    open_ = false;
    screen_.ClosePopup();
  }

 private:
  Screen& screen_;
  bool open_ = true;
  int unwinding_ = std::uncaught_exceptions();
};

}  // namespace keldra
