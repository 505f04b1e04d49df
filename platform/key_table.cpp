#include "platform/key_table.h"

#include <array>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char kEsc = '\033';

// Every sequence stands for one key only.
constexpr bool SequencesAreUnique() {
  for (size_t i = 0; i < std::size(kKeySequences); ++i) {
    for (size_t j = i + 1; j < std::size(kKeySequences); ++j) {
      if (kKeySequences[i].bytes == kKeySequences[j].bytes) return false;
    }
  }
  return true;
}
static_assert(SequencesAreUnique());

// The rows of a US PC keyboard, unshifted and shifted, with the scan code of
// their first key.
struct KeyRow {
  std::string_view plain;
  std::string_view shifted;
  uint8_t firstScan;
};
constexpr std::array<KeyRow, 4> kPcRows = {{
    {"1234567890-=", "!@#$%^&*()_+", 2},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
}};
uint8_t ScanOfCharacter(char c) {
  if (c == ' ') return scan::kSpace;
  for (const KeyRow& row : kPcRows) {
    for (size_t i = 0; i < row.plain.size(); ++i) {
      if (row.plain[i] == c || row.shifted[i] == c) return static_cast<uint8_t>(row.firstScan + i);
    }
  }
  return 0;
}

const KeySequence* Find(std::string_view bytes) {
  for (const KeySequence& entry : kKeySequences) {
    if (entry.bytes == bytes) return &entry;
  }
  return nullptr;
}

// One step of decoding: how many bytes were used (0: more are needed) and
// the key they stand for, if any.
struct Step {
  size_t length = 0;
  const KeySequence* entry = nullptr;
  KeySequence own{};  // a key that is not in the table (plain and UTF-8 characters)
  bool hasOwn = false;
};

Step Need() {
  return {};
}
Step Dropped(size_t length) {
  return {length, nullptr, {}, false};
}
Step Entry(size_t length, const KeySequence* entry) {
  return {length, entry, {}, false};
}
Step Own(size_t length, Key key) {
  return {length, nullptr, {{}, key}, true};
}

bool InRange(char c, int low, int high) {
  auto u = static_cast<unsigned char>(c);
  return u >= low && u <= high;
}

// The extent of the escape sequence at the front of buf (buf[0] is ESC and
// buf has at least two bytes), by the syntax terminals use: CSI parameters
// and a final byte (rxvt also ends with '$'), SS3 with optional parameters
// and a final byte, the Linux console's ESC [ [ letter, or ESC and one key.
struct Extent {
  size_t length;
  bool complete;
};
Extent SequenceExtent(std::string_view buf) {
  const size_t n = buf.size();
  if (buf[1] == '[' || buf[1] == 'O') {
    size_t i = 2;
    if (buf[1] == '[' && i < n && buf[i] == '[') return n >= 4 ? Extent{4, true} : Extent{n, false};
    while (i < n && InRange(buf[i], 0x30, 0x3F)) ++i;
    if (buf[1] == '[') {
      while (i < n && InRange(buf[i], 0x20, 0x2F) && buf[i] != '$') ++i;
    }
    if (i == n) return {n, false};
    if (InRange(buf[i], 0x40, 0x7E) || (buf[1] == '[' && buf[i] == '$')) return {i + 1, true};
    return {i, true};  // broken off by a stray byte, which is decoded on its own
  }
  return {2, true};
}

Step DecodeEscape(std::string_view buf, bool timeUp) {
  static constexpr KeySequence kEscKey{"\033", kKeyEsc};
  if (buf.size() == 1) return timeUp ? Entry(1, &kEscKey) : Need();
  if (buf[1] == kEsc) {
    // ESC before a whole sequence is Alt with that key (rxvt's Alt-F1);
    // ESC before anything else was the Esc key by itself.
    Step inner = DecodeEscape(buf.substr(1), timeUp);
    if (inner.length == 0) return Need();
    if (inner.length <= 2) return Entry(1, &kEscKey);
    if (inner.entry == nullptr) return Dropped(1 + inner.length);
    const Key key = inner.entry->key;
    if (inner.entry->action == KeyAction::Key && key.ch == 0 && key.scan >= scan::kF1 &&
        key.scan <= scan::kF10) {
      return Own(1 + inner.length, ExtendedKey(static_cast<uint8_t>(key.scan - scan::kF1 + scan::kAltF1)));
    }
    inner.length += 1;
    return inner;
  }
  Extent extent = SequenceExtent(buf);
  if (!extent.complete) {
    if (!timeUp) return Need();
    // Nothing more came: what arrived is all there is (ESC O is Alt-O).
    return Entry(buf.size(), Find(buf));
  }
  return Entry(extent.length, Find(buf.substr(0, extent.length)));
}

