/*
 * Saves the radio's memory channels as text lines that the memory file loader can read back.
 * SaveFromCommandLine runs the whole path: it checks the name and the control of the radio, reads
 * the status, turns it into lines, asks if the name is taken, and writes. The lines are finished
 * before the question, so the file holds the channels as that read found them, however long the
 * answer takes. WriteMemoryFile works on a scratch file and touches the named one only in its last
 * step.
 */
#include "keldra/store/memory_save.h"

#include <cstdio>
#include <string>

#include "ft980/bcd.h"
#include "keldra/link/exchange.h"
#include "keldra/link/frequency_text.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/band_plan.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/store/file_error.h"
#include "keldra/store/statement_line.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr int kChannels = status::kChannelCount;
constexpr std::string_view kMemoryExtension = ".MEM";
constexpr size_t kMaxBaseName = 8;

// The mode as MODE= takes it; FM's blank is the end of the field.
std::string ModeWord(ModeCode mode) {
  std::string word(ModeText(mode));
  while (!word.empty() && word.back() == ' ') word.pop_back();
  return word;
}

// Why a channel cannot be written as a line; empty when it can.
std::string Unwritable(const RadioStatus& radio, int c) {
  // The order matters: the range test converts the frequency to a number, so it comes after the
  // test that the bytes survive a round trip through their digits.
  if (ModeWord(radio.channelMode(c)).empty()) {
    return "mode code " + std::to_string(radio.At(status::ChannelPosition(c)));
  }
  const uint8_t band = radio.channelBand(c);
  if (band != kBandHam && band != kBandGen) return "VFO flag " + std::to_string(band);
  const Bcd4Freq freq = radio.channelFreq(c);
  const std::string digits = ft980::BcdDigits(freq);
  if (ft980::BcdFromDigits(digits) != freq || digits.front() != '0') return "frequency bytes";
  // FREQ= tunes a VFO: a channel no VFO reaches could not be stored again.
  const BandEntry& coverage = kBandTable[kGenBand];
  // Units of 10 Hz: 704000 divides into 7 and 04000, printed as "7.04000 MHz".
  const uint32_t units = ft980::UnitsFromBcd(freq);
  if (units < coverage.low || units > coverage.high) {
    char mhz[32];
    std::snprintf(mhz, sizeof mhz, "%u.%05u MHz", units / 100000, units % 100000);
    return std::string(mhz) + ", which no VFO tunes";
  }
  return "";
}

// "NAME.$$$" beside "NAME.MEM"; a name that has that extension itself gets
// another one.
std::string ScratchNameFor(std::string_view name) {
  const size_t dot = name.rfind('.');
  std::string base(name.substr(0, dot));
  const std::string extension = dot == std::string_view::npos ? "" : UpperCaseAscii(name.substr(dot));
  return base + (extension == ".$$$" ? ".$$%" : ".$$$");
}

}  // namespace

MemoryFileLines MemoryFileLinesOf(const RadioStatus& radio, const platform::DateTime& when) {
  MemoryFileLines file;
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "* FT-980 memories saved by KELDRA %04d-%02d-%02d %02d:%02d", when.year,
                when.month, when.day, when.hour, when.minute);
  file.lines.emplace_back(stamp);
  for (int c = 1; c <= kChannels; ++c) {
    // A refused channel still gets a line, but the leading "*" makes it a comment to the loader,
    // so that channel is left alone on loading.
    if (const std::string why = Unwritable(radio, c); !why.empty()) {
      file.lines.push_back("* channel " + std::to_string(c) + " not saved: the radio gave " + why);
      continue;
    }
    // GEN can stand for "not HAM" because Unwritable has let only those two flags through.
    file.lines.push_back("CHANNEL=" + std::to_string(c) + " FREQ=" + FreqTextOf(radio.channelFreq(c)) +
                         " MODE=" + ModeWord(radio.channelMode(c)) +
                         " VFO=" + (radio.channelBand(c) == kBandHam ? "HAM" : "GEN"));
    ++file.channels;
  }
  return file;
}

