// The link indicator at the bottom right: a "COM n / PC" block and an
// "FT980" block, with the control indicator between them.
#pragma once

namespace keldra {

class FrequencyDisplay;
class Link;
class TextWindow;

class LinkIndicator {
 public:
  LinkIndicator(TextWindow& window, FrequencyDisplay& frequencyDisplay, Link& link)
      : window_(window), frequencyDisplay_(frequencyDisplay), link_(link) {}

  void DrawLinkIndicator();

 private:
  TextWindow& window_;
  FrequencyDisplay& frequencyDisplay_;
  Link& link_;
};

}  // namespace keldra
