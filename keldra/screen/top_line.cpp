#include "keldra/screen/top_line.h"

namespace keldra {

namespace {
constexpr int kColumns = platform::Video::kColumns;
}  // namespace

void TopLine::OpenTopLine() {
  window_.PushWindowState();
  SelectTopLine();
}

void TopLine::SelectTopLine() {
  window_.Window(1, 1, kColumns, 1);
  window_.SetBoxColours(255);
  window_.ClearWindow();
  cursor_.HideCursor();
}

void TopLine::ClearTopLine() {
  if (keptMessageSet) return;
  OpenTopLine();
  window_.PopWindowState();
}

void TopLine::DropKeptMessage() {
  keptMessageSet = false;
  ClearTopLine();
}

void TopLine::RedrawKeptMessage() {
  if (!keptMessageSet) return;
  OpenTopLine();
  window_.SetBoxColours(0);
  window_.ClearWindow();
  // Straight into the cells: a text of 80 characters would otherwise scroll
  // the one-row window away as its last character is written.
  window_.PutText(1, 1, std::string_view(keptMessage).substr(0, kColumns));
  window_.PopWindowState();
}

}  // namespace keldra
