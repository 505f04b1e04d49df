/*
 * Builds the window in layers from a table holding one picture of box positions per model.
 * DrawFilterModel picks the picture, writes the texts, the carrier and the scale through the
 * window, then has BoxPainter set the boxes cell by cell over them, so what is drawn later wins.
 * Two marks stay independent: the edge follows the mode the radio is on, the colour follows the
 * stored lock.
 */
#include "keldra/screen/filter_model_display.h"

#include <string>

#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/filter_model_state.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {

constexpr int kWindowLeft = 25, kWindowTop = 2, kWindowRight = 53, kWindowBottom = 13;
// The boxes stand in the window shrunk by one cell on every side.
constexpr int kBoxLeft = kWindowLeft + 1, kBoxTop = kWindowTop + 1;
constexpr int kCarrierColumn = 35;
constexpr int kFilterModelColours = 8;

constexpr uint8_t kTopLeft = 218;      // ┌
constexpr uint8_t kTopRight = 191;     // ┐
constexpr uint8_t kEdge = 196;         // ─
constexpr uint8_t kCurrentEdge = 220;  // ▄
constexpr uint8_t kCrossing = 197;     // ┼
constexpr uint8_t kSide = 179;         // │

// The values index kPictures, so both must keep the same order.
enum class Model { Yaesu, Keldra, Afsk };

struct ModeBox {
  ModeLock family;
  int width;
  std::string_view label;  // the row under the top edge, │ written as '|'
  int labelShift;          // the label starts this many columns left of the box
};

constexpr ModeBox kUsbBox{ModeLock::Usb, 9, "|USB    |", 0};
constexpr ModeBox kLsbBox{ModeLock::Lsb, 9, "|    LSB|", 0};
// The leading blank falls in the column left of the box and clears it: in the YAESU picture the
// box starts at column 38 and the blank goes to 37.
constexpr ModeBox kFskBox{ModeLock::Fsk, 6, " | FSK|", 1};
constexpr ModeBox kCwBox{ModeLock::Cw, 5, "|CW |", 0};
constexpr int kAmFmWidth = 19;
// The current AM/FM box puts its mode name after blanks up to this column.
constexpr int kAmFmNameColumn = 16;

struct BoxPlace {
  const ModeBox& box;
  int column, row;  // the top edge, in the shrunk window
};

struct ModelPicture {
  Model model;
  std::string_view name;
  BoxPlace usb, lsb, fsk, cw;
};

constexpr ModelPicture kPictures[] = {
    {Model::Yaesu,
     "  YAESU Filter Model",
     {kUsbBox, 1, 3},
     {kLsbBox, 11, 3},
     {kFskBox, 13, 5},
     {kCwBox, 8, 6}},
    {Model::Keldra,
     "  KELDRA Filter Model",
     {kUsbBox, 4, 1},
     {kLsbBox, 8, 3},
     {kFskBox, 8, 5},
     {kCwBox, 8, 7}},
    {Model::Afsk,
     "KELDRA 'AFSK' Filter Model",
     {kUsbBox, 5, 1},
     {kLsbBox, 5, 3},
     {kFskBox, 7, 5},
     {kCwBox, 7, 7}},
};

// ╪══╧══╧══╪══╧══╧══╪: a mark every kHz, a tick every 3 kHz and the carrier.
constexpr std::string_view kScale =
    "\xD8\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xD8\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xD8";

// Draws one box into the cells at screen positions.
class BoxPainter {
 public:
  BoxPainter(TextWindow& window, const Palette& palette, ModeLock current, ModeLock lock, bool crossings)
      : window_(window), palette_(palette), current_(current), lock_(lock), crossings_(crossings) {}

  void Box(const BoxPlace& place) {
    // Both positions count from 1, hence the subtractions: the YAESU USB box at 1, 3 lands on
    // column 26 + 1 - 1 = 26, row 3 + 3 - 1 = 5.
    const int column = kBoxLeft + place.column - 1, row = kBoxTop + place.row - 1;
    const uint8_t attr = AttrFor(place.box.family);
    TopEdge(column, row, place.box.width, place.box.family, crossings_, attr);
    int c = column - place.box.labelShift;
    for (char ch : place.box.label) Put(c++, row + 1, ch == '|' ? kSide : static_cast<uint8_t>(ch), attr);
  }

  // The AM/FM box at a top-left cell of the screen: a crossing at the
  // carrier in every model, the mode name at the right when current.
  void AmFmBox(int column, int row, ModeCode mode) {
    const uint8_t attr = AttrFor(ModeLock::AmFm);
    TopEdge(column, row, kAmFmWidth, ModeLock::AmFm, true, attr);
    std::string label = "|";
    if (current_ == ModeLock::AmFm) {
      // Filled to 15 characters, so the name starts in the box's 16th column, screen column 41.
      // The blanks cover the carrier, which the shorter label below leaves visible.
      label.resize(kAmFmNameColumn - 1, ' ');
      label += mode == ModeCode::Fm ? "FM" : "AM";
    } else {
      label += " AM/FM";
    }
    int c = column;
    for (char ch : label) Put(c++, row + 1, ch == '|' ? kSide : static_cast<uint8_t>(ch), attr);
    Put(column + kAmFmWidth - 1, row + 1, kSide, attr);
  }

