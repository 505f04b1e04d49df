// What the terminal's keys send and which PC key each one is. Terminals
// (xterm, VTE, konsole, tmux, rxvt and the Linux console) send a function or
// cursor key as an escape sequence, a modifier as a parameter (;2 Shift, ;3
// Alt, ;5 Ctrl) and Alt+key as ESC before the key; the PC delivers a
// character and a BIOS scan code. kKeySequences holds every sequence and the
// few single bytes the terminal sends differently from the PC; KeyDecoder
// turns a stream of terminal bytes into PC keys.
//
// The right Shift key cannot be seen in a terminal: F12 stands in for it and
// holds "right Shift down" until the next key, which only releases it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace platform {

enum class KeyAction : uint8_t {
  kKey,         // deliver the PC key
  kRightShift,  // the stand-in for the right Shift key
};

struct KeySequence {
  std::string_view bytes;
  Key key;
  KeyAction action = KeyAction::kKey;
};

// clang-format off
inline constexpr KeySequence kKeySequences[] = {
    // Single bytes the terminal sends for keys the PC codes otherwise:
    // Backspace sends DEL and Ctrl-Backspace ^H, the reverse of the PC; a
    // raw terminal sends CR for Enter and LF only for Ctrl-J.
    {"\x7f", {8, 14}},   {"\x08", {127, 14}},
    {"\r", {13, 28}},    {"\n", {10, 36}},     {"\t", {9, 15}},
    {"\033[Z", {0, 15}},   {"\033\t", {0, 15}},        // Shift-Tab; the Linux console's

    // F1-F4: SS3 (xterm, VTE, konsole, tmux), CSI with modifiers, the older
    // SS3-with-modifier form, the Linux console and rxvt (vt220 numbering).
    {"\033OP", {0, 59}},    {"\033OQ", {0, 60}},    {"\033OR", {0, 61}},    {"\033OS", {0, 62}},
    {"\033[1;2P", {0, 84}}, {"\033[1;2Q", {0, 85}}, {"\033[1;2R", {0, 86}}, {"\033[1;2S", {0, 87}},
    {"\033[1;5P", {0, 94}}, {"\033[1;5Q", {0, 95}}, {"\033[1;5R", {0, 96}}, {"\033[1;5S", {0, 97}},
    {"\033[1;3P", {0, 104}}, {"\033[1;3Q", {0, 105}}, {"\033[1;3R", {0, 106}}, {"\033[1;3S", {0, 107}},
    {"\033O2P", {0, 84}},   {"\033O2Q", {0, 85}},   {"\033O2R", {0, 86}},   {"\033O2S", {0, 87}},
    {"\033O5P", {0, 94}},   {"\033O5Q", {0, 95}},   {"\033O5R", {0, 96}},   {"\033O5S", {0, 97}},
    {"\033O3P", {0, 104}},  {"\033O3Q", {0, 105}},  {"\033O3R", {0, 106}},  {"\033O3S", {0, 107}},
    {"\033[[A", {0, 59}},   {"\033[[B", {0, 60}},   {"\033[[C", {0, 61}},   {"\033[[D", {0, 62}},
    {"\033[[E", {0, 63}},
    {"\033[11~", {0, 59}},  {"\033[12~", {0, 60}},  {"\033[13~", {0, 61}},  {"\033[14~", {0, 62}},

    // F5-F10: CSI number ~ with modifiers.
    {"\033[15~", {0, 63}},   {"\033[17~", {0, 64}},   {"\033[18~", {0, 65}},
    {"\033[19~", {0, 66}},   {"\033[20~", {0, 67}},   {"\033[21~", {0, 68}},
    {"\033[15;2~", {0, 88}}, {"\033[17;2~", {0, 89}}, {"\033[18;2~", {0, 90}},
    {"\033[19;2~", {0, 91}}, {"\033[20;2~", {0, 92}}, {"\033[21;2~", {0, 93}},
    {"\033[15;5~", {0, 98}}, {"\033[17;5~", {0, 99}}, {"\033[18;5~", {0, 100}},
    {"\033[19;5~", {0, 101}}, {"\033[20;5~", {0, 102}}, {"\033[21;5~", {0, 103}},
    {"\033[15;3~", {0, 108}}, {"\033[17;3~", {0, 109}}, {"\033[18;3~", {0, 110}},
    {"\033[19;3~", {0, 111}}, {"\033[20;3~", {0, 112}}, {"\033[21;3~", {0, 113}},

    // rxvt Ctrl-F1..F10 (number ^), and Shift-F3..F10 of rxvt and the Linux
    // console (their Shift-F1 and F2 send what xterm sends for F11 and F12,
    // which keep the xterm meaning).
    {"\033[11^", {0, 94}},  {"\033[12^", {0, 95}},  {"\033[13^", {0, 96}},  {"\033[14^", {0, 97}},
    {"\033[15^", {0, 98}},  {"\033[17^", {0, 99}},  {"\033[18^", {0, 100}}, {"\033[19^", {0, 101}},
    {"\033[20^", {0, 102}}, {"\033[21^", {0, 103}},
    {"\033[25~", {0, 86}},  {"\033[26~", {0, 87}},  {"\033[28~", {0, 88}},  {"\033[29~", {0, 89}},
    {"\033[31~", {0, 90}},  {"\033[32~", {0, 91}},  {"\033[33~", {0, 92}},  {"\033[34~", {0, 93}},

    // F11 and F12 (the right Shift stand-in, with any modifier).
    {"\033[23~", {0, 133}}, {"\033[23;2~", {0, 135}}, {"\033[23;5~", {0, 137}}, {"\033[23;3~", {0, 139}},
    {"\033[24~", {}, KeyAction::kRightShift},   {"\033[24;2~", {}, KeyAction::kRightShift},
    {"\033[24;5~", {}, KeyAction::kRightShift}, {"\033[24;3~", {}, KeyAction::kRightShift},
    {"\033[24^", {}, KeyAction::kRightShift},   {"\033[24$", {}, KeyAction::kRightShift},

    // Arrows: normal and application cursor mode; Shift gives the plain
    // key, as on the PC; Ctrl in xterm, older konsole and rxvt forms.
    {"\033[A", {0, 72}},    {"\033[B", {0, 80}},    {"\033[C", {0, 77}},    {"\033[D", {0, 75}},
    {"\033OA", {0, 72}},    {"\033OB", {0, 80}},    {"\033OC", {0, 77}},    {"\033OD", {0, 75}},
    {"\033[1;2A", {0, 72}}, {"\033[1;2B", {0, 80}}, {"\033[1;2C", {0, 77}}, {"\033[1;2D", {0, 75}},
    {"\033[a", {0, 72}},    {"\033[b", {0, 80}},    {"\033[c", {0, 77}},    {"\033[d", {0, 75}},
    {"\033[1;5A", {0, 141}}, {"\033[1;5B", {0, 145}}, {"\033[1;5C", {0, 116}}, {"\033[1;5D", {0, 115}},
    {"\033O5A", {0, 141}},  {"\033O5B", {0, 145}},  {"\033O5C", {0, 116}},  {"\033O5D", {0, 115}},
    {"\033Oa", {0, 141}},   {"\033Ob", {0, 145}},   {"\033Oc", {0, 116}},   {"\033Od", {0, 115}},

    // Home and End: xterm (CSI and SS3), the vt220 numbers of the Linux
    // console and tmux, and rxvt's.
    {"\033[H", {0, 71}},     {"\033OH", {0, 71}},     {"\033[1~", {0, 71}},    {"\033[7~", {0, 71}},
    {"\033[1;2H", {0, 71}},  {"\033[1;5H", {0, 119}}, {"\033[7^", {0, 119}},
    {"\033[F", {0, 79}},     {"\033OF", {0, 79}},     {"\033[4~", {0, 79}},    {"\033[8~", {0, 79}},
    {"\033[1;2F", {0, 79}},  {"\033[1;5F", {0, 117}}, {"\033[8^", {0, 117}},

    // Ins, Del, PgUp, PgDn.
    {"\033[2~", {0, 82}},   {"\033[2;2~", {0, 82}},  {"\033[2;5~", {0, 146}}, {"\033[2^", {0, 146}},
    {"\033[3~", {0, 83}},   {"\033[3;2~", {0, 83}},  {"\033[3;5~", {0, 147}}, {"\033[3^", {0, 147}},
    {"\033[5~", {0, 73}},   {"\033[5;2~", {0, 73}},  {"\033[5;5~", {0, 132}}, {"\033[5^", {0, 132}},
    {"\033[6~", {0, 81}},   {"\033[6;2~", {0, 81}},  {"\033[6;5~", {0, 118}}, {"\033[6^", {0, 118}},

    // Enter of the numeric keypad in application mode.
    {"\033OM", {13, 28}},

    // Alt+letter and Alt+digit: ESC before the key, in either case.
    {"\033q", {0, 16}}, {"\033w", {0, 17}}, {"\033e", {0, 18}}, {"\033r", {0, 19}},
    {"\033t", {0, 20}}, {"\033y", {0, 21}}, {"\033u", {0, 22}}, {"\033i", {0, 23}},
    {"\033o", {0, 24}}, {"\033p", {0, 25}}, {"\033a", {0, 30}}, {"\033s", {0, 31}},
    {"\033d", {0, 32}}, {"\033f", {0, 33}}, {"\033g", {0, 34}}, {"\033h", {0, 35}},
    {"\033j", {0, 36}}, {"\033k", {0, 37}}, {"\033l", {0, 38}}, {"\033z", {0, 44}},
    {"\033x", {0, 45}}, {"\033c", {0, 46}}, {"\033v", {0, 47}}, {"\033b", {0, 48}},
    {"\033n", {0, 49}}, {"\033m", {0, 50}},
    {"\033Q", {0, 16}}, {"\033W", {0, 17}}, {"\033E", {0, 18}}, {"\033R", {0, 19}},
    {"\033T", {0, 20}}, {"\033Y", {0, 21}}, {"\033U", {0, 22}}, {"\033I", {0, 23}},
    {"\033O", {0, 24}}, {"\033P", {0, 25}}, {"\033A", {0, 30}}, {"\033S", {0, 31}},
    {"\033D", {0, 32}}, {"\033F", {0, 33}}, {"\033G", {0, 34}}, {"\033H", {0, 35}},
    {"\033J", {0, 36}}, {"\033K", {0, 37}}, {"\033L", {0, 38}}, {"\033Z", {0, 44}},
    {"\033X", {0, 45}}, {"\033C", {0, 46}}, {"\033V", {0, 47}}, {"\033B", {0, 48}},
    {"\033N", {0, 49}}, {"\033M", {0, 50}},
    {"\0331", {0, 120}}, {"\0332", {0, 121}}, {"\0333", {0, 122}}, {"\0334", {0, 123}},
    {"\0335", {0, 124}}, {"\0336", {0, 125}}, {"\0337", {0, 126}}, {"\0338", {0, 127}},
    {"\0339", {0, 128}}, {"\0330", {0, 129}},
};
// clang-format on

