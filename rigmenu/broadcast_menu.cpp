// The SW command: the radio on the general-coverage VFO in AM, the hour
// asked for, and that hour's stations offered by code until the operator
// goes back. A chosen station is shown with its frequency and tuned.
#include <string>

#include "rigmenu/broadcast_schedule.h"
#include "rigmenu/frequency_text.h"
#include "rigmenu/rigmenu.h"

namespace rigmenu {

namespace {

constexpr int kListColour = 6;
constexpr int kStationColour = 11;
constexpr int kAfterStationColour = 10;
constexpr int kStationRow = 2;
constexpr int kStationColumn = 22;
constexpr int kListRow = 14;

// Left-aligned in a field of width columns.
std::string Field(std::string_view text, int width) {
  std::string field(text.substr(0, static_cast<size_t>(width)));
  field.resize(static_cast<size_t>(width), ' ');
  return field;
}

}  // namespace

void Rigmenu::Shortwave() {
  console_.Clear();
  Transmit({SwitchFrame(ft980::function::kSelectGen), SwitchFrame(ft980::ModeParam(ft980::ModeCode::Amw))});
  console_.PrintLine("Select time - UTC - First 2 numbers.");
  const std::string hour = Answer("What time - UTC");
  console_.Clear();
  const HourList* list = FindHourList(hour);
  if (list == nullptr) {
    console_.PrintLine("Time not available.");
    list = &FallbackHourList();
  }
  // Nothing is tuned until a station of this list was chosen.
  const Station* chosen = nullptr;
  for (;;) {
    ShowHourList(*list);
    const std::string answer = Answer();
    if (answer == "QQ") return;
    if (const Station* station = list->Find(answer)) chosen = station;
    if (chosen != nullptr) TuneStation(*chosen);
  }
}

void Rigmenu::ShowHourList(const HourList& list) {
  console_.Locate(kListRow, 1);
  console_.PrintLine("Make selection");
  console_.SetForeground(kListColour);
  if (list.blankLineFirst) console_.PrintLine();
  for (const LabelRow& row : list.rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) line += Field(row[i], kLabelWidths[i]);
    console_.PrintLine(line);
  }
  console_.PrintLine();
  console_.PrintLine("QQ-Return to Main Menu.");
  // The answer line starts blank, whatever was typed on it before.
  const int answerRow = console_.row();
  console_.Print(std::string(platform::Video::kColumns - 1, ' '));
  console_.Locate(answerRow, 1);
}

void Rigmenu::TuneStation(const Station& station) {
  console_.SetForeground(kStationColour);
  console_.Locate(kStationRow, kStationColumn);
  const std::string line =
      Field(" Station is ", 12) + std::string(station.name) + MegahertzText(station.kHz) + " Mhz.";
  // To the end of the row, so that a longer name before leaves nothing.
  console_.Print(Field(line, platform::Video::kColumns - kStationColumn));
  console_.SetForeground(kAfterStationColour);
  if (const std::optional<std::string> digits = FrequencyDigits(station.kHz)) {
    Transmit({FrequencyFrame(*digits)});
  }
}

}  // namespace rigmenu
