#include "keldra/store/setup_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/if_filters.h"

namespace keldra {

namespace {

// Past this the channel goes on a line of its own.
constexpr size_t kChannelLineBreak = 68;

std::string Signed(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%0*d", value < 0 ? "-" : "", digits, std::abs(value));
  return text;
}

}  // namespace

std::string IfShiftText(int position) {
  if (position == IfFilters::kShiftCentre) return {};
  return Signed(position * 100 - 1500, 4);
}

std::string IfWidthText(int position) {
  if (position == IfFilters::kWidthCentre) return {};
  const long percent = -std::lround((position - IfFilters::kWidthCentre) * 100.0 / IfFilters::kWidthCentre);
  return Signed(static_cast<int>(percent), 3);
}

std::string BuildSetupLine(const RadioStatus& r) {
  const Selection selection = r.selection();
  // On a VFO the operating frequency; on a memory (alone or receiving in
  // split) the VFO beside it, which the entry sets before it selects the
  // channel.
  Bcd4Freq freq = r.operatingFreq();
  if (selection == Selection::Mem || selection == Selection::RxM) {
    freq = r.vfoHamSelected ? r.hamVfoFreq() : r.genVfoFreq();
  }
  std::string line = "FREQ=" + FreqTextOf(freq);
  line += " VFO=" + std::string(BandText(r.vfoHamSelected ? kBandHam : kBandGen));
  line += " CONTROL=" + std::string(SelectionText(selection));
  line += " MODE=" + std::string(ModeText(r.operatingMode()));
  if (r.fskMode) line += " FSK=" + std::to_string(FskShiftHz(r.fskShift()));
  if (const std::string shift = IfShiftText(r.ifShift()); !shift.empty()) line += " IFSHIFT=" + shift;
  if (const std::string width = IfWidthText(r.ifWidth()); !width.empty()) line += " IFWIDTH=" + width;
  if (selection != Selection::Vfo) {
    line += line.size() >= kChannelLineBreak ? "\r\n" : " ";
    line += "CHANNEL=" + std::to_string(r.memoryChannel() + 1);
  }
  return line;
}

std::string ReadSetupLine(Exchange& exchange, RadioStatus& radio) {
  // The dialogue that shows the line stands already: what the operator types
  // into it while the radio answers is kept.
  const KeptTypeAhead kept(exchange);
  if (exchange.inControl) exchange.SendAndRead(CmdReadStatus);
  return BuildSetupLine(radio);
}

}  // namespace keldra
