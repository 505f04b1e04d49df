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
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  s.Window(24, 3, 78, 13);
  s.SetBoxColours(7);
  if (!s.IsColour() && !holdsKeyboard) s.ReverseVideo();
  s.ClearWindow();
  s.DrawBox(true, kDoubleCorner);
  s.DrawDivider(true, 0, 0, kTopJunction);
  k_.memories.WriteChannelList(Memories::kChannels, highlighted);
  s.FullScreenWindow();
  s.GotoXY(34, 2);
  s.Write(" FT-980  M E M O R Y  S T O R A G E ");
}

void ActiveDisplays::DrawFrame(int channelAtOpen) {
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  s.Window(1, 1, 80, kAreaBottom);
  s.DrawBox(false, kSingleCorner);
  s.ReverseVideo();
  s.Write(" Active Display ");
  s.NormalVideo();
  s.HighIntensity();
  s.GotoXY(1, 3);
  s.WriteLine("C O M M A N D S");
  s.WriteLine("---------------");
  s.WriteChar(175);
  s.WriteLine("Up/Dn");
  s.WriteLine("\xAE Pick Channel");
  s.WriteLine("<ESC> Abort-Ch: " + std::to_string(channelAtOpen));
  s.WriteLine();
  s.WriteLine("<CR> Activate Chan");
  s.WriteLine();
  if (k_.radio.memorySelected) s.LowIntensity();
  s.Write("Ins Writes VFO To Chan");
}

void ActiveDisplays::RefreshActiveArea(bool frame) {
  if (!areaChanged) return;
  Screen& s = k_.screen;
  areaChanged = false;
  k_.activeDisplayShown = true;
  {
    SavedWindowState saved(s);
    s.Window(1, 1, 80, kAreaBottom);
    s.textAttr = 0x07;
    s.ClearWindow();
  }
  if (memoryShown && holdsKeyboard) {
    if (frame) DrawFrame(k_.radio.memoryChannel() + 1);
  } else if (memoryShown) {
    DrawMemoryDisplay(k_.radio.memoryChannel() + 1);
  } else {
    k_.activeDisplayShown = false;
    // The main screen's pictures come back in the area (the link boxes and
    // the control indicator stand there in the big-digit layout).
    k_.radio.modeDisplayStale = true;
    k_.activeFiles.panelStale = true;
    k_.link.DrawLinkIndicator();
    k_.messages.ShowControlIndicator();
  }
}

void ActiveDisplays::ToggleMemoryDisplay() {
  Screen& s = k_.screen;
  if (memoryShown) {
    memoryShown = false;
    areaChanged = true;
    RefreshActiveArea(false);
  } else {
    s.Write("Memory Display Active");
    memoryShown = true;
    holdsKeyboard = true;
    areaChanged = true;
    RefreshActiveArea(true);
    s.BlockCursor();
    k_.memories.MemoryDisplayLoop();
    s.HideCursor();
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

bool ActiveDisplays::RemoveDisplays() {
  if (!k_.activeDisplayShown) return false;
  k_.screen.Write("Remove Display");
  memoryShown = false;
  holdsKeyboard = false;
  areaChanged = true;
  RefreshActiveArea(false);
  return true;
}

}  // namespace keldra
