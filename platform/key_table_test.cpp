#include "platform/key_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

using Kind = KeyEvent::Kind;

KeyEvent K(uint8_t ch, uint8_t scan) {
  return {Kind::Key, {ch, scan}};
}
const KeyEvent kShiftDown{Kind::RightShiftDown, {}};
const KeyEvent kShiftUp{Kind::RightShiftUp, {}};

// Feeds one read at time 0 and lets every partial sequence run out.
std::vector<KeyEvent> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed(bytes, 0, out);
  decoder.Expire(1000, out);
  return out;
}

std::vector<KeyEvent> Expected(const KeySequence& entry) {
  if (entry.action == KeyAction::RightShift) return {kShiftDown};
  return {{Kind::Key, entry.key}};
}

std::string Printable(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    if (c == '\033') {
      text += "ESC";
    } else if (static_cast<unsigned char>(c) < 32 || c == 127) {
      text += "\\x" + std::to_string(static_cast<unsigned char>(c));
    } else {
      text += c;
    }
  }
  return text;
}

TEST(KeyTable, EveryEntryDecodesWholeSplitAndFollowed) {
  for (const KeySequence& entry : kKeySequences) {
    SCOPED_TRACE(Printable(entry.bytes));
    EXPECT_EQ(Decode(entry.bytes), Expected(entry));

    // The terminal's bytes may arrive one read at a time.
    KeyDecoder decoder;
    std::vector<KeyEvent> out;
    for (size_t i = 0; i < entry.bytes.size(); ++i) decoder.Feed(entry.bytes.substr(i, 1), i, out);
    decoder.Expire(1000, out);
    EXPECT_EQ(out, Expected(entry));

    // A key typed right after it is not swallowed into the sequence. (ESC O
    // followed by a letter is a cursor key, so Alt-O only stands alone.)
    if (entry.bytes == "\033O") continue;
    std::vector<KeyEvent> followed = Expected(entry);
    followed.push_back(entry.action == KeyAction::RightShift ? kShiftUp : K('z', 44));
    EXPECT_EQ(Decode(std::string(entry.bytes) + "z"), followed);
  }
}

// The terminal descriptions of the system say what each terminal sends; every
// key they name must come out as the PC key.
std::map<std::string, std::string> TerminalKeys(const std::string& term) {
  std::map<std::string, std::string> caps;
  std::string command = "infocmp -1 -x " + term + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return caps;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    size_t start = text.find_first_not_of(" \t");
    size_t equals = text.find('=');
    size_t end = text.rfind(',');
    if (start == std::string::npos || equals == std::string::npos || end == std::string::npos ||
        text[start] != 'k') {
      continue;
    }
    std::string value;
    for (size_t i = equals + 1; i < end; ++i) {
      char c = text[i];
      if (c == '\\' && i + 1 < end) {
        char n = text[++i];
        if (n == 'E' || n == 'e') {
          value += '\033';
        } else if (n >= '0' && n <= '7') {
          int code = 0;
          for (int d = 0; d < 3 && i < end && text[i] >= '0' && text[i] <= '7'; ++d)
            code = code * 8 + (text[i++] - '0');
          --i;
          value += static_cast<char>(code);
        } else {
          value += n == 's' ? ' ' : n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n;
        }
      } else if (c == '^' && i + 1 < end) {
        char n = text[++i];
        value += n == '?' ? '\x7f' : static_cast<char>(n & 0x1F);
      } else {
        value += c;
      }
    }
    caps[text.substr(start, equals - start)] = value;
  }
  pclose(pipe);
  return caps;
}

enum class Style { Xterm, Vt220, Rxvt };