bool IsMemoryFileName(std::string_view name) {
  // The length test refuses a bare ".MEM" and keeps the subtraction below from wrapping around,
  // size_t being unsigned.
  if (!platform::Dos::ValidName(name) || name.size() <= kMemoryExtension.size()) return false;
  const std::string_view base = name.substr(0, name.size() - kMemoryExtension.size());
  if (UpperCaseAscii(name.substr(base.size())) != kMemoryExtension || base.size() > kMaxBaseName) return false;
  // Characters DOS allows in a name: no separators, wildcards or second dot.
  return base.find_first_of(".*?:<>|\"+=,;[] ") == std::string_view::npos;
}

int WriteMemoryFile(platform::Dos& dos, std::string_view name, const std::vector<std::string>& lines) {
  using platform::Dos;
  const std::string scratch = ScratchNameFor(name);
  const Dos::Handle file = dos.Open(scratch, platform::OpenMode::Create);
  if (file == Dos::kNoHandle) return dos.TakeResult();
  bool written = true;
  // Stops at the first line that fails; a partly written scratch file is never committed.
  for (size_t i = 0; i < lines.size() && written; ++i) written = dos.WriteLine(file, lines[i]);
  if (written) dos.Commit(file);
  int result = dos.TakeResult();
  dos.Close(file);
  // The close has a result of its own, which counts only if all went well before it: the first
  // failure is the one returned.
  if (const int closed = dos.TakeResult(); result == Dos::kOk) result = closed;
  // Reached only with the scratch file closed and no error so far; until here the old file is
  // untouched.
  if (result == Dos::kOk && !dos.Replace(scratch, name)) result = dos.TakeResult();
  if (result != Dos::kOk) {
    dos.Delete(scratch);
    // The deletion's own result is dropped, and the caller gets the failure that led to it.
    dos.TakeResult();
  }
  return result;
}

void MemorySave::Say(std::string_view text) {
  window_.ClearMessageLine();
  window_.Write(text);
}

bool MemorySave::AskToReplace(std::string_view name) {
  {
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
    window_.Write(std::string(name) + " exists - replace it? ");
    popups_.AskYesNo(false, true);
  }
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  // Enter means no here, unlike in the question before a load. The extended test is needed because
  // Shift-F6 has scan code 59h, the same value as 'Y'.
  return !keys_.lastKeyExtended && keys_.lastKey == 'Y';
}

void MemorySave::SaveFromCommandLine(std::string_view name) {
  if (!IsMemoryFileName(name)) {
    Say("SAVE takes a file name NAME.MEM here, without a path");
    return;
  }
  if (!exchange_.inControl) {
    Say("FT-980 not under control - memories not saved");
    return;
  }
  // One read holds all 16 channels. It comes before the question, so that
  // the answer typed is not dropped with the keys of the exchange.
  exchange_.SendAndRead(CmdReadStatus);
  // Tested again because control can be lost during the exchange itself.
  if (!exchange_.inControl) return;
  if (radio_.transmitting) {
    messages_.ShowMessage(MessageCode::NotWhileTransmitting);
    return;
  }
  const MemoryFileLines file = MemoryFileLinesOf(radio_, machine_.LocalTime());

  platform::Dos& dos = machine_.dos;
  const bool exists = dos.Exists(name);
  // Takes away what the lookup left, so that it is not mistaken for a result of the write.
  dos.TakeResult();
  if (exists && !AskToReplace(name)) {
    messages_.ShowMessage(MessageCode::OperatorAborted);
    return;
  }
  messages_.SetCurrentFileName(name);
  if (const int result = WriteMemoryFile(dos, name, file.lines); result != platform::Dos::kOk) {
    fileErrors_.ReportFileError(result);
    window_.ClearMessageLine();
    return;
  }
  // Counts only channels written as CHANNEL= lines: with two refused out of 16 it says 14.
  Say(std::to_string(file.channels) + " channels saved into " + std::string(name));
}

}  // namespace keldra
