// Framed pop-up windows that save the cells below them and the caller's
// window state, frames and dividers on the edges of the current window,
// runs of one character, centred multi-line texts and the "[y/n]" prompt.
//
// Each pop-up saves what it covers in one of two large (whole screen) or
// four small (up to 666 cells) fixed areas; pop-ups close strictly in the
// reverse order of opening across both classes.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

#include "keldra/screen/palette.h"
#include "keldra/screen/text_window.h"
#include "platform/video.h"

namespace keldra {

class Popups {
 public:
  static constexpr int kLargeAreas = 2;
  static constexpr int kSmallAreas = 4;
  static constexpr int kLargeCells = 2000;
  static constexpr int kSmallCells = 666;

  Popups(TextWindow& window, const Palette& palette);
  Popups(const Popups&) = delete;
  Popups& operator=(const Popups&) = delete;
  // None open.
  void Start();

  void OpenPopup(int x1, int y1, int x2, int y2, char text, char background, int style,
                 std::string_view title);
  void ClosePopup();
  int OpenLargePopups() const { return openLarge_; }
  int OpenSmallPopups() const { return openSmall_; }

  // Frames on the edges of the current window, which then shrinks inside
  // the frame.
  void DrawBox(bool reverse, uint8_t corner);
  void DrawDivider(bool reverse, int column, int row, uint8_t junction);
  void HorizontalRun(int column, int row, int count, uint8_t ch);
  void VerticalRun(int column, int firstRow, int count, uint8_t ch);
  void WriteCentred(std::string_view text);  // lines separated by character 0
  void AskYesNo(bool defaultYes, bool cursorAfter);

 private:
  // One popup's record; cells points into the fixed pool of its class.
  struct SaveArea {
    uint8_t left = 0, top = 0, width = 0, height = 0;
    platform::Cell* cells = nullptr;
    WindowState caller{};
    bool previousLarge = true;
  };

  TextWindow& window_;
  const Palette& palette_;
  std::array<SaveArea, kLargeAreas> large_{};
  std::array<SaveArea, kSmallAreas> small_{};
  std::array<platform::Cell, kLargeAreas * kLargeCells> largePool_{};
  std::array<platform::Cell, kSmallAreas * kSmallCells> smallPool_{};
  int openLarge_ = 0;
  int openSmall_ = 0;
  bool mostRecentLarge_ = true;
};

// A framed pop-up open for a scope: closed at its end unless Close came
// first; left open when the program is ending.
class ScopedPopup {
 public:
  ScopedPopup(Popups& popups, int x1, int y1, int x2, int y2, ColourPair colours, int style,
              std::string_view title)
      : popups_(popups) {
    popups_.OpenPopup(x1, y1, x2, y2, colours.text, colours.background, style, title);
  }
  ~ScopedPopup() {
    if (std::uncaught_exceptions() == unwinding_) Close();
  }
  ScopedPopup(const ScopedPopup&) = delete;
  ScopedPopup& operator=(const ScopedPopup&) = delete;
  void Close() {
    if (!open_) return;
    open_ = false;
    popups_.ClosePopup();
  }

 private:
  Popups& popups_;
  bool open_ = true;
  int unwinding_ = std::uncaught_exceptions();
};

}  // namespace keldra
