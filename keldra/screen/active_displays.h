// The active displays in rows 1-13 (the memory storage display here, the
// IF filter display in if_display.h) and the rules by which one takes and
// gives back the keyboard: opened with the frame of the display's commands,
// closed, and Esc taking the displays away. At most one is shown. The key
// loops that run while a display holds the keyboard are dialogues.
#pragma once

#include <array>
#include <optional>

#include "platform/video.h"

namespace keldra {

class BandPlan;
class Cursor;
class IfDisplay;
class LinkIndicator;
class MemoryList;
class Messages;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class TextWindow;

class ActiveDisplays {
 public:
  ActiveDisplays(RedrawSet& redraw, RadioStatus& radio, Palette& palette, TextWindow& window, Cursor& cursor,
                 Popups& popups, Messages& messages, LinkIndicator& linkIndicator, MemoryList& memoryList,
                 IfDisplay& ifDisplay, BandPlan& bandPlan)
      : redraw_(redraw),
        radio_(radio),
        palette_(palette),
        window_(window),
        cursor_(cursor),
        popups_(popups),
        messages_(messages),
        linkIndicator_(linkIndicator),
        memoryList_(memoryList),
        ifDisplay_(ifDisplay),
        bandPlan_(bandPlan) {}

  // F7 opening the memory storage display: it holds the keyboard, with the
  // frame of its commands and the block cursor, for the channel picker.
  void OpenMemoryDisplay();
  // The picker is done: the display stays, the keyboard is the main loop's.
  void ReleaseKeyboard();
  // F7 again: the memory display taken away.
  void CloseMemoryDisplay();
  // The memory display shown without the keyboard.
  void ShowMemoryDisplay();
  // Draws the memory storage display with a channel highlighted.
  void DrawMemoryDisplay(int highlighted);
  // Rebuilds rows 1-13 when Redraw::ActiveArea was asked for (each pass of
  // the main loop).
  void RefreshActiveArea(bool frame);
  // Esc in the main loop: true when a display was taken away.
  bool RemoveDisplays();

  // F8 opening the IF filter display: it holds the keyboard, with the
  // frame of its commands, for its key loop.
  void OpenIfDisplay();
  // F8 again: the IF display taken away.
  void CloseIfDisplay();
  // The IF display shown without the keyboard.
  void ShowIfDisplay();

  // The top line was cleared at the end of a pass: the top edge of a
  // display's frame standing there comes back.
  void RestoreFrameTop();

  // An active display (filter, memory or status page) covers rows 1-13.
  bool activeDisplayShown = false;
  bool memoryShown = false;
  bool ifShown = false;
  bool holdsKeyboard = false;

 private:
  void DrawFrame();
  // Rows 1-13 rebuilt at once, with the frame when wanted.
  void RebuildArea(bool frame);
  // The IF display no longer shown: the band scale it kept aside comes
  // back.
  void DropIfDisplay();
  RedrawSet& redraw_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Cursor& cursor_;
  Popups& popups_;
  Messages& messages_;
  LinkIndicator& linkIndicator_;
  MemoryList& memoryList_;
  IfDisplay& ifDisplay_;
  BandPlan& bandPlan_;
  // The display shown was opened by its key, with the frame of its
  // commands (not shown by a typed word, without one).
  bool framed_ = false;
  // Row 1 as the frame drew it, while the frame stands.
  std::optional<std::array<platform::Cell, 80>> frameTop_;
};

}  // namespace keldra
