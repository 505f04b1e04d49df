// The manual pages against the programs: every option that a program's
// --help lists stands in the OPTIONS section of its page, and the page
// lists no option the program does not have. An option added to a program
// fails here until its page says it too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Program {
  const char* name;
  const char* path;
};

constexpr Program kPrograms[] = {
    {"keldra", KELDRA_PATH},     {"freqlist", FREQLIST_PATH}, {"rigmenu", RIGMENU_PATH},
    {"portinit", PORTINIT_PATH}, {"ft980sim", FT980SIM_PATH},
};

using Options = std::set<std::string>;

// What a command prints on standard output, with standard input from
// /dev/null; empty when it cannot be run.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " </dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string PageText(const std::string& name) {
  std::ifstream in(std::string(KELDRA_MAN_DIR) + "/" + name + ".1");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StartsOption(std::string_view text) {
  return text.size() > 1 && text[0] == '-' &&
         (text[1] == '-' || std::isalpha(static_cast<unsigned char>(text[1])));
}

// The option names of one entry of an option list: "--help, --version"
// names two, "--comN PATH" and "--signal F[,F..]" one each.
void AddOptionNames(std::string_view entry, Options& options) {
  size_t start = 0;
  while (start <= entry.size()) {
    size_t comma = entry.find(',', start);
    if (comma == std::string_view::npos) comma = entry.size();
    std::string_view piece = entry.substr(start, comma - start);
    piece.remove_prefix(std::min(piece.find_first_not_of(' '), piece.size()));
    if (StartsOption(piece)) options.emplace(piece.substr(0, piece.find_first_of(" =[")));
    start = comma + 1;
  }
}

// A --help lists its options on lines indented a little, the name column
// ending where two blanks begin the description. Deeper lines continue a
// description; a "- " line is a bullet of prose.
Options HelpOptions(const std::string& help) {
  Options options;
  for (const std::string& line : Lines(help)) {
    size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos || indent == 0 || indent > 6) continue;
    std::string_view rest = std::string_view(line).substr(indent);
    if (!StartsOption(rest)) continue;
    AddOptionNames(rest.substr(0, rest.find("  ")), options);
  }
  return options;
}

// The words of a macro line, quotes respected: .BR "--a" ", " "--b".
std::vector<std::string> MacroArguments(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (text[i] == '"') {
      for (++i; i < text.size(); ++i) {
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
          word += '"';
          ++i;
        } else if (text[i] == '"') {
          ++i;
          break;
        } else {
          word += text[i];
        }
      }
    } else {
      while (i < text.size() && text[i] != ' ') word += text[i++];
    }
    words.push_back(word);
  }
  return words;
}

// Roff text as it reads: font changes and zero-width marks gone, "\-" a
// dash.
std::string PlainText(std::string_view roff) {
  std::string plain;
  for (size_t i = 0; i < roff.size(); ++i) {
    if (roff[i] != '\\' || i + 1 == roff.size()) {
      plain += roff[i];
      continue;
    }
    char escape = roff[++i];
    if (escape == '-') {
      plain += '-';
    } else if (escape == '(') {
      i += 2;  // a named character such as \(em
    } else if (escape == 'f' && i + 1 < roff.size()) {
      if (roff[i + 1] == '(') {
        i += 3;
      } else if (roff[i + 1] == '[') {
        i = std::min(roff.find(']', i), roff.size());
      } else {
        ++i;
      }
    } else if (escape == 'e') {
      plain += '\\';
    }  // \& \| \/ \, and the like print nothing
  }
  return plain;
}

// A tag line of the page as it reads: a font macro's words joined (the
// alternating ones such as .BI without blanks), or plain text.
std::string TagText(const std::string& line) {
  if (line.empty() || line[0] != '.') return PlainText(line);
  size_t space = line.find(' ');
  std::string macro = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
  std::vector<std::string> words = MacroArguments(
      space == std::string::npos ? std::string_view() : std::string_view(line).substr(space + 1));
  const bool alternating = Options{"BI", "BR", "IB", "IR", "RB", "RI"}.count(macro) > 0;
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty() && !alternating) joined += ' ';
    joined += word;
  }
  return PlainText(joined);
}

