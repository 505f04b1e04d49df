/*
 * Turns the events of a CAT exchange into timed lines of text and appends them to the operator's
 * file. A sent frame is written at once, while arriving bytes gather in received_ until EchoEnded
 * or ReplyEnded writes them as one line and empties it. Calls must therefore follow the wire:
 * FrameSent, Received for the echo, EchoEnded, then the same again for the confirmation, ending
 * with ReplyEnded. Text goes out through Line, which adds the time and does nothing while on() is
 * false.
 */
#include "keldra/link/cat_trace.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ft980/trace_lines.h"
#include "keldra/link/radio_status.h"

namespace keldra {

namespace {

constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;

std::string DateText(const platform::DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

std::string ZoneText(int utcOffsetMinutes) {
  // The sign is split off first, so -30 gives UTC-00:30; dividing the signed value would lose it
  // in the zero hours.
  const int minutes = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
  char text[16];
  std::snprintf(text, sizeof text, "UTC%c%02d:%02d", utcOffsetMinutes < 0 ? '-' : '+', minutes / 60,
                minutes % 60);
  return text;
}

// "14250.00 kHz" for a Bcd4Freq, or what is wrong with it.
std::string FrequencyText(const Bcd4Freq& bcd) {
  for (uint8_t byte : bcd) {
    if ((byte >> 4) > 9 || (byte & 0x0F) > 9) return "frequency not in BCD";
  }
  // Units are 10 Hz: 01 42 50 10 gives 1425010, shown as 14250.10 kHz.
  const uint32_t units = UnitsFromBcd(bcd);
  char text[24];
  std::snprintf(text, sizeof text, "%u.%02u kHz", units / 100, units % 100);
  return text;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// What a complete reply of the length refreshed in the status image, and
// the radio's state it reports. reply is in wire order: position length
// first, position 1 last.
std::string RefreshedText(const std::array<uint8_t, kFrameLength>& command, std::span<const uint8_t> reply) {
  const int length = static_cast<int>(reply.size());
  if (length == 1) {
    struct Named {
      StatusField field;
      const char* name;
    };
    constexpr Named kSingleBytes[] = {
        {status::kIfWidth, "IF width"}, {status::kIfShift, "IF shift"}, {status::kFskShift, "FSK shift"}};
    // A single byte does not say where it belongs; the instruction that asked for it does.
    const int position = ft980::SingleByteReplyPosition(command[0]);
    for (const Named& named : kSingleBytes) {
      if (named.field.position == position) return "position " + std::to_string(position) + ", " + named.name;
    }
    return "no position";
  }
  // Position 1 is the last byte: of five, position 5 is reply[0]. A position above length would
  // index outside the reply, hence the length checks below.
  auto at = [&](int position) { return reply[static_cast<size_t>(length - position)]; };
  std::string text = "positions 1-" + std::to_string(length) + ":";
  const int freq = status::kOperatingFreq.position;
  if (length >= freq + 3) {
    text += " " + FrequencyText({at(freq), at(freq + 1), at(freq + 2), at(freq + 3)});
  }
  // This one check also covers mode and band, so neither may lie at a higher position than the
  // selection.
  if (length >= status::kSelection.position) {
    const std::string mode = Trimmed(ModeText(static_cast<ModeCode>(at(status::kOperatingMode.position))));
    text += " " + (mode.empty() ? "unknown mode" : mode);
    text += " " + std::string(BandText(at(status::kOperatingBand.position)));
    text += " " + std::string(SelectionText(static_cast<Selection>(at(status::kSelection.position))));
  }
  if (at(status::kTxFlags.position) & 0x01) text += ", transmitting";
  if (length >= status::kExtControl.position) {
    text += at(status::kExtControl.position) == 1 ? ", external control on" : ", external control off";
  }
  return text;
}

std::string TimedOut(size_t got, int of) {
  return "timed out after " + std::to_string(got) + " of " + std::to_string(of) + " bytes";
}

}  // namespace

CatTrace::CatTrace(const platform::Clock& clock, platform::AppendFile* file) : clock_(clock), file_(file) {
  if (!on()) return;
  const platform::DateTime now = clock_.Local();
  startMs_ = clock_.NowMs();
  // Set before the first Remark, because Line counts from it. 23:59:59.50 gives 86399500.
  startMsOfDay_ = ((now.hour * 60 + now.minute) * 60 + now.second) * int64_t{1000} + now.hundredths * 10;
  Remark("trace begins " + DateText(now) + ", local time " + ZoneText(clock_.UtcOffsetMinutes()));
}

void CatTrace::Line(std::string_view text) {
  if (!on()) return;
  const int64_t msOfDay = startMsOfDay_ + (clock_.NowMs() - startMs_);
  // msOfDay is not wrapped at midnight: 86399500 plus 500 ms elapsed is 86400000, day 1. The date
  // is said with the first line after midnight, and once only if several days passed in silence.
  if (msOfDay / kDayMs > day_) {
    day_ = msOfDay / kDayMs;
    file_->Write(ft980::TimeOfDayText(msOfDay) + " " +
                 ft980::RemarkLine("the date is " + DateText(clock_.Local())) + "\n");
  }
  file_->Write(ft980::TimeOfDayText(msOfDay) + " " + std::string(text) + "\n");
}

void CatTrace::Remark(std::string_view text) {
  Line(ft980::RemarkLine(text));
}

void CatTrace::FrameSent(int port, const std::array<uint8_t, kFrameLength>& held, int attempt) {
  if (!on()) return;
  if (port != port_) {
    port_ = port;
    Remark("COM" + std::to_string(port));
  }
  received_.clear();
  std::string text = ft980::ToRadioLine(ft980::WireOrder({held, 0}), ft980::CommandName(held));
  // The confirmation comes as attempt 0 and a first try as 1; neither gets a suffix.
  if (attempt > 1)
    text += ", attempt " + std::to_string(attempt) + " of " + std::to_string(ft980::kCatAttempts);
  Line(text);
}

void CatTrace::Received(uint8_t byte) {
  if (on()) received_.push_back(byte);
}

void CatTrace::EchoEnded(bool matches) {
  if (!on()) return;
  std::string text = ft980::EchoLine(received_);
  // A short echo is reported by its count alone, since a byte may be lost anywhere in it.
  if (received_.size() < static_cast<size_t>(kFrameLength)) {
    text += ", " + TimedOut(received_.size(), kFrameLength);
  } else {
    text += matches ? ", as sent" : ", not the frame sent";
  }
  Line(text);
  received_.clear();
}

void CatTrace::ReplyEnded(const std::array<uint8_t, kFrameLength>& command, int length) {
  if (!on()) return;
  // Capped as in Exchange::ReadReply, which reads no more than a status block.
  const int expected = std::min(length, kStatusLength);
  std::string text = ft980::ReplyLine(length, received_) + "  ";
  if (received_.size() < static_cast<size_t>(expected)) {
    text += TimedOut(received_.size(), expected);
  } else {
    // Reached only with the full reply, as RefreshedText finds positions by counting back from its
    // end.
    text += RefreshedText(command, received_);
  }
  Line(text);
  received_.clear();
}

void CatTrace::Discarded(std::span<const uint8_t> bytes) {
  // Exchange flushes before each frame, mostly with nothing waiting. It also flushes between a
  // complete reply and ReplyEnded, so received_ must stay untouched here.
  if (!on() || bytes.empty()) return;
  Line("< " + ft980::HexBytes(bytes) + "  not expected, dropped");
}

void CatTrace::Failed(const std::array<uint8_t, kFrameLength>& command) {
  Line("! " + std::string(ft980::CommandName(command)) + " failed " + std::to_string(ft980::kCatAttempts) +
       " attempts: communication failed");
}

void CatTrace::KeyLineChanged(KeyLine line, bool high) {
  // Leaves received_ alone, so a key line may change in the middle of a reply.
  Remark(std::string(line == KeyLine::Rts ? "RTS" : "DTR") + (high ? " on" : " off"));
}

}  // namespace keldra