TEST(KeyTable, KeysOfTheTerminalDescriptions) {
  const std::map<std::string, KeyEvent> common = {
      {"kcuu1", K(0, 72)},  {"kcud1", K(0, 80)},  {"kcub1", K(0, 75)},  {"kcuf1", K(0, 77)},
      {"khome", K(0, 71)},  {"kend", K(0, 79)},   {"kpp", K(0, 73)},    {"knp", K(0, 81)},
      {"kich1", K(0, 82)},  {"kdch1", K(0, 83)},  {"kcbt", K(0, 15)},   {"kbs", K(8, 14)},
      {"kLFT5", K(0, 115)}, {"kRIT5", K(0, 116)}, {"kEND5", K(0, 117)}, {"kNXT5", K(0, 118)},
      {"kHOM5", K(0, 119)}, {"kPRV5", K(0, 132)}, {"kf11", K(0, 133)},  {"kf12", kShiftDown},
  };
  auto fkeys = [](int firstCap, int count, uint8_t firstScan, std::map<std::string, KeyEvent>& keys) {
    for (int i = 0; i < count; ++i) keys["kf" + std::to_string(firstCap + i)] = K(0, firstScan + i);
  };
  const std::pair<const char*, Style> terminals[] = {
      {"xterm-256color", Style::Xterm}, {"tmux-256color", Style::Xterm}, {"screen", Style::Vt220},
      {"linux", Style::Vt220},          {"rxvt", Style::Rxvt},           {"rxvt-unicode", Style::Rxvt},
  };
  int checked = 0;
  for (const auto& [term, style] : terminals) {
    auto caps = TerminalKeys(term);
    if (caps.empty()) continue;
    std::map<std::string, KeyEvent> keys = common;
    fkeys(1, 10, 59, keys);
    if (style == Style::Xterm) {
      fkeys(13, 10, 84, keys);   // Shift-F1..F10
      fkeys(25, 10, 94, keys);   // Ctrl-F1..F10
      fkeys(49, 10, 104, keys);  // Alt-F1..F10
    } else {
      fkeys(13, 8, 86, keys);  // Shift-F3..F10
    }
    if (style == Style::Rxvt) fkeys(23, 10, 94, keys);  // Ctrl-F1..F10
    for (const auto& [cap, key] : keys) {
      auto found = caps.find(cap);
      if (found == caps.end()) continue;
      SCOPED_TRACE(std::string(term) + " " + cap + " " + Printable(found->second));
      EXPECT_EQ(Decode(found->second), std::vector<KeyEvent>{key});
      ++checked;
    }
  }
  RecordProperty("keysChecked", checked);
  if (checked == 0) GTEST_SKIP() << "no terminal descriptions on this system";
}

// xterm, VTE and konsole send the cursor keys in CSI form unless the program
// asks for application mode, which this one never does.
TEST(KeyTable, CursorKeysInNormalMode) {
  const std::pair<const char*, KeyEvent> cases[] = {
      {"\033[A", K(0, 72)},     {"\033[B", K(0, 80)},     {"\033[C", K(0, 77)},     {"\033[D", K(0, 75)},
      {"\033[H", K(0, 71)},     {"\033[F", K(0, 79)},     {"\033[1;5C", K(0, 116)}, {"\033[1;5F", K(0, 117)},
      {"\033[5;5~", K(0, 132)}, {"\033[6;5~", K(0, 118)}, {"\033[1;2D", K(0, 75)},  {"\033[Z", K(0, 15)},
  };
  for (const auto& [bytes, key] : cases) {
    SCOPED_TRACE(Printable(bytes));
    EXPECT_EQ(Decode(bytes), std::vector<KeyEvent>{key});
  }
}

TEST(KeyTable, SingleBytesAreThePcKeys) {
  const std::pair<const char*, KeyEvent> cases[] = {
      {"\x7f", K(8, 14)},  // Backspace and Ctrl-Backspace swap
      {"\x08", K(127, 14)}, {"\r", K(13, 28)},   {"\n", K(10, 36)},   {"\t", K(9, 15)},
      {"a", K('a', 30)},    {"A", K('A', 30)},   {"m", K('m', 50)},   {"1", K('1', 2)},
      {"!", K('!', 2)},     {"0", K('0', 11)},   {" ", K(' ', 57)},   {"/", K('/', 53)},
      {"+", K('+', 13)},    {"~", K('~', 41)},   {"|", K('|', 43)},   {"\x01", K(1, 30)},
      {"\x13", K(19, 31)},  {"\x11", K(17, 16)}, {"\x1c", K(28, 43)}, {"\x1a", K(26, 44)},
  };
  for (const auto& [bytes, key] : cases) {
    SCOPED_TRACE(Printable(bytes));
    EXPECT_EQ(Decode(bytes), std::vector<KeyEvent>{key});
  }
}

TEST(KeyTable, AltKeysAreEscBeforeTheKey) {
  EXPECT_EQ(Decode("\033x"), std::vector<KeyEvent>{K(0, 45)});
  EXPECT_EQ(Decode("\033X"), std::vector<KeyEvent>{K(0, 45)});
  EXPECT_EQ(Decode("\0331\0330"), (std::vector<KeyEvent>{K(0, 120), K(0, 129)}));
  // ESC O alone (Alt-Shift-O) waits for a possible cursor key, then is Alt-O.
  EXPECT_EQ(Decode("\033O"), std::vector<KeyEvent>{K(0, 24)});
  // ESC before a whole function key sequence is Alt with it (rxvt).
  EXPECT_EQ(Decode("\033\033[11~"), std::vector<KeyEvent>{K(0, 104)});
  EXPECT_EQ(Decode("\033\033[21~"), std::vector<KeyEvent>{K(0, 113)});
  EXPECT_EQ(Decode("\033\033OA"), std::vector<KeyEvent>{K(0, 72)});
}

