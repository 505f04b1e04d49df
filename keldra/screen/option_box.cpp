/*
 * Runs a one-row pop-up in which keys move a highlight over a list of words. Run repeats key, new
 * choice, callback and redraw until a closing key, then returns the index it stands on; Esc
 * returns it just as Enter does, so there is no cancel.
 */
#include "keldra/screen/option_box.h"

#include "platform/pc_keys.h"

namespace keldra {

namespace {
constexpr int kBoxLeft = 40, kBoxTop = 22, kBoxBottom = 24;
constexpr int kBoxStyle = 2;
}  // namespace

int OptionBox::Run(const OptionBoxLayout& box, int current, const std::function<void(int)>& onKey) {
  const int count = static_cast<int>(box.choices.size());
  if (count == 0) return current;
  if (current < 0 || current >= count) current = 0;
  ScopedPopup popup(popups_, kBoxLeft, kBoxTop, box.rightEdge, kBoxBottom, palette_.colours.box[3], kBoxStyle,
                    box.title);
  const uint8_t boxAttr = window_.textAttr;
  const int row = kBoxTop + 1;
  auto draw = [&] {
    window_.textAttr = boxAttr;
    // Rewriting the whole line erases the previous highlight. PutText takes screen columns and
    // GotoXY window columns, so choice column 1 is screen column 41 for one and 1 for the other.
    window_.PutText(kBoxLeft + 1, row, box.line);
    const OptionChoice& choice = box.choices[current];
    // On black: the box's text colour over the black background, reverse
    // video on a monochrome screen.
    window_.textAttr = palette_.IsColour() ? static_cast<uint8_t>(boxAttr & 0x0F) : 0x70;
    window_.PutText(kBoxLeft + choice.column, row, choice.word);
    window_.textAttr = boxAttr;
    window_.GotoXY(choice.column, 1);
  };
  draw();
  for (;;) {
    keys_.ReadCommandKey();
    const uint8_t key = keys_.lastKey;
    const bool extended = keys_.lastKeyExtended;
    int next = current;
    bool leave = false;
    if (!extended && (key == platform::ch::kEnter || key == platform::ch::kEsc)) {
      leave = true;
    } else if (extended && key == box.ownScanCode) {
      leave = true;
    } else if ((!extended && key == ' ') || (extended && key == platform::scan::kRight)) {
      next = (current + 1) % count;
    } else if (extended && key == platform::scan::kLeft) {
      // Adding count - 1 keeps the dividend from going negative: with 4 choices, 0 becomes 3.
      next = (current + count - 1) % count;
    } else if (extended && key == platform::scan::kHome) {
      next = 0;
    } else if (extended && key == platform::scan::kEnd) {
      next = count - 1;
    } else {
      messages_.ShowMessage(MessageCode::ArrowKeysOnly);
      // Skipping the clearing below keeps the message on the line until an accepted key.
      continue;
    }
    messages_.ShowMessage(MessageCode::ClearLine);
    if (leave) return current;
    current = next;
    if (onKey) onKey(current);
    draw();
  }
}

}  // namespace keldra
