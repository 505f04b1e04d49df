// freqlist, the listing manager: up to 80 named frequencies with a receive
// mode, kept in FT-980.DAT, shown on four pages beside a legend of
// one-letter commands; the FT-980 on COM1 is tuned to a listing, set to a
// typed frequency or mode, stepped, switched between its VFOs, put under
// computer control and scanned. The operating frequency the radio reports
// after every command stands in the top right corner.
//
// The object owns the program's records (the listing table, the page on
// show, currentFrequency) and the port; each command is in a file of its
// own.
#pragma once

#include <string>
#include <string_view>

#include "freqlist/frame_link.h"
#include "freqlist/listings.h"
#include "freqlist/menu_keys.h"
#include "platform/comm_device.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace freqlist {

// The port as the radio's CAT interface wants it; RTS keys the transmitter
// and stays low.
inline constexpr std::string_view kPortSettings = "COM1:4800,N,8,2,RS";

class Freqlist {
 public:
  explicit Freqlist(platform::Machine& machine);

  // Start, then the main menu until Q has saved the listings. A failure at
  // start ends the program with exit status 1 and a sentence for standard
  // error; the data file is left as it was.
  void Run();

  const ListingTable& table() const { return table_; }
  int currentPage() const { return currentPage_; }
  double currentFrequency() const { return currentFrequency_; }

 private:
  void Start();
  void MainMenu();
  void Act(const MenuKey& key);

  // The commands.
  void AddListing();
  bool AskMode(Listing& listing);
  bool AskToEnter();
  void DeleteListing();
  void SelectListing();
  void SetFrequencyDirect();
  void SetModeDirect();
  void Scan();
  void Quit();

  // The exchange of one frame; the corner shows the frequency of the reply.
  // False after a refusal: the caller's work ends there.
  bool SendCommandFrame(const ft980::CatCommand& command);
  bool SendFrequency(const std::string& digits);

  // The bell and a text on row 24, until a key; then width blanks there.
  void Notice(std::string_view text, int width);
  void GeneralRefusal();
  void RefuseEmptySlot();

  void DrawAllPages();
  void ShowPage(int page);
  void UsePromptColours();

  void WriteAt(int row, int column, std::string_view text);
  void Blank(int row, int column, int width);
  std::string ReadInputField(int row, int column, int width);
  std::string ReadLineAt(int row, int column, std::string_view prompt);

  platform::Machine& machine_;
  platform::Console console_;
  platform::CommDevice port_;
  FrameLink link_;
  ListingTable table_;
  int currentPage_ = 1;
  double currentFrequency_ = 0;
  bool saved_ = false;
};

}  // namespace freqlist