TEST(KeyTable, LoneEscIsTheEscKeyOnceTheTimeIsUp) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("\033", 1000, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(decoder.DeadlineMs(), 1000 + KeyDecoder::kEscTimeoutMs);
  decoder.Expire(1000 + KeyDecoder::kEscTimeoutMs - 1, out);
  EXPECT_TRUE(out.empty());
  decoder.Expire(1000 + KeyDecoder::kEscTimeoutMs, out);
  EXPECT_EQ(out, std::vector<KeyEvent>{K(27, 1)});
  EXPECT_EQ(decoder.DeadlineMs(), -1);

  // A key read after the time ran out is a key of its own, not Alt.
  out.clear();
  decoder.Feed("\033", 2000, out);
  decoder.Feed("x", 2100, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{K(27, 1), K('x', 45)}));

  // Two Esc presses in one read.
  EXPECT_EQ(Decode("\033\033"), (std::vector<KeyEvent>{K(27, 1), K(27, 1)}));
}

TEST(KeyTable, SequenceSplitAcrossReadsWithinTheTime) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("\033[1", 0, out);
  decoder.Expire(20, out);
  decoder.Feed(";5", 25, out);
  decoder.Expire(50, out);
  decoder.Feed("D", 54, out);
  EXPECT_EQ(out, std::vector<KeyEvent>{K(0, 115)});

  // Broken off for too long, the start is dropped and the rest is typing.
  out.clear();
  decoder.Feed("\033[", 100, out);
  decoder.Feed("A", 200, out);
  EXPECT_EQ(out, std::vector<KeyEvent>{K('A', 30)});
}

TEST(KeyTable, UnknownSequencesAreDroppedWhole) {
  const char* cases[] = {
      "\033[99~",      // no such key
      "\033[1;3A",     // Alt-Up: no PC code here
      "\033[200~",     // start of a paste
      "\033[?1;2c",    // a device attribute report
      "\033O5x",       // keypad with a modifier
      "\033,",         // Alt-comma
      "\033[23$",      // rxvt Shift-F11
      "\033\033[99~",  // Alt with an unknown key
  };
  for (const char* bytes : cases) {
    SCOPED_TRACE(Printable(bytes));
    EXPECT_EQ(Decode(std::string(bytes) + "q"), std::vector<KeyEvent>{K('q', 16)});
  }
  // A control byte breaks a sequence off and is a key itself.
  EXPECT_EQ(Decode("\033[1\r"), std::vector<KeyEvent>{K(13, 28)});
  // An unfinished sequence at the end of the time is dropped.
  EXPECT_EQ(Decode("\033[1;5"), std::vector<KeyEvent>{});
}

TEST(KeyTable, F12HoldsRightShiftUntilTheNextKey) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("\033[24~", 0, out);
  EXPECT_TRUE(decoder.RightShiftHeld());
  decoder.Feed("\033[24;2~", 1, out);  // still held, not pressed twice
  decoder.Feed("a", 2, out);           // only lets go
  decoder.Feed("b", 3, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{kShiftDown, kShiftUp, K('b', 48)}));
  EXPECT_FALSE(decoder.RightShiftHeld());

  // A lone Esc lets go too, once it is known to be one.
  out.clear();
  decoder.Feed("\033[24~\033", 10, out);
  decoder.Expire(100, out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{kShiftDown, kShiftUp}));

  // Where the real right Shift key can be read, F12 is nothing.
  KeyDecoder console;
  console.SetRightShiftStandIn(false);
  out.clear();
  console.Feed("\033[24~a", 0, out);
  EXPECT_EQ(out, std::vector<KeyEvent>{K('a', 30)});
}

TEST(KeyTable, Utf8InputBecomesCp437) {
  EXPECT_EQ(Decode("\xC3\xA9"), std::vector<KeyEvent>{K(0x82, 0)});       // é
  EXPECT_EQ(Decode("\xE2\x96\x91"), std::vector<KeyEvent>{K(176, 0)});    // ░
  EXPECT_EQ(Decode("\xC2\xB1"), std::vector<KeyEvent>{K(241, 0)});        // ±
  EXPECT_EQ(Decode("\xE2\x82\xACq"), std::vector<KeyEvent>{K('q', 16)});  // € has no CP437 byte
  EXPECT_EQ(Decode("\xE2\x98\xBAq"), std::vector<KeyEvent>{K('q', 16)});  // ☺ is no typed key
  EXPECT_EQ(Decode("\xFFq"), std::vector<KeyEvent>{K('q', 16)});          // not UTF-8
  EXPECT_EQ(Decode("\xC3q"), std::vector<KeyEvent>{K('q', 16)});          // broken off
  EXPECT_EQ(Decode("\xE2\x96"), std::vector<KeyEvent>{});                 // never finished

  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.Feed("\xE2", 0, out);
  decoder.Feed("\x96", 1, out);
  decoder.Feed("\x93", 2, out);
  EXPECT_EQ(out, std::vector<KeyEvent>{K(178, 0)});  // ▓
}

}  // namespace
}  // namespace platform
