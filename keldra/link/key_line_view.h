// The interface lines the operator keys, as a display shows them: the link
// drives RTS and DTR and tells the view of each change at once, so that a
// line's mark stands on the screen the moment the line does.
#pragma once

namespace keldra {

enum class KeyLine { Rts, Dtr };

class KeyLineView {
 public:
  virtual void KeyLineChanged(KeyLine line, bool high) = 0;

 protected:
  ~KeyLineView() = default;
};

}  // namespace keldra
