/*
 * Turns the command line into ProgramOptions and supplies the help and version texts.
 * ParseProgramOptions walks the arguments once; an option with a value takes the following
 * argument, which then goes through ParseCount or ParseMhzList. The first error ends the walk with
 * a message for the caller to print. Whether exactly one port was named is checked only after the
 * walk, so options may stand in any order.
 */
#include "ft980sim/options.h"

#include <charconv>

#include "suite_version.h"

namespace ft980sim {
namespace {

// Accepts a whole decimal number from 0 to the largest int and leaves value alone on failure.
// from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused, as is an empty
// text.
bool ParseCount(std::string_view text, int& value) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A number too large for int shows up in ec; trailing characters show up as an end short of the
  // text, as in "10x".
  if (ec != std::errc() || end != text.data() + text.size() || v < 0) return false;
  value = v;
  return true;
}

// Pairs an option name with the FaultOptions member it sets, so that one branch of the parser
// serves the whole table.
struct CountOption {
  std::string_view name;
  int FaultOptions::*field;
};
constexpr CountOption kCountOptions[] = {
    {"--drop-every", &FaultOptions::dropEvery},           {"--corrupt-every", &FaultOptions::corruptEvery},
    {"--duplicate-every", &FaultOptions::duplicateEvery}, {"--wrong-echo", &FaultOptions::wrongEchoEvery},
    {"--silent-after", &FaultOptions::silentAfterFrames}, {"--slow-ms", &FaultOptions::slowMs},
};

}  // namespace

// Reads MHz into units of 10 Hz with integers only, so no rounding creeps in: "14.25" gives 14 and
// 25, the fraction is padded to 25000, and the result is 1425000. The radio's coverage is not
// checked here. freq10Hz is written only on success.
bool ParseMhz(std::string_view text, uint32_t& freq10Hz) {
  uint64_t whole = 0;
  size_t i = 0;
  int digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
    whole = whole * 10 + (text[i] - '0');
  // At least one digit must precede the point, so ".5" is refused. The limit of three keeps the
  // result within 99999999, which fits uint32_t; a longer run that overflowed whole is refused
  // here as well.
  if (digits == 0 || digits > 3) return false;
  uint64_t fraction = 0;
  int places = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++places) {
      // A sixth decimal would be finer than 10 Hz; it is refused rather than cut off, even when it
      // is a zero.
      if (places == 5) return false;
      fraction = fraction * 10 + (text[i] - '0');
    }
  }
  if (i != text.size()) return false;
  // Scales the fraction to five places: "7.1" has one place, so 1 becomes 10000. With no decimals
  // it stays 0.
  for (; places < 5; ++places) fraction *= 10;
  freq10Hz = static_cast<uint32_t>(whole * 100000 + fraction);
  return true;
}

// Appends to freqs10Hz without clearing it, so repeated --signal options add up. On failure the
// frequencies before the bad item remain in the list.
bool ParseMhzList(std::string_view list, std::vector<uint32_t>& freqs10Hz, std::string& error) {
  size_t start = 0;
  // The comparison includes the end of the list so that an empty last item is still seen:
  // "14.250," has its comma at 6, start becomes 7, the size, and the empty item is refused. An
  // empty list fails the same way.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    const std::string_view item = list.substr(start, comma - start);
    uint32_t freq = 0;
    if (!ParseMhz(item, freq)) {
      error = "not a frequency in MHz: " + std::string(item);
      return false;
    }
    freqs10Hz.push_back(freq);
    start = comma + 1;
  }
  return true;
}

// On false, error holds the message and options may be partly filled, so the caller must not go on
// with them.
bool ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like, even one starting with a dash, and advances
    // i so that the loop does not read it again as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--pty") {
      options.pty = true;
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--signal") {
      std::string list;
      if (!value(list)) return false;
      if (!ParseMhzList(list, options.signals10Hz, error)) {
        error = "--signal: " + error;
        return false;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      // A dash argument not matched above must be in the table; a lone "-" ends here too and is
      // reported as unknown.
      const CountOption* found = nullptr;
      for (const CountOption& c : kCountOptions)
        if (arg == c.name) found = &c;
      if (!found) {
        error = "unknown option " + arg;
        return false;
      }
      std::string text;
      if (!value(text)) return false;
      // The member pointer picks the field to set; when an option is repeated, the last count
      // stands.
      if (!ParseCount(text, options.faults.*(found->field))) {
        error = arg + ": not a whole number: " + text;
        return false;
      }
    } else {
      if (!options.device.empty()) {
        error = "only one device can be served";
        return false;
      }
      options.device = arg;
    }
  }
  // Help and version need no port, so they return before that check; a bad argument anywhere on
  // the line has already failed by then.
  if (options.help || options.version) return true;
  // Equal sides mean both ports were given or neither; options.pty tells which message fits.
  if (options.pty == !options.device.empty()) {
    error = options.pty ? "give either --pty or a DEVICE, not both" : "give --pty or a DEVICE (see --help)";
    return false;
  }
  return true;
}

