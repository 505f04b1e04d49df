// The active displays in rows 1-13 (the memory storage display here; the
// IF filter display joins it) and the rules by which one takes and gives
// back the keyboard: opened with the frame of the display's commands,
// closed, and Esc taking the displays away. The channel picker that runs
// while the memory display holds the keyboard is a dialogue.
#pragma once

namespace keldra {

class Cursor;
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
                 Popups& popups, Messages& messages, LinkIndicator& linkIndicator, MemoryList& memoryList)
      : redraw_(redraw),
        radio_(radio),
        palette_(palette),
        window_(window),
        cursor_(cursor),
        popups_(popups),
        messages_(messages),
        linkIndicator_(linkIndicator),
        memoryList_(memoryList) {}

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

  // An active display (filter, memory or status page) covers rows 1-13.
  bool activeDisplayShown = false;
  bool memoryShown = false;
  bool holdsKeyboard = false;

 private:
  void DrawFrame(int channelAtOpen);
  RedrawSet& redraw_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Cursor& cursor_;
  Popups& popups_;
  Messages& messages_;
  LinkIndicator& linkIndicator_;
  MemoryList& memoryList_;
};

}  // namespace keldra
