// How the layers below the screen tell the operator something: a
// MessageCode on the message line, a notice at the cursor of the window in
// use (the top line an operation's key opened), the message line cleared,
// the radio found out of control.
// The message line implements it; a radio operation or the exchange sees
// only this.
#pragma once

#include <cstdint>
#include <string_view>

namespace keldra {

// The notices and errors of the message line; the number is what the
// program has always called them by.
enum class MessageCode : uint8_t {
  BeyondCapability = 0,
  CommunicationFailed = 1,
  NotInControl = 3,
  NotInRit = 6,
  IfShiftLowerLimit = 7,
  IfShiftUpperLimit = 8,
  IfWidthLowerLimit = 9,
  IfWidthUpperLimit = 10,
  OperatorAborted = 20,
  PrinterError = 21,
  NotInMemoryMode = 30,
  MemoryLocked = 31,
  InvalidForDisplay = 32,
  InvalidInVfoMode = 33,
  AutoTabsEngaged = 35,
  NotInSplit = 36,
  NotWhileTransmitting = 37,
  OutsideTabLimits = 41,
  Below150kHz = 42,
  TenKhzLimit = 44,
  FileNotFound = 51,
  TabsZero = 52,
  ScanTerminated = 60,
  ScanPaused = 61,
  TabLimit = 62,
  FiltersAlreadySet = 63,
  KeldraAfskConfiguration = 65,
  KeldraConfiguration = 66,
  MidBand = 67,
  UserFileIfWidth = 100,
  UserFileIfShift = 101,
  UserFileMode = 102,
  UserFileVfo = 103,
  UserFileFsk = 104,
  UserFileChannel = 105,
  UserFileFreq = 106,
  UserFileControl = 107,
  UserFileSlotXX = 108,
  UserFileMenuColor = 109,
  UserFileSetTab = 110,
  UserFileDial = 111,
  UserFileWatchDog = 112,
  UserFileAfskMark = 114,
  UserFileLoad = 120,
  AllSlotsLoaded = 150,
  TwoSlotsNeeded = 151,
  SlotsAlreadyClear = 152,
  RunningInMono = 180,
  ArrowKeysOnly = 201,
  ExceedsLimit = 202,
  MenuNotLoaded = 230,
  NoOtherMenu = 231,
  FileNotCreated = 239,
  NoEntrySends = 251,
  NotEnoughEntries = 252,
  NotAMenuFile = 253,
  ClearLine = 254,
  InvalidCommand = 255,
};

class Notices {
 public:
  virtual void ShowMessage(MessageCode code) = 0;
  // The text at the cursor of the window in use, in its attribute.
  virtual void Notice(std::string_view text) = 0;
  // The text from a column of the cursor's row in the window in use.
  virtual void NoticeAtColumn(int column, std::string_view text) = 0;
  // The text on the command line (the bottom row) from a column; the
  // window in use stays as it was.
  virtual void CommandLineNotice(int column, std::string_view text) = 0;
  // Clears the message line and leaves it the window in use.
  virtual void ClearMessageLine() = 0;
  // The key in hand has been dealt with here: the key reader's last key
  // reads as handled.
  virtual void MarkKeyHandled() = 0;

 protected:
  ~Notices() = default;
};

}  // namespace keldra