// The PC key of a byte the terminal sends as itself: the character with the
// scan code of its key on a US PC keyboard (control characters carry the
// scan code of their letter). Bytes 128 and above carry no scan code.
Key PlainKey(uint8_t ch);

// A PC key, or a change of the right Shift stand-in, decoded from input.
struct KeyEvent {
  enum class Kind : uint8_t { kKey, kRightShiftDown, kRightShiftUp };
  Kind kind = Kind::kKey;
  Key key;
  bool operator==(const KeyEvent&) const = default;
};

// Turns terminal bytes into PC keys. A sequence split across reads is kept
// until it is complete; a lone ESC is the Esc key once kEscTimeoutMs pass
// without another byte. Unknown sequences are dropped whole. UTF-8 input
// becomes the CP437 character, or nothing when the code page has none.
class KeyDecoder {
 public:
  static constexpr int64_t kEscTimeoutMs = 30;

  // Decodes bytes read at nowMs; a partial sequence whose time has run out
  // is settled first.
  void Feed(std::string_view bytes, int64_t nowMs, std::vector<KeyEvent>& out);
  // Settles a partial sequence whose time has run out.
  void Expire(int64_t nowMs, std::vector<KeyEvent>& out);
  // When the partial sequence held will be settled; -1 when none is held.
  int64_t DeadlineMs() const;

  // With the stand-in off (the real right Shift key can be read), F12 is
  // simply ignored.
  void SetRightShiftStandIn(bool on) { standIn_ = on; }
  bool RightShiftHeld() const { return held_; }

 private:
  void Decode(bool timeUp, std::vector<KeyEvent>& out);
  void Deliver(const KeySequence& entry, std::vector<KeyEvent>& out);

  std::string pending_;
  int64_t lastByteMs_ = 0;
  bool standIn_ = true;
  bool held_ = false;
};

}  // namespace platform