Step DecodeUtf8(std::string_view buf, bool timeUp) {
  auto lead = static_cast<unsigned char>(buf[0]);
  size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                                                 : 0;
  if (length == 0) return Dropped(1);
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if (i >= buf.size()) return timeUp ? Dropped(buf.size()) : Need();
    if (!InRange(buf[i], 0x80, 0xBF)) return Dropped(i);
    code = code << 6 | (static_cast<unsigned char>(buf[i]) & 0x3F);
  }
  int byte = UnicodeToCp437(code);
  if (byte < 0x80) return Dropped(length);
  return Own(length, Key{static_cast<uint8_t>(byte), 0});
}

Step DecodeOne(std::string_view buf, bool timeUp) {
  if (buf[0] == kEsc) return DecodeEscape(buf, timeUp);
  if (InRange(buf[0], 0x80, 0xFF)) return DecodeUtf8(buf, timeUp);
  if (const KeySequence* entry = Find(buf.substr(0, 1))) return Entry(1, entry);
  return Own(1, PlainKey(static_cast<uint8_t>(buf[0])));
}

}  // namespace

Key PlainKey(uint8_t ch) {
  // Control characters whose key is not a letter: Ctrl-2 (NUL), Esc,
  // Ctrl-\ ] 6 and -.
  switch (ch) {
    case 0: return {0, 3};
    case ch::kEsc: return kKeyEsc;
    case 28: return {28, 43};
    case 29: return {29, 27};
    case 30: return {30, 7};
    case 31: return {31, 12};
    default: break;
  }
  if (ch >= 1 && ch <= 26) return {ch, ScanOfCharacter(static_cast<char>('a' + ch - 1))};
  if (ch < 0x80) return {ch, ScanOfCharacter(static_cast<char>(ch))};
  return {ch, 0};
}

void KeyDecoder::Feed(std::string_view bytes, int64_t nowMs, std::vector<KeyEvent>& out) {
  Expire(nowMs, out);
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastByteMs_ = nowMs;
  Decode(false, out);
}

void KeyDecoder::Expire(int64_t nowMs, std::vector<KeyEvent>& out) {
  if (!pending_.empty() && nowMs - lastByteMs_ >= kEscTimeoutMs) Decode(true, out);
}

int64_t KeyDecoder::DeadlineMs() const {
  return pending_.empty() ? -1 : lastByteMs_ + kEscTimeoutMs;
}

void KeyDecoder::Decode(bool timeUp, std::vector<KeyEvent>& out) {
  size_t pos = 0;
  while (pos < pending_.size()) {
    Step step = DecodeOne(std::string_view(pending_).substr(pos), timeUp);
    if (step.length == 0) break;
    pos += step.length;
    if (step.entry != nullptr) Deliver(*step.entry, out);
    if (step.hasOwn) Deliver(step.own, out);
  }
  pending_.erase(0, pos);
}

void KeyDecoder::Deliver(const KeySequence& entry, std::vector<KeyEvent>& out) {
  if (entry.action == KeyAction::RightShift) {
    if (standIn_ && !held_) {
      held_ = true;
      out.push_back({KeyEvent::Kind::RightShiftDown, {}});
    }
    return;
  }
  if (held_) {
    // The key after F12 only lets go of the right Shift key.
    held_ = false;
    out.push_back({KeyEvent::Kind::RightShiftUp, {}});
    return;
  }
  out.push_back({KeyEvent::Kind::Key, entry.key});
}

}  // namespace platform