 private:
  uint8_t AttrFor(ModeLock family) {
    const uint8_t box = window_.textAttr;
    if (family != lock_) return box;
    // The window works out the locked colour: the letter is set, the resulting attribute read and
    // the old one put back, or the boxes drawn next would take the lock's colour too.
    window_.SetTextLetter(palette_.colours.hamDial);
    const uint8_t locked = window_.textAttr;
    window_.textAttr = box;
    return locked;
  }

  void TopEdge(int column, int row, int width, ModeLock family, bool crossing, uint8_t attr) {
    const uint8_t edge = family == current_ ? kCurrentEdge : kEdge;
    Put(column, row, kTopLeft, attr);
    for (int c = column + 1; c < column + width - 1; ++c) Put(c, row, edge, attr);
    Put(column + width - 1, row, kTopRight, attr);
    // Comes last because it replaces a cell of the finished edge: the KELDRA CW box covers columns
    // 33 to 37, so its middle cell, 35, becomes the crossing.
    if (crossing && kCarrierColumn >= column && kCarrierColumn < column + width)
      Put(kCarrierColumn, row, kCrossing, attr);
  }

  void Put(int column, int row, uint8_t ch, uint8_t attr) { window_.PutCell(column, row, {ch, attr}); }

  TextWindow& window_;
  const Palette& palette_;
  ModeLock current_;
  ModeLock lock_;
  bool crossings_;
};

Model ModelInUse(const FilterModel& filterModel) {
  // The AFSK flag counts only under the KELDRA model, so ClearFilterModel can leave it as it is.
  if (!filterModel.keldraFilterModel) return Model::Yaesu;
  return filterModel.afskFilterModel ? Model::Afsk : Model::Keldra;
}

}  // namespace

std::string_view FilterModelName(const FilterModel& filterModel) {
  // The view points into a string literal and stays valid for the whole run.
  return kPictures[static_cast<int>(ModelInUse(filterModel))].name;
}

FilterModelDisplay::FilterModelDisplay(RedrawSet& redraw, RadioStatus& radio, Palette& palette,
                                       TextWindow& window, FilterModel& filterModel,
                                       ActiveDisplays& activeDisplays)
    : redraw_(redraw),
      radio_(radio),
      palette_(palette),
      window_(window),
      filterModel_(filterModel),
      activeDisplays_(activeDisplays) {}

void FilterModelDisplay::ClearFilterModel() {
  filterModel_.keldraFilterModel = false;
  filterModel_.state.modeLock = ModeLock::None;
}

void FilterModelDisplay::DrawFilterModel() {
  // Leaving before Done keeps a pending request, so a call after the active display has gone still
  // draws.
  if (activeDisplays_.activeDisplayShown) return;
  RadioStatus& r = radio_;
  const Model model = ModelInUse(filterModel_);
  const ModelPicture& picture = kPictures[static_cast<int>(model)];
  const ModeCode mode = r.operatingMode();
  const ModeLock current = AlignFilterLock(mode);
  const bool amFmOnTop = model != Model::Yaesu && current == ModeLock::AmFm;

  SavedWindowState saved(window_);
  window_.Window(kWindowLeft, kWindowTop, kWindowRight, kWindowBottom);
  window_.SetBoxColours(kFilterModelColours);
  window_.ClearWindow();

  // The top row: the re-tuning amount of the KELDRA model, or the AM/FM box
  // there, or the radio's own filters.
  if (model == Model::Yaesu) {
    window_.Write("  NORMAL  | OPERATION");
  } else if (!amFmOnTop) {
    // Like the YAESU text, both have their '|' as the 11th character, screen column 35, where the
    // carrier continues below.
    window_.Write(model == Model::Afsk ? " M A R K  | " : "   B F O  | ");
    // The step counts in tens of Hz: 150 is shown as 1500 Hz.
    window_.Write(std::to_string(filterModel_.state.retuneStep * 10));
    window_.Write(" Hz");
  }
  // The carrier.
  for (int row = 2; row <= 6; ++row) {
    window_.GotoXY(kCarrierColumn - kWindowLeft + 1, row);
    window_.Write("|");
  }
  window_.GotoXY(2, 10);
  window_.Write(kScale);
  window_.GotoXY(1, 11);
  window_.Write("3 KHz     ^      -3 KHz");
  window_.GotoXY(1, 12);
  window_.Write(picture.name);

  // The boxes, in the colours of the window.
  const ModeLock lock = model == Model::Yaesu ? ModeLock::None : filterModel_.state.modeLock;
  // Under YAESU a lock left in the state colours no box, and the CW box, though it spans the
  // carrier column, keeps an unbroken edge.
  BoxPainter painter(window_, palette_, current, lock, model != Model::Yaesu);
  if (model == Model::Yaesu) painter.AmFmBox(kBoxLeft, kBoxTop, mode);
  // Goes before the USB box, whose top edge shares row 3 with this label and overwrites part of
  // it.
  if (amFmOnTop) painter.AmFmBox(kBoxLeft, kWindowTop, mode);
  painter.Box(picture.usb);
  painter.Box(picture.lsb);
  painter.Box(picture.fsk);
  // Must follow the FSK box: in the YAESU picture the right corner belongs at column 37, row 8,
  // where the FSK label has just put its blank.
  painter.Box(picture.cw);

  redraw_.Done(Redraw::FilterModel);
}

}  // namespace keldra
