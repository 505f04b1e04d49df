// The statements of KELDRA.CFG as data: the start-up statements (taken only
// from the configuration file) and the general statements (also in menu
// file headers and entries and in memory files), each table in its fixed
// order and with the owners it sets.
#pragma once

#include <span>

#include "keldra/store/statement_table.h"
#include "platform/machine.h"

namespace keldra {

class ActiveFilesPanel;
class BandPlan;
class BandScaleDisplay;
class ClockDisplay;
class Config;
class Exchange;
class FilterModel;
class FrequencyDisplay;
class Link;
class LogFiles;
class Memories;
class MemoryFiles;
class Menus;
class Messages;
class Palette;
class RadioStatus;
class RedrawSet;
class Setups;
class Slots;
class Sound;
class Tabs;
class CommStatement;
struct Activity;

// What the start-up statements set; the configuration reports their bad
// values.
struct StartupTargets {
  Config& config;
  platform::Video& video;
  Activity& activity;
  Palette& palette;
  ClockDisplay& clock;
  BandScaleDisplay& bandScale;
  Exchange& exchange;
  CommStatement& commStatement;
  Memories& memories;
  FilterModel& filterModel;
  Setups& setups;
};

// What the general statements set; the configuration reports their bad
// values while it is read, the message line afterwards.
struct GeneralTargets {
  Config& config;
  platform::Dos& dos;
  RedrawSet& redraw;
  RadioStatus& radio;
  Palette& palette;
  Sound& sound;
  FrequencyDisplay& frequencyDisplay;
  ActiveFilesPanel& activeFilesPanel;
  Messages& messages;
  Exchange& exchange;
  Link& link;
  BandPlan& bandPlan;
  Tabs& tabs;
  FilterModel& filterModel;
  Menus& menus;
  MemoryFiles& memoryFiles;
  Slots& slots;
  LogFiles& logFiles;
};

std::span<const Statement<StartupTargets>> StartupStatementTable();
std::span<const Statement<GeneralTargets>> GeneralStatementTable();

}  // namespace keldra
