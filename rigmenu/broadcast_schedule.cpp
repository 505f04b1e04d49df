/*
 * Holds the schedule as constant tables, a pair for each hour: label rows for the screen and
 * entries for tuning. kSchedule joins the pairs, and a lookup goes through it in two steps, first
 * the hour and then the code within that hour. Label and entry are tied only by the two-digit code
 * in their texts, so a change to one usually needs the same change to the other. The pointers and
 * spans handed out refer to static storage and stay valid while the program runs.
 */
#include "rigmenu/broadcast_schedule.h"

namespace rigmenu {

namespace {

// Shared by every hour but 20, which puts its time signals under 10 to 13. Only the labels are
// shared: code 25 is 2500 kHz at hour 00 and 10000 kHz at hour 23.
constexpr LabelRow kTimeSignalLabels = {"25-WWV", "26-WWV", "27-CHU", "28-CHU"};

constexpr LabelRow kHour00Rows[] = {kTimeSignalLabels};
constexpr Station kHour00[] = {
    {"25", "2500", "WWV"},
    {"26", "5000", "WWV"},
    {"27", "3335", "CHU"},
    {"28", "7335", "CHU"},
};

constexpr LabelRow kHour01Rows[] = {
    {"10-Prague", "11-W.Germany", "12-Moscow", ""},
    kTimeSignalLabels,
};
constexpr Station kHour01[] = {
    {"10", "7345", "Prague"}, {"11", "6145", "W.Germany"}, {"12", "9720", "Moscow"}, {"25", "2500", "WWV"},
    {"26", "5000", "WWV"},    {"27", "3335", "CHU"},       {"28", "7335", "CHU"},
};

constexpr LabelRow kHour02Rows[] = {
    {"10-S. Africa", "11-Canada", "12-E.Germany", "13-Bucharest"},
    {"14-Netherlands", "15-Switzerland", "16-VOFC", ""},
    kTimeSignalLabels,
};
constexpr Station kHour02[] = {
    {"10", "9615", "S. Africa"}, {"11", "9535", "Canada"},      {"12", "6080", "E. Germany"},
    {"13", "5990", "Bucharest"}, {"14", "6020", "Netherlands"}, {"15", "6135", "Switzerland"},
    {"16", "5985", "VOFC"},      {"25", "2500", "WWV"},         {"26", "5000", "WWV"},
    {"27", "3335", "CHU"},       {"28", "7335", "CHU"},
};

constexpr LabelRow kHour20Rows[] = {
    {"10-WWV", "11-WWV", "12-CHU", "13-CHU"},
    {"16-WABC", "17-WKAP", "", ""},
    {"22-Cairo", "", "", ""},
};
// Three digits is the shortest kHz text that FrequencyDigits takes: "770" becomes "00077000".
constexpr Station kHour20[] = {
    {"10", "15000", "WWV"}, {"11", "20000", "WWV"}, {"12", "7335", "CHU"},    {"13", "10335", "CHU"},
    {"16", "770", "WABC"},  {"17", "1320", "WKAP"}, {"22", "15375", "Cairo"},
};

constexpr LabelRow kHour23Rows[] = {
    {"10-London", "11-Moscow", "12-South Africa", "13-Canada"},
    {"14-Portugal", "15-Praque", "16-Switerland", "17-China (VOFC)"},
    {"18-Germany", "19-Greece", "20-Japan", "21-Vatican"},
    {"22", "23", "24", ""},
    kTimeSignalLabels,
};
constexpr Station kHour23[] = {
    {"10", "9590", "London"},      {"11", "9720", "Moscow"},      {"12", "9615", "South Africa"},
    {"13", "9755", "Canada"},      {"14", "9705", "Portugal"},    {"15", "7345", "Prague"},
    {"16", "9885", "Switzerland"}, {"17", "5985", "Taiwan-VOFC"}, {"18", "6100", "W.Germany"},
    {"19", "9420", "Greece"},      {"20", "5960", "Japan"},       {"21", "11780", "Vatican"},
    {"25", "10000", "WWV"},        {"26", "15000", "WWV"},        {"27", "3335", "CHU"},
    {"28", "7335", "CHU"},
};

// Hour 00 has to stay first, because FallbackHourList takes it by position.
constexpr HourList kSchedule[] = {
    {"00", false, kHour00Rows, kHour00}, {"01", false, kHour01Rows, kHour01},
    {"02", false, kHour02Rows, kHour02}, {"20", true, kHour20Rows, kHour20},
    {"23", false, kHour23Rows, kHour23},
};

}  // namespace

// Codes mean something only within their hour: "12" is Moscow in hour 01 and CHU in hour 20. The
// first match wins, so a code must not occur twice in one list.
const Station* HourList::Find(std::string_view code) const {
  for (const Station& station : stations) {
    if (station.code == code) return &station;
  }
  return nullptr;
}

// Whole texts are compared, so "1" does not find "01".
const HourList* FindHourList(std::string_view hour) {
  for (const HourList& list : kSchedule) {
    if (list.hour == hour) return &list;
  }
  return nullptr;
}

const HourList& FallbackHourList() {
  return kSchedule[0];
}

std::span<const HourList> AllHourLists() {
  return kSchedule;
}

}  // namespace rigmenu
