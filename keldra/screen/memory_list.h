// The memory storage display's list of channels (1-8 on the left, 9-16 on
// the right: frequency, mode and band of each) and the readouts the memory
// and status displays write at the cursor.
#pragma once

namespace keldra {

class RadioStatus;
class TextWindow;

class MemoryList {
 public:
  MemoryList(RadioStatus& radio, TextWindow& window) : radio_(radio), window_(window) {}

  // Channels 1 to n in the memory display's window, the highlighted one
  // highlighted.
  void WriteChannelList(int count, int highlighted);

  // The readouts at the cursor.
  void WriteBandName(int position);
  void WriteModeName(int position);
  void WriteFskShift();
  // Channel 1-16's frequency, mode and band; nothing for another number.
  void WriteChannelLine(int channel);

 private:
  RadioStatus& radio_;
  TextWindow& window_;
};

}  // namespace keldra
