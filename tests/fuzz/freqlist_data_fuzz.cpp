// FT-980.DAT, the input, as freqlist keeps it. First the file on its own:
// whatever the reader takes, a save writes a file that reads back as the
// same listings, and a second save writes the same bytes; a listing read
// from the file that cannot be saved is a finding too, for the program
// would then keep the operator from leaving with his listings. Then the
// whole program on the file, with the simulated FT-980 on COM1: the four
// pages, listings 1 and 2 selected (their frequency and mode texts sent
// to the radio), a new listing added among them, and Q with Y, after
// which the file on the disk reads back as the program's own table.
//
// The fuzz dictionary: freqlist_data.dict
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "freqlist/data_file.h"
#include "freqlist/freqlist.h"
#include "ft980sim/sim_line.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

[[noreturn]] void Finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// The listings of FT-980.DAT as it stands; false when it is refused.
bool ReadBack(platform::Dos& dos, std::vector<freqlist::Listing>& listings) {
  freqlist::ListingTable table;
  std::string problem;
  if (!freqlist::ReadListingFile(dos, table, problem)) return false;
  listings = table.Listings();
  return true;
}

void SaveAndReadBack(const fuzz_support::ScratchDirectory& dir) {
  platform::Dos dos;
  freqlist::ListingTable table;
  std::string problem;
  if (!freqlist::ReadListingFile(dos, table, problem)) return;
  std::string reason;
  if (!freqlist::SaveListingFile(dos, table, reason)) Finding("a file read cannot be saved", reason);
  std::vector<freqlist::Listing> again;
  if (!ReadBack(dos, again)) Finding("the saved file is refused", dir.Read(freqlist::kDataFileName));
  if (again != table.Listings())
    Finding("the saved file reads back otherwise", dir.Read(freqlist::kDataFileName));
  const std::string saved = dir.Read(freqlist::kDataFileName);
  if (!freqlist::SaveListingFile(dos, table, reason)) Finding("a saved file cannot be saved again", reason);
  if (dir.Read(freqlist::kDataFileName) != saved) Finding("a second save writes other bytes", saved);
}

void RunTheProgram(const fuzz_support::ScratchDirectory& dir) {
  testing_session::ScriptHost host;
  platform::Machine machine(std::make_unique<platform::VirtualClock>(), true, host);
  auto line = std::make_unique<ft980sim::SimLine>();
  line->radio().SetExtControl(true);
  machine.AttachSerial(1, std::move(line));
  const fuzz_support::HangWatch hangWatch(host, machine);
  // Pages, two selections, a listing added and the way out. A run the
  // file ends at start has keys left over.
  host.Type("PPPPS1\rS2\rANEW\r7\r2YQy\r");
  int code = -1;
  std::unique_ptr<freqlist::Freqlist> program;
  try {
    program = std::make_unique<freqlist::Freqlist>(machine);
    program->Run();
    code = platform::kExitChosen;  // Run returns once Q has saved
  } catch (const platform::ProcessExit& exit) {
    code = exit.code;
  }
  fuzz_support::ShowEndOfRun(machine, code);
  if (code != platform::kExitChosen) return;
  platform::Dos dos;
  std::vector<freqlist::Listing> saved;
  if (!ReadBack(dos, saved)) Finding("the file freqlist saved is refused", dir.Read(freqlist::kDataFileName));
  if (saved != program->table().Listings()) {
    Finding("the file freqlist saved holds other listings", dir.Read(freqlist::kDataFileName));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz_support::ScratchDirectory dir;
  dir.Write(freqlist::kDataFileName, fuzz_support::TextOf(data, size));
  SaveAndReadBack(dir);
  dir.Write(freqlist::kDataFileName, fuzz_support::TextOf(data, size));
  RunTheProgram(dir);
  return 0;
}
