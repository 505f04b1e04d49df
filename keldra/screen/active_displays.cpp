/*
 * Rebuilds rows 1-13 from flags that say which display is shown, whether it holds the keyboard and
 * whether it was opened with a frame. The opening, showing and closing methods set those flags
 * first and then call RebuildArea, which leads into RefreshActiveArea, where the area is cleared
 * and its new contents chosen. With no display left, the main screen's pictures are drawn or
 * requested again.
 */
#include "keldra/screen/active_displays.h"

#include <string>

#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/memories.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/if_display.h"
#include "keldra/screen/link_indicator.h"
#include "keldra/screen/memory_list.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {
constexpr int kAreaBottom = 13;
constexpr uint8_t kDoubleCorner = 0xC9;  // ╔
constexpr uint8_t kSingleCorner = 0xDA;  // ┌
constexpr uint8_t kTopJunction = 0xCB;   // ╦
}  // namespace

void ActiveDisplays::DrawMemoryDisplay(int highlighted) {
  SavedWindowState saved(window_);
  // Columns 24-78 leave the left of the area to the frame's key list, whose longest line is 22
  // letters.
  window_.Window(24, 3, 78, 13);
  window_.SetBoxColours(7);
  if (!palette_.IsColour() && !holdsKeyboard) window_.ReverseVideo();
  window_.ClearWindow();
  popups_.DrawBox(true, kDoubleCorner);
  popups_.DrawDivider(true, 0, 0, kTopJunction);
  memoryList_.WriteChannelList(Memories::kChannels, highlighted);
  window_.FullScreenWindow();
  window_.GotoXY(34, 2);
  window_.Write(" FT-980  M E M O R Y  S T O R A G E ");
}

// The frame of the display that holds the keyboard, with its keys.
void ActiveDisplays::RestoreFrameTop() {
  // frameTop_ is filled only by DrawFrame and emptied at each rebuild, so a display standing
  // without a frame gets no edge back.
  if (!frameTop_ || !activeDisplayShown || !(ifShown || memoryShown)) return;
  for (int column = 1; column <= 80; ++column) window_.PutCell(column, 1, (*frameTop_)[column - 1]);
}

void ActiveDisplays::DrawFrame() {
  SavedWindowState saved(window_);
  window_.Window(1, 1, 80, kAreaBottom);
  popups_.DrawBox(false, kSingleCorner);
  frameTop_.emplace();
  // Copied before the title and the keys are written, so that the copy holds the box edge alone.
  for (int column = 1; column <= 80; ++column) (*frameTop_)[column - 1] = window_.CellAt(column, 1);
  window_.ReverseVideo();
  window_.Write(" Active Display ");
  window_.NormalVideo();
  window_.HighIntensity();
  if (ifShown) {
    window_.Write(" C O M M A N D S: Arrows {Up/Dn/Home=SHIFT} {Lf/Rt/End=WIDTH}");
    return;
  }
  window_.GotoXY(1, 3);
  window_.WriteLine("C O M M A N D S");
  window_.WriteLine("---------------");
  window_.WriteChar(175);
  window_.WriteLine("Up/Dn");
  window_.WriteLine("\xAE Pick Channel");
  window_.WriteLine("<ESC> Abort-Ch: " + std::to_string(radio_.memoryChannel() + 1));
  window_.WriteLine();
  window_.WriteLine("<CR> Activate Chan");
  window_.WriteLine();
  if (radio_.memorySelected) window_.LowIntensity();
  window_.Write("Ins Writes VFO To Chan");
}

// RefreshActiveArea does nothing without a pending request, so one is made first and taken at
// once, without waiting for the main loop.
void ActiveDisplays::RebuildArea(bool frame) {
  redraw_.Request(Redraw::ActiveArea);
  RefreshActiveArea(frame);
}

void ActiveDisplays::RefreshActiveArea(bool frame) {
  if (!redraw_.Take(Redraw::ActiveArea)) return;
  activeDisplayShown = true;
  frameTop_.reset();
  {
    SavedWindowState saved(window_);
    window_.Window(1, 1, 80, kAreaBottom);
    window_.textAttr = 0x07;
    window_.ClearWindow();
  }
  // While the keyboard is held only the frame is drawn here: OpenIfDisplay draws the filter
  // picture itself afterwards, and the channel list needs its own call of DrawMemoryDisplay.
  if ((ifShown || memoryShown) && holdsKeyboard) {
    if (frame) DrawFrame();
  } else if (ifShown || memoryShown) {
    // A display opened by its key keeps the frame and legend it was opened
    // with when it is drawn again standing (the big-digit layout redraws
    // it with the frequency area).
    if (framed_) DrawFrame();
    if (ifShown) {
      ifDisplay_.DrawIfDisplay();
    } else {
      // The radio's channel number is raised by one for the list: 4 is highlighted as 5.
      DrawMemoryDisplay(radio_.memoryChannel() + 1);
    }
  } else {
    // Lowered before the main screen's pictures return, since the active files panel does not draw
    // while it is set.
    activeDisplayShown = false;
    // The main screen's pictures come back in the area (the link boxes and
    // the control indicator stand there in the big-digit layout).
    redraw_.Request(Redraw::FilterModel);
    redraw_.Request(Redraw::ActiveFilesPanel);
    linkIndicator_.DrawLinkIndicator();
    messages_.ShowControlIndicator();
  }
}

void ActiveDisplays::CloseMemoryDisplay() {
  memoryShown = false;
  RebuildArea(false);
}

void ActiveDisplays::OpenMemoryDisplay() {
  window_.Write("Memory Display Active");
  DropIfDisplay();
  memoryShown = true;
  holdsKeyboard = true;
  framed_ = true;
  RebuildArea(true);
  cursor_.BlockCursor();
}

void ActiveDisplays::ReleaseKeyboard() {
  cursor_.HideCursor();
  holdsKeyboard = false;
}

// Expects the keyboard to be released already: with holdsKeyboard still set, the rebuild would
// clear the area and draw neither frame nor list.
void ActiveDisplays::ShowMemoryDisplay() {
  DropIfDisplay();
  memoryShown = true;
  framed_ = false;
  RebuildArea(false);
}

bool ActiveDisplays::RemoveDisplays() {
  if (!activeDisplayShown) return false;
  window_.Write("Remove Display");
  DropIfDisplay();
  memoryShown = false;
  holdsKeyboard = false;
  RebuildArea(false);
  return true;
}

// Callers need not check for an IF display: without one nothing happens, so the band code is not
// restored twice.
void ActiveDisplays::DropIfDisplay() {
  if (!ifShown) return;
  ifShown = false;
  bandPlan_.RestoreBandCode();
}

void ActiveDisplays::OpenIfDisplay() {
  ifShown = true;
  holdsKeyboard = true;
  memoryShown = false;
  framed_ = true;
  RebuildArea(true);
  ifDisplay_.DrawIfDisplay();
}

void ActiveDisplays::CloseIfDisplay() {
  DropIfDisplay();
  RebuildArea(false);
}

void ActiveDisplays::ShowIfDisplay() {
  ifShown = true;
  memoryShown = false;
  framed_ = false;
  RebuildArea(false);
}

}  // namespace keldra
