/*
 * Draws the memory storage display in the upper rows of the screen and gives those rows back to
 * the main screen's pictures. Opening, closing and offering a channel set the state flags and
 * areaChanged, then call RefreshActiveArea, which picks what to draw from those flags. The flags
 * must therefore be set before that call, and without areaChanged it does nothing.
 */
#include "keldra/screen/memory_display.h"

#include <string>

#include "keldra/keldra.h"

namespace keldra {

namespace {
constexpr int kAreaBottom = 13;
constexpr uint8_t kDoubleCorner = 0xC9;  // ╔
constexpr uint8_t kSingleCorner = 0xDA;  // ┌
constexpr uint8_t kTopJunction = 0xCB;   // ╦
}  // namespace

void ActiveDisplays::DrawMemoryDisplay(int highlighted) {
  SavedWindowState saved(k_.window);
  k_.window.Window(24, 3, 78, 13);
  k_.window.SetBoxColours(7);
  if (!k_.palette.IsColour() && !holdsKeyboard) k_.window.ReverseVideo();
  k_.window.ClearWindow();
  k_.popups.DrawBox(true, kDoubleCorner);
  k_.popups.DrawDivider(true, 0, 0, kTopJunction);
  k_.memories.WriteChannelList(Memories::kChannels, highlighted);
  // The title goes on row 2, above the window that starts at row 3, so it needs full-screen
  // coordinates.
  k_.window.FullScreenWindow();
  k_.window.GotoXY(34, 2);
  k_.window.Write(" FT-980  M E M O R Y  S T O R A G E ");
}

void ActiveDisplays::DrawFrame(int channelAtOpen) {
  SavedWindowState saved(k_.window);
  k_.window.Window(1, 1, 80, kAreaBottom);
  k_.popups.DrawBox(false, kSingleCorner);
  k_.window.ReverseVideo();
  k_.window.Write(" Active Display ");
  k_.window.NormalVideo();
  k_.window.HighIntensity();
  k_.window.GotoXY(1, 3);
  k_.window.WriteLine("C O M M A N D S");
  k_.window.WriteLine("---------------");
  k_.window.WriteChar(175);
  k_.window.WriteLine("Up/Dn");
  k_.window.WriteLine("\xAE Pick Channel");
  k_.window.WriteLine("<ESC> Abort-Ch: " + std::to_string(channelAtOpen));
  k_.window.WriteLine();
  k_.window.WriteLine("<CR> Activate Chan");
  k_.window.WriteLine();
  // The Ins line is dimmed while a memory is selected; being the last one written, it leaves the
  // other commands bright.
  if (k_.radio.memorySelected) k_.window.LowIntensity();
  k_.window.Write("Ins Writes VFO To Chan");
}

// While the display holds the keyboard only the command frame is drawn here, and only if asked
// for; otherwise the list is drawn. The radio's channel counts from 0 and the display from 1, so
// channel 0 is shown as 1.
void ActiveDisplays::RefreshActiveArea(bool frame) {
  if (!areaChanged) return;
  areaChanged = false;
  activeDisplayShown = true;
  {
    // The block ends before the drawing starts, so the grey-on-black attribute and the window used
    // for clearing do not carry over into it.
    SavedWindowState saved(k_.window);
    k_.window.Window(1, 1, 80, kAreaBottom);
    k_.window.textAttr = 0x07;
    k_.window.ClearWindow();
  }
  if (memoryShown && holdsKeyboard) {
    if (frame) DrawFrame(k_.radio.memoryChannel() + 1);
  } else if (memoryShown) {
    DrawMemoryDisplay(k_.radio.memoryChannel() + 1);
  } else {
    // Takes back the true set above: nothing is shown now, and RemoveDisplays relies on this flag
    // to report that there is nothing to remove.
    activeDisplayShown = false;
    // The main screen's pictures come back in the area (the link boxes and
    // the control indicator stand there in the big-digit layout).
    k_.redraw.Request(Redraw::FilterModel);
    k_.activeFilesPanel.files.panelStale = true;
    k_.link.DrawLinkIndicator();
    k_.messages.ShowControlIndicator();
  }
}

void ActiveDisplays::ToggleMemoryDisplay() {
  if (memoryShown) {
    memoryShown = false;
    areaChanged = true;
    RefreshActiveArea(false);
  } else {
    k_.window.Write("Memory Display Active");
    memoryShown = true;
    // Set before the refresh, which would otherwise draw the list instead of the command frame.
    holdsKeyboard = true;
    areaChanged = true;
    RefreshActiveArea(true);
    k_.cursor.BlockCursor();
    k_.memories.MemoryDisplayLoop();
    k_.cursor.HideCursor();
    // Only the keyboard is given up. memoryShown stays true, so the next toggle closes the
    // display.
    holdsKeyboard = false;
  }
  k_.exchange.SendAndRead(CmdReadStatus);
}

void ActiveDisplays::OfferChannelAtCapture() {
  memoryShown = true;
  areaChanged = true;
  RefreshActiveArea(false);
  k_.memories.OfferMemoryChannel(k_.radio.memoryChannel() + 1);
}

// Returns false without touching the screen when no display is up, so the caller can tell whether
// the key was used.
bool ActiveDisplays::RemoveDisplays() {
  if (!activeDisplayShown) return false;
  k_.window.Write("Remove Display");
  memoryShown = false;
  holdsKeyboard = false;
  areaChanged = true;
  RefreshActiveArea(false);
  return true;
}

}  // namespace keldra
