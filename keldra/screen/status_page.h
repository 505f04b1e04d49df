// The FT-980 and system status page of Ctrl-Q. Still to be built: the key
// says so and changes nothing.
#pragma once

namespace keldra {

class Messages;

class StatusPage {
 public:
  explicit StatusPage(Messages& messages) : messages_(messages) {}
  void Show();

 private:
  Messages& messages_;
};

}  // namespace keldra
