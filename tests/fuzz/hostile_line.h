// The radio's line with hostile bytes on it, for the fuzz targets that
// feed the CAT exchange: the simulated FT-980 answers, but every byte it
// sends passes an editor driven by the input, which lets bytes through,
// replaces them, drops them or puts garbage in front of them (wrong
// echoes, short and long replies, missing bytes and noise).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "ft980sim/sim_line.h"
#include "platform/serial_line.h"

namespace keldra_fuzz {

// The input as edits of the radio's bytes. An edit is one byte: its low
// six bits count bytes let through first, its top two bits say what
// happens to the byte after them: let through, replaced by the input's
// next byte, dropped, or preceded by the input's next byte. Once the input
// is spent every byte goes through.
class ByteEditor {
 public:
  enum class Kind : uint8_t { Pass, Replace, Drop, Insert };
  struct Edit {
    Kind kind = Kind::Pass;
    uint8_t value = 0;
  };

  ByteEditor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  Edit Next() {
    if (!editPending_) {
      if (at_ >= size_) return {};
      const uint8_t edit = data_[at_++];
      passes_ = edit & 0x3F;
      pending_ = static_cast<Kind>(edit >> 6);
      editPending_ = true;
    }
    if (passes_ > 0) {
      --passes_;
      return {};
    }
    editPending_ = false;
    Edit edit{pending_};
    if (pending_ == Kind::Replace || pending_ == Kind::Insert) edit.value = at_ < size_ ? data_[at_++] : 0;
    return edit;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool editPending_ = false;
  int passes_ = 0;
  Kind pending_ = Kind::Pass;
};

// The radio's line with the editor between the radio and the program.
class HostileLine final : public platform::SerialLine {
 public:
  explicit HostileLine(ByteEditor editor) : editor_(editor) {}

  ft980sim::Ft980& radio() { return radio_.radio(); }

  void Transmit(uint8_t byte, int64_t nowUs) override { radio_.Transmit(byte, nowUs); }
  bool Receive(uint8_t& byte, int64_t nowUs) override {
    if (!held_.empty()) {
      byte = held_.front();
      held_.pop_front();
      return true;
    }
    uint8_t sent = 0;
    while (radio_.Receive(sent, nowUs)) {
      const ByteEditor::Edit edit = editor_.Next();
      switch (edit.kind) {
        case ByteEditor::Kind::Pass: byte = sent; return true;
        case ByteEditor::Kind::Replace: byte = edit.value; return true;
        case ByteEditor::Kind::Drop: continue;
        case ByteEditor::Kind::Insert:
          byte = edit.value;
          held_.push_back(sent);
          return true;
      }
    }
    return false;
  }
  void SetSettings(const platform::LineSettings& settings) override { radio_.SetSettings(settings); }
  void SetOutputs(const platform::ModemOutputs& outputs, int64_t nowUs) override {
    radio_.SetOutputs(outputs, nowUs);
  }
  platform::ModemInputs Inputs(int64_t nowUs) override { return radio_.Inputs(nowUs); }
  // A byte held back behind an inserted one is due at once.
  int64_t NextEventUs() const override { return held_.empty() ? radio_.NextEventUs() : 0; }

 private:
  ft980sim::SimLine radio_;
  ByteEditor editor_;
  std::deque<uint8_t> held_;
};

}  // namespace keldra_fuzz