// The tags of the page's OPTIONS section: the line after each .TP (or .TQ),
// or the tag of an .IP.
Options PageOptions(const std::string& page) {
  Options options;
  bool inOptions = false;
  bool tagNext = false;
  for (const std::string& line : Lines(page)) {
    if (line.rfind(".SH", 0) == 0) {
      inOptions = line.find("OPTIONS") != std::string::npos;
      continue;
    }
    if (!inOptions) continue;
    if (tagNext) {
      AddOptionNames(TagText(line), options);
      tagNext = false;
    } else if (line == ".TP" || line == ".TQ") {
      tagNext = true;
    } else if (line.rfind(".IP ", 0) == 0) {
      std::vector<std::string> words = MacroArguments(std::string_view(line).substr(4));
      if (!words.empty()) AddOptionNames(PlainText(words.front()), options);
    }
  }
  return options;
}

std::string Listed(const Options& options) {
  std::string text;
  for (const std::string& option : options) text += (text.empty() ? "" : " ") + option;
  return text.empty() ? "(none)" : text;
}

TEST(ManualPages, OptionsAreThoseOfTheHelp) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const Options help = HelpOptions(Output(std::string(program.path) + " --help"));
    // Every program has these two: a help that yields neither was not read.
    ASSERT_TRUE(help.count("--help") && help.count("--version")) << Listed(help);
    const std::string page = PageText(program.name);
    ASSERT_FALSE(page.empty()) << "no page " << program.name << ".1 in " << KELDRA_MAN_DIR;
    const Options onPage = PageOptions(page);
    Options missing, extra;
    for (const std::string& option : help)
      if (!onPage.count(option)) missing.insert(option);
    for (const std::string& option : onPage)
      if (!help.count(option)) extra.insert(option);
    EXPECT_TRUE(missing.empty()) << "in --help, not on the page: " << Listed(missing);
    EXPECT_TRUE(extra.empty()) << "on the page, not in --help: " << Listed(extra);
  }
}

// The readers above, on the forms an option list is written in.
TEST(ManualPages, ReadsEveryFormOfAnOptionList) {
  EXPECT_EQ(HelpOptions("usage: x [--a]\n"
                        "  --simulate      put the simulator on COM1\n"
                        "  --comN PATH     serial device for COMn;\n"
                        "                  --not-an-option in a description\n"
                        "  --signal F[,F..]  stations\n"
                        "  --slow-ms MS pause\n"
                        "  DEVICE          a device\n"
                        "  - a bullet of prose\n"
                        "  --help, --version\n"),
            (Options{"--simulate", "--comN", "--signal", "--slow-ms", "--help", "--version"}));
  EXPECT_EQ(PageOptions(".SH DESCRIPTION\n.TP\n.B \\-\\-elsewhere\n"
                        ".SH OPTIONS\n"
                        ".TP\n.B \\-\\-simulate\nPut the simulator on COM1.\n"
                        ".TP\n\\fB\\-\\-com\\fIN\\fR \\fIpath\\fR\nThe device.\n"
                        ".TP\n.BI \\-\\-trace \" file\"\nA trace.\n"
                        ".TP\n.BI \\-\\-com N \" path\"\n"
                        ".TP\n.BR \\-\\-help \", \" \\-\\-version\n"
                        ".IP \"\\fB\\-\\-pty\\fR\" 4\n"
                        ".TP\n.I device\n"
                        ".SH EXIT STATUS\n.TP\n.B \\-\\-not\\-an\\-option\n"),
            (Options{"--simulate", "--comN", "--trace", "--help", "--version", "--pty"}));
}

// groff finds nothing to warn about in any page.
TEST(ManualPages, FormatWithoutWarnings) {
  if (Output("command -v groff").empty()) GTEST_SKIP() << "groff is not installed";
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    std::string path = std::string(KELDRA_MAN_DIR) + "/" + program.name + ".1";
    EXPECT_EQ(Output("groff -man -Tutf8 -ww -z " + path + " 2>&1"), "");
  }
}

}  // namespace
