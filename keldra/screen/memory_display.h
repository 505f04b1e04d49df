// The active displays in rows 1-13 (the memory storage display here; the
// IF filter display joins it) and the rules by which one takes and gives
// back the keyboard: the F7 toggle, the frame with the display's commands,
// and Esc taking the displays away.
#pragma once

namespace keldra {

class Cursor;
class Exchange;
class Link;
class Memories;
class Messages;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class TextWindow;

class ActiveDisplays {
 public:
  ActiveDisplays(RedrawSet& redraw, RadioStatus& radio, Palette& palette, TextWindow& window, Cursor& cursor,
                 Popups& popups, Messages& messages, Exchange& exchange, Link& link, Memories& memories)
      : redraw_(redraw),
        radio_(radio),
        palette_(palette),
        window_(window),
        cursor_(cursor),
        popups_(popups),
        messages_(messages),
        exchange_(exchange),
        link_(link),
        memories_(memories) {}

  // F7: shows the memory storage display and runs its channel picker, or
  // takes it away.
  void ToggleMemoryDisplay();
  // Draws the memory storage display with a channel highlighted.
  void DrawMemoryDisplay(int highlighted);
  // Rebuilds rows 1-13 when Redraw::ActiveArea was asked for (each pass of
  // the main loop).
  void RefreshActiveArea(bool frame);
  // The memory display shown with the "Install FT980 Memory Channel"
  // question for the radio's channel (capture on a memory channel).
  void OfferChannelAtCapture();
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
  Exchange& exchange_;
  Link& link_;
  Memories& memories_;
};

}  // namespace keldra
