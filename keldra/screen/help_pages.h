// The four help pages of F1 in a pop-up, turned with PgUp, PgDn, Home, End
// and the arrows; any other key closes them.
#pragma once

namespace keldra {

class Keldra;

class HelpPages {
 public:
  explicit HelpPages(Keldra& keldra) : k_(keldra) {}
  void Show();

 private:
  void DrawPage(int page);
  Keldra& k_;
};

}  // namespace keldra
