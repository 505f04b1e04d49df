// The FT-980 and system status page of Ctrl-Q. Still to be built: the key
// says so and changes nothing.
#pragma once

namespace keldra {

class Keldra;

class StatusPage {
 public:
  explicit StatusPage(Keldra& keldra) : k_(keldra) {}
  void Show();

 private:
  Keldra& k_;
};

}  // namespace keldra
