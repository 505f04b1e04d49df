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
#include "platform/pc_keys.h"

namespace platform {

enum class KeyAction : uint8_t {
  Key,         // deliver the PC key
  RightShift,  // the stand-in for the right Shift key
};

struct KeySequence {
  std::string_view bytes;
  Key key;
  KeyAction action = KeyAction::Key;
};

// clang-format off
inline constexpr KeySequence kKeySequences[] = {
    // Single bytes the terminal sends for keys the PC codes otherwise:
    // Backspace sends DEL and Ctrl-Backspace ^H, the reverse of the PC; a
    // raw terminal sends CR for Enter and LF only for Ctrl-J.
    {"\x7f", kKeyBackspace},   {"\x08", kKeyCtrlBackspace},
    {"\r", kKeyEnter},    {"\n", {ch::kLineFeed, scan::kLetterJ}},     {"\t", kKeyTab},
    {"\033[Z", ExtendedKey(scan::kTab)},   {"\033\t", ExtendedKey(scan::kTab)},        // Shift-Tab; the Linux console's

    // F1-F4: SS3 (xterm, VTE, konsole, tmux), CSI with modifiers, the older
    // SS3-with-modifier form, the Linux console and rxvt (vt220 numbering).
    {"\033OP", ExtendedKey(scan::kF1)},    {"\033OQ", ExtendedKey(scan::kF2)},    {"\033OR", ExtendedKey(scan::kF3)},    {"\033OS", ExtendedKey(scan::kF4)},
    {"\033[1;2P", ExtendedKey(scan::kShiftF1)}, {"\033[1;2Q", ExtendedKey(scan::kShiftF2)}, {"\033[1;2R", ExtendedKey(scan::kShiftF3)}, {"\033[1;2S", ExtendedKey(scan::kShiftF4)},
    {"\033[1;5P", ExtendedKey(scan::kCtrlF1)}, {"\033[1;5Q", ExtendedKey(scan::kCtrlF2)}, {"\033[1;5R", ExtendedKey(scan::kCtrlF3)}, {"\033[1;5S", ExtendedKey(scan::kCtrlF4)},
    {"\033[1;3P", ExtendedKey(scan::kAltF1)}, {"\033[1;3Q", ExtendedKey(scan::kAltF2)}, {"\033[1;3R", ExtendedKey(scan::kAltF3)}, {"\033[1;3S", ExtendedKey(scan::kAltF4)},
    {"\033O2P", ExtendedKey(scan::kShiftF1)},   {"\033O2Q", ExtendedKey(scan::kShiftF2)},   {"\033O2R", ExtendedKey(scan::kShiftF3)},   {"\033O2S", ExtendedKey(scan::kShiftF4)},
    {"\033O5P", ExtendedKey(scan::kCtrlF1)},   {"\033O5Q", ExtendedKey(scan::kCtrlF2)},   {"\033O5R", ExtendedKey(scan::kCtrlF3)},   {"\033O5S", ExtendedKey(scan::kCtrlF4)},
    {"\033O3P", ExtendedKey(scan::kAltF1)},  {"\033O3Q", ExtendedKey(scan::kAltF2)},  {"\033O3R", ExtendedKey(scan::kAltF3)},  {"\033O3S", ExtendedKey(scan::kAltF4)},
    {"\033[[A", ExtendedKey(scan::kF1)},   {"\033[[B", ExtendedKey(scan::kF2)},   {"\033[[C", ExtendedKey(scan::kF3)},   {"\033[[D", ExtendedKey(scan::kF4)},
    {"\033[[E", ExtendedKey(scan::kF5)},
    {"\033[11~", ExtendedKey(scan::kF1)},  {"\033[12~", ExtendedKey(scan::kF2)},  {"\033[13~", ExtendedKey(scan::kF3)},  {"\033[14~", ExtendedKey(scan::kF4)},

    // F5-F10: CSI number ~ with modifiers.
    {"\033[15~", ExtendedKey(scan::kF5)},   {"\033[17~", ExtendedKey(scan::kF6)},   {"\033[18~", ExtendedKey(scan::kF7)},
    {"\033[19~", ExtendedKey(scan::kF8)},   {"\033[20~", ExtendedKey(scan::kF9)},   {"\033[21~", ExtendedKey(scan::kF10)},
    {"\033[15;2~", ExtendedKey(scan::kShiftF5)}, {"\033[17;2~", ExtendedKey(scan::kShiftF6)}, {"\033[18;2~", ExtendedKey(scan::kShiftF7)},
    {"\033[19;2~", ExtendedKey(scan::kShiftF8)}, {"\033[20;2~", ExtendedKey(scan::kShiftF9)}, {"\033[21;2~", ExtendedKey(scan::kShiftF10)},
    {"\033[15;5~", ExtendedKey(scan::kCtrlF5)}, {"\033[17;5~", ExtendedKey(scan::kCtrlF6)}, {"\033[18;5~", ExtendedKey(scan::kCtrlF7)},
    {"\033[19;5~", ExtendedKey(scan::kCtrlF8)}, {"\033[20;5~", ExtendedKey(scan::kCtrlF9)}, {"\033[21;5~", ExtendedKey(scan::kCtrlF10)},
    {"\033[15;3~", ExtendedKey(scan::kAltF5)}, {"\033[17;3~", ExtendedKey(scan::kAltF6)}, {"\033[18;3~", ExtendedKey(scan::kAltF7)},
    {"\033[19;3~", ExtendedKey(scan::kAltF8)}, {"\033[20;3~", ExtendedKey(scan::kAltF9)}, {"\033[21;3~", ExtendedKey(scan::kAltF10)},

    // rxvt Ctrl-F1..F10 (number ^), and Shift-F3..F10 of rxvt and the Linux
    // console (their Shift-F1 and F2 send what xterm sends for F11 and F12,
    // which keep the xterm meaning).
    {"\033[11^", ExtendedKey(scan::kCtrlF1)},  {"\033[12^", ExtendedKey(scan::kCtrlF2)},  {"\033[13^", ExtendedKey(scan::kCtrlF3)},  {"\033[14^", ExtendedKey(scan::kCtrlF4)},
    {"\033[15^", ExtendedKey(scan::kCtrlF5)},  {"\033[17^", ExtendedKey(scan::kCtrlF6)},  {"\033[18^", ExtendedKey(scan::kCtrlF7)}, {"\033[19^", ExtendedKey(scan::kCtrlF8)},
    {"\033[20^", ExtendedKey(scan::kCtrlF9)}, {"\033[21^", ExtendedKey(scan::kCtrlF10)},
    {"\033[25~", ExtendedKey(scan::kShiftF3)},  {"\033[26~", ExtendedKey(scan::kShiftF4)},  {"\033[28~", ExtendedKey(scan::kShiftF5)},  {"\033[29~", ExtendedKey(scan::kShiftF6)},
    {"\033[31~", ExtendedKey(scan::kShiftF7)},  {"\033[32~", ExtendedKey(scan::kShiftF8)},  {"\033[33~", ExtendedKey(scan::kShiftF9)},  {"\033[34~", ExtendedKey(scan::kShiftF10)},

    // F11 and F12 (the right Shift stand-in, with any modifier).
    {"\033[23~", ExtendedKey(scan::kF11)}, {"\033[23;2~", ExtendedKey(scan::kShiftF11)}, {"\033[23;5~", ExtendedKey(scan::kCtrlF11)}, {"\033[23;3~", ExtendedKey(scan::kAltF11)},
    {"\033[24~", {}, KeyAction::RightShift},   {"\033[24;2~", {}, KeyAction::RightShift},
    {"\033[24;5~", {}, KeyAction::RightShift}, {"\033[24;3~", {}, KeyAction::RightShift},
    {"\033[24^", {}, KeyAction::RightShift},   {"\033[24$", {}, KeyAction::RightShift},

    // Arrows: normal and application cursor mode; Shift gives the plain
    // key, as on the PC; Ctrl in xterm, older konsole and rxvt forms.
    {"\033[A", ExtendedKey(scan::kUp)},    {"\033[B", ExtendedKey(scan::kDown)},    {"\033[C", ExtendedKey(scan::kRight)},    {"\033[D", ExtendedKey(scan::kLeft)},
    {"\033OA", ExtendedKey(scan::kUp)},    {"\033OB", ExtendedKey(scan::kDown)},    {"\033OC", ExtendedKey(scan::kRight)},    {"\033OD", ExtendedKey(scan::kLeft)},
    {"\033[1;2A", ExtendedKey(scan::kUp)}, {"\033[1;2B", ExtendedKey(scan::kDown)}, {"\033[1;2C", ExtendedKey(scan::kRight)}, {"\033[1;2D", ExtendedKey(scan::kLeft)},
    {"\033[a", ExtendedKey(scan::kUp)},    {"\033[b", ExtendedKey(scan::kDown)},    {"\033[c", ExtendedKey(scan::kRight)},    {"\033[d", ExtendedKey(scan::kLeft)},
    {"\033[1;5A", ExtendedKey(scan::kCtrlUp)}, {"\033[1;5B", ExtendedKey(scan::kCtrlDown)}, {"\033[1;5C", ExtendedKey(scan::kCtrlRight)}, {"\033[1;5D", ExtendedKey(scan::kCtrlLeft)},
    {"\033O5A", ExtendedKey(scan::kCtrlUp)},  {"\033O5B", ExtendedKey(scan::kCtrlDown)},  {"\033O5C", ExtendedKey(scan::kCtrlRight)},  {"\033O5D", ExtendedKey(scan::kCtrlLeft)},
    {"\033Oa", ExtendedKey(scan::kCtrlUp)},   {"\033Ob", ExtendedKey(scan::kCtrlDown)},   {"\033Oc", ExtendedKey(scan::kCtrlRight)},   {"\033Od", ExtendedKey(scan::kCtrlLeft)},

    // Home and End: xterm (CSI and SS3), the vt220 numbers of the Linux
    // console and tmux, and rxvt's.
    {"\033[H", ExtendedKey(scan::kHome)},     {"\033OH", ExtendedKey(scan::kHome)},     {"\033[1~", ExtendedKey(scan::kHome)},    {"\033[7~", ExtendedKey(scan::kHome)},
    {"\033[1;2H", ExtendedKey(scan::kHome)},  {"\033[1;5H", ExtendedKey(scan::kCtrlHome)}, {"\033[7^", ExtendedKey(scan::kCtrlHome)},
    {"\033[F", ExtendedKey(scan::kEnd)},     {"\033OF", ExtendedKey(scan::kEnd)},     {"\033[4~", ExtendedKey(scan::kEnd)},    {"\033[8~", ExtendedKey(scan::kEnd)},
    {"\033[1;2F", ExtendedKey(scan::kEnd)},  {"\033[1;5F", ExtendedKey(scan::kCtrlEnd)}, {"\033[8^", ExtendedKey(scan::kCtrlEnd)},

    // Ins, Del, PgUp, PgDn.
    {"\033[2~", ExtendedKey(scan::kIns)},   {"\033[2;2~", ExtendedKey(scan::kIns)},  {"\033[2;5~", ExtendedKey(scan::kCtrlIns)}, {"\033[2^", ExtendedKey(scan::kCtrlIns)},
    {"\033[3~", ExtendedKey(scan::kDel)},   {"\033[3;2~", ExtendedKey(scan::kDel)},  {"\033[3;5~", ExtendedKey(scan::kCtrlDel)}, {"\033[3^", ExtendedKey(scan::kCtrlDel)},
    {"\033[5~", ExtendedKey(scan::kPgUp)},   {"\033[5;2~", ExtendedKey(scan::kPgUp)},  {"\033[5;5~", ExtendedKey(scan::kCtrlPgUp)}, {"\033[5^", ExtendedKey(scan::kCtrlPgUp)},
    {"\033[6~", ExtendedKey(scan::kPgDn)},   {"\033[6;2~", ExtendedKey(scan::kPgDn)},  {"\033[6;5~", ExtendedKey(scan::kCtrlPgDn)}, {"\033[6^", ExtendedKey(scan::kCtrlPgDn)},

    // Enter of the numeric keypad in application mode.
    {"\033OM", kKeyEnter},

    // Alt+letter and Alt+digit: ESC before the key, in either case.
    {"\033q", ExtendedKey(scan::kAltQ)}, {"\033w", ExtendedKey(scan::kAltW)}, {"\033e", ExtendedKey(scan::kAltE)}, {"\033r", ExtendedKey(scan::kAltR)},
    {"\033t", ExtendedKey(scan::kAltT)}, {"\033y", ExtendedKey(scan::kAltY)}, {"\033u", ExtendedKey(scan::kAltU)}, {"\033i", ExtendedKey(scan::kAltI)},
    {"\033o", ExtendedKey(scan::kAltO)}, {"\033p", ExtendedKey(scan::kAltP)}, {"\033a", ExtendedKey(scan::kAltA)}, {"\033s", ExtendedKey(scan::kAltS)},
    {"\033d", ExtendedKey(scan::kAltD)}, {"\033f", ExtendedKey(scan::kAltF)}, {"\033g", ExtendedKey(scan::kAltG)}, {"\033h", ExtendedKey(scan::kAltH)},
    {"\033j", ExtendedKey(scan::kAltJ)}, {"\033k", ExtendedKey(scan::kAltK)}, {"\033l", ExtendedKey(scan::kAltL)}, {"\033z", ExtendedKey(scan::kAltZ)},
    {"\033x", ExtendedKey(scan::kAltX)}, {"\033c", ExtendedKey(scan::kAltC)}, {"\033v", ExtendedKey(scan::kAltV)}, {"\033b", ExtendedKey(scan::kAltB)},
    {"\033n", ExtendedKey(scan::kAltN)}, {"\033m", ExtendedKey(scan::kAltM)},
    {"\033Q", ExtendedKey(scan::kAltQ)}, {"\033W", ExtendedKey(scan::kAltW)}, {"\033E", ExtendedKey(scan::kAltE)}, {"\033R", ExtendedKey(scan::kAltR)},
    {"\033T", ExtendedKey(scan::kAltT)}, {"\033Y", ExtendedKey(scan::kAltY)}, {"\033U", ExtendedKey(scan::kAltU)}, {"\033I", ExtendedKey(scan::kAltI)},
    {"\033O", ExtendedKey(scan::kAltO)}, {"\033P", ExtendedKey(scan::kAltP)}, {"\033A", ExtendedKey(scan::kAltA)}, {"\033S", ExtendedKey(scan::kAltS)},
    {"\033D", ExtendedKey(scan::kAltD)}, {"\033F", ExtendedKey(scan::kAltF)}, {"\033G", ExtendedKey(scan::kAltG)}, {"\033H", ExtendedKey(scan::kAltH)},
    {"\033J", ExtendedKey(scan::kAltJ)}, {"\033K", ExtendedKey(scan::kAltK)}, {"\033L", ExtendedKey(scan::kAltL)}, {"\033Z", ExtendedKey(scan::kAltZ)},
    {"\033X", ExtendedKey(scan::kAltX)}, {"\033C", ExtendedKey(scan::kAltC)}, {"\033V", ExtendedKey(scan::kAltV)}, {"\033B", ExtendedKey(scan::kAltB)},
    {"\033N", ExtendedKey(scan::kAltN)}, {"\033M", ExtendedKey(scan::kAltM)},
    {"\0331", ExtendedKey(scan::kAlt1)}, {"\0332", ExtendedKey(scan::kAlt2)}, {"\0333", ExtendedKey(scan::kAlt3)}, {"\0334", ExtendedKey(scan::kAlt4)},
    {"\0335", ExtendedKey(scan::kAlt5)}, {"\0336", ExtendedKey(scan::kAlt6)}, {"\0337", ExtendedKey(scan::kAlt7)}, {"\0338", ExtendedKey(scan::kAlt8)},
    {"\0339", ExtendedKey(scan::kAlt9)}, {"\0330", ExtendedKey(scan::kAlt0)},
};
// clang-format on

// The PC key of a byte the terminal sends as itself: the character with the
// scan code of its key on a US PC keyboard (control characters carry the
// scan code of their letter). Bytes 128 and above carry no scan code.
Key PlainKey(uint8_t ch);

// A PC key, or a change of the right Shift stand-in, decoded from input.
struct KeyEvent {
  enum class Kind : uint8_t { Key, RightShiftDown, RightShiftUp };
  Kind kind = Kind::Key;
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