// The line break is part of the text because the caller's fputs adds none.
std::string VersionText() {
  return "ft980sim " + std::string(suite::kVersion) + "\n";
}

// The raw string goes out exactly as laid out here, indentation included. Nothing ties it to the
// parser or the radio, so a changed option or behaviour has to be changed here by hand.
std::string HelpText() {
  return R"(Usage: ft980sim --pty [OPTIONS]
       ft980sim DEVICE [OPTIONS]
A simulated YAESU FT-980 on its CAT port.

  --pty             open a pseudo-terminal, print its path on one line and
                    serve it until interrupted (clients may come and go; when
                    the last one closes it, the radio starts a new frame)
  DEVICE            serve a serial device at 4800 baud 8N2 (a null-modem
                    cable to the client: the client's RTS, seen here as CTS,
                    keys the transmitter; the signal line is driven on this
                    port's RTS, which reaches the client's CTS)
  --trace           print every frame and reply on stderr, one line each
                    with its local time, as keldra --trace writes them
  --signal F[,F..]  stations on the air at these frequencies in MHz
                    (e.g. 14.250): CTS is high within 1 kHz of one. A pty
                    has no modem lines: with --pty no client sees it (its
                    CTS reads low); keldra --simulate --sim-signal F[,F..]
                    has the same stations in-process
  --drop-every N    lose every Nth byte sent
  --corrupt-every N invert every Nth byte sent
  --duplicate-every N  send every Nth byte twice
  --wrong-echo N    spoil the instruction byte of every Nth echo
  --silent-after N  send nothing at all after N frames
  --slow-ms MS      pause MS milliseconds more before every byte sent
  --help, --version

How the simulated radio behaves where the real one's behaviour is not known:
  - Any five bytes in a row are a frame, however slowly they come; there is
    no inter-byte timeout and no resynchronisation: a lost byte shifts every
    later frame, until the line is closed.
  - When the last client closes the pty (the simulator sees the hang-up), the
    radio starts a new frame: an unfinished frame, a command waiting for its
    confirmation and bytes not yet sent or read are dropped. The radio's
    state (control, frequencies, memories) stays.
  - The radio takes the client's bytes no faster than the wire carries them
    (4800 baud 8N2), and none while more than one full answer (echo and
    status block) waits to be sent: a client that writes faster is held back
    by the pty, and answers stay fresh.
  - A command takes effect when its confirmation (00 00 00 00 0B) arrives;
    a repeated frame before that replaces it. A confirmation with no command
    waiting, or of an unknown command, gets no reply. Unknown commands are
    echoed and otherwise ignored.
  - Not under external control only the external-control toggle is acted on
    and answered; it is answered with the full status both ways.
  - In split operation the side in use is the receive side, or the transmit
    side while transmitting (RTS high).
  - Dial commands (steps, set frequency, band up/down) move the VFO in use
    or, on a memory, the working memory, and only while the memory is
    unlocked (memory shift); a locked memory refuses them.
  - A refused dial command leaves the frequency as it was and is still
    answered: outside 150 kHz-29.999 99 MHz; on the HAM VFO (or a HAM memory)
    outside the amateur segments 1.5-2.0, 3.5-4.0, 7.0-7.5, 10.0-10.5,
    14.0-14.5, 18.0-18.5, 21.0-21.5, 24.5-25.0, 28.0-30.0 MHz (upper edges
    excluded); with tabs on, outside the lower..upper tab.
  - While the clarifier is on (Rx or Tx) the 10 Hz and 100 Hz steps move its
    offset within +/-10 kHz (a step past the limit is refused); the 5 kHz
    steps and set frequency move the dial. The offset applies to the
    operating frequency on receive (Rx) or while transmitting (Tx), and is
    cleared when the clarifier is switched off altogether.
  - Band up/down on HAM: low edge of the next/previous amateur segment, round
    the list; on GEN: 1 MHz up/down, refused past general coverage.
  - Selecting a channel loads it into the working memory; memory write stores
    the mode, band and dial frequency (without clarifier offset) of the side
    in use into the current channel.
  - Each VFO keeps its own mode; a mode command sets the mode of the side in
    use. IF width above 254, IF shift above 30 and FSK codes other than
    00/40/80/C0 are ignored (the reply shows the unchanged value).
  - The tab commands take the operating frequency; tabs are not checked for
    order.
  - The signal line is low while transmitting.
  - In-process, bytes sent with another speed or format than 4800 baud
    8 data bits no parity are noise to the radio.
  - Start: HAM VFO 14.250.00 USB in use, GEN VFO 10.000.00 AMW, channel 1,
    memory locked, tabs 14.000.00-14.350.00 off, IF width 127, shift 15,
    FSK 170 Hz, not under external control.
)";
}

}  // namespace ft980sim
