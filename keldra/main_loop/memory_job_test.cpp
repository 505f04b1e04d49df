// The memories saved and loaded without the screen, as --save-memories and
// --load-memories run them: the whole job in-process on the simulated
// radio, no key typed, the end's status and words for standard error.
#include "keldra/main_loop/memory_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using Kind = MemoryJobRequest::Kind;
using testing_session::KeldraWiring;
using testing_session::WorkingDirectory;

// keldra with one of the two jobs on its command line.
class Headless : public testing_session::KeldraSession {
 public:
  explicit Headless(MemoryJobRequest request, KeldraWiring wiring = {})
      : KeldraSession({}, wiring), request_(std::move(request)) {}
  // Stopped here, while Program and request_ still exist; when the base destructor runs, this
  // class's part is already gone.
  ~Headless() override { Stop(); }
  ft980sim::Ft980& radio() { return sim()->radio(); }
  // Runs the job to its end: it waits for no key.
  void RunToEnd() {
    // A failed ASSERT_TRUE returns from this function only, so the calling test goes on to its own
    // checks.
    Run();
    ASSERT_TRUE(exited()) << "the job waited for the operator";
  }

 protected:
  void Program() override { keldra().memoryJob.Run(request_); }

 private:
  MemoryJobRequest request_;
};

// Every mode on the HAM VFO, then every mode on the GEN VFO.
void FillEveryModeOnBothVfos(ft980sim::Ft980& radio) {
  // Frequencies are in 10 Hz units, 5 kHz apart. For n = 15 the mode is 15 % 8 = 7 and the
  // frequency 1160000 + 15 * 500 = 1167500 on GEN, the CHANNEL=16 line looked for in the saved
  // file.
  for (int n = 0; n < 16; ++n) {
    const bool ham = n < 8;
    radio.SetChannel(n, {static_cast<ft980sim::Mode>(n % 8), ham,
                         (ham ? 2100000u : 1160000u) + static_cast<uint32_t>(n) * 500u});
  }
}

// Everything from channel 1's first position to the end of the status block. Positions count from
// 1 and the block from 0, hence the - 1.
std::vector<uint8_t> ChannelPositions(const ft980sim::Ft980& radio) {
  const auto block = radio.StatusBlock();
  return {block.begin() + status::ChannelPosition(1) - 1, block.end()};
}

// Searches the transcript of the whole run, so a line raised and dropped again is still found. DTR
// counts as well as RTS.
bool RtsEverRaised(const ft980sim::SimLine& line) {
  const std::string transcript = testing_session::FormatTranscript(line.transcript());
  return transcript.find("RTS on") != std::string::npos || transcript.find("DTR on") != std::string::npos;
}

TEST(MemoryJob, SavedAndLoadedBackWithoutTheScreen) {
  WorkingDirectory dir;
  std::filesystem::create_directory(dir.path() / "backup");
  std::vector<uint8_t> saved;
  {
    // The inner block ends the first session before the second starts; only the file and the
    // copied positions pass between them.
    Headless save({Kind::Save, "backup/ft980.mem"});
    FillEveryModeOnBothVfos(save.radio());
    save.RunToEnd();
    EXPECT_EQ(save.exitCode(), 0);
    EXPECT_EQ(save.exitMessage(), "");
    EXPECT_FALSE(save.radio().extControl()) << "control handed back";
    EXPECT_FALSE(RtsEverRaised(*save.sim()));
    saved = ChannelPositions(save.radio());
  }
  EXPECT_NE(dir.Read("backup/ft980.mem").find("CHANNEL=16 FREQ=1167500 MODE=FM VFO=GEN\r\n"), std::string::npos);
  // The job made "backup" its current directory; the test returns to its own before the next job.
  std::filesystem::current_path(dir.path());

  Headless load({Kind::Load, (dir.path() / "backup" / "ft980.mem").string()});
  const uint32_t tuned = load.radio().operatingFreq();
  // Without this difference at the start, the comparison after the load would pass even if nothing
  // had been loaded.
  ASSERT_NE(ChannelPositions(load.radio()), saved);
  load.RunToEnd();
  EXPECT_EQ(load.exitCode(), 0);
  EXPECT_EQ(load.exitMessage(), "");
  EXPECT_EQ(ChannelPositions(load.radio()), saved);
  // The load tunes the VFO for each channel, so this holds only if the setup remembered at the
  // start is restored.
  EXPECT_EQ(load.radio().operatingFreq(), tuned) << "the radio's setup put back";
  EXPECT_FALSE(load.radio().extControl());
  EXPECT_FALSE(RtsEverRaised(*load.sim()));
  std::filesystem::current_path(dir.path());
}

TEST(MemoryJob, LeftCapturedWhenAsked) {
  WorkingDirectory dir;
  // The flag makes End skip the hand-back toggle, so the radio still reports external control
  // afterwards.
  Headless save({Kind::Save, "KEEP.MEM", /*leaveCaptured=*/true});
  save.RunToEnd();
  EXPECT_EQ(save.exitCode(), 0);
  EXPECT_TRUE(save.radio().extControl());
  EXPECT_TRUE(dir.Exists("KEEP.MEM"));
}

// The operator's foot switch keys the radio once the port is open.
void KeyedAtTheRadio(Headless& h, WorkingDirectory&) {
  // The radio is keyed directly and not through the serial line, so the transcript still shows no
  // RTS from the program. Waiting for the open port lets the job get as far as its transmit check.
  h.host().OnEveryWait([&h] {
    if (h.keldra().link.portOpen) h.radio().SetRts(true);
  });
}

// Each failure ends with status 1 and says why; a radio that was captured
// is handed back, and RTS and DTR were never raised.
TEST(MemoryJob, FailuresSayWhy) {
  struct Case {
    const char* what;
    MemoryJobRequest request;
    KeldraWiring wiring;
    // Prepares the session and the directory before the job starts; null where nothing is needed.
    std::function<void(Headless&, WorkingDirectory&)> before;
    std::string words;
    // Toggles of external control sent: the capture (tried three times
    // when the radio does not echo it) and the hand-back.
    int toggles;
    // The radio's own flag after the end, not what the program believes.
    bool stillCaptured;
  };
  const std::string kOld = "* old\r\n";
  // Toggle counts follow how far the job got: 0 if it ended before the port opened, 3 for a
  // capture never answered, 2 for a capture and its hand-back, 1 when the radio fell silent after
  // the capture and so stays captured.
  const Case cases[] = {
      {"no port", {Kind::Save, "KEEP.MEM"}, {.simulatorOnCom1 = false}, nullptr,
       "no port: name the radio's serial device with --com1 PATH", 0, false},
      {"no radio",
       {Kind::Save, "KEEP.MEM"},
       {},
       [](Headless& h, WorkingDirectory&) { h.sim()->SetFaults({.silentAfterFrames = 1}); },
       "no radio answers on COM1",
       3,
       false},
      {"a file not there", {Kind::Load, "NOPE.MEM"}, {}, nullptr, "NOPE.MEM not read: File not found", 0, false},
      {"a bad line",
       {Kind::Load, "BAD.MEM"},
       {},
       [](Headless&, WorkingDirectory& d) {
         d.WriteLines("BAD.MEM", {"* two good lines, one bad", "CHANNEL=1 FREQ=0704000 MODE=CWN VFO=HAM",
                                  "CHANNEL=2 FREQ=0705000 MODE=CWX VFO=HAM",
                                  "CHANNEL=3 FREQ=0706000 MODE=LSB VFO=HAM"});
       },
       "BAD.MEM line 3: Error In User File? Check \"Mode=\" statement; the other lines were loaded",
       2,
       false},
      {"a full disk",
       {Kind::Save, "KEEP.MEM"},
       {},
       [&kOld](Headless& h, WorkingDirectory& d) {
         // An old file must be there first, both for the words about it and to check that its
         // contents survive.
         d.Write("KEEP.MEM", kOld);
         h.machine().dos.LimitDiskRoom(100);
       },
       "KEEP.MEM not saved: Disk full; the old file is as it was",
       2,
       false},
      {"transmitting: no save",
       {Kind::Save, "KEEP.MEM"},
       {},
       KeyedAtTheRadio,
       "the radio is transmitting: memories not saved",
       2,
       false},
      {"transmitting: no load",
       {Kind::Load, "KEEP.MEM"},
       {},
       [](Headless& h, WorkingDirectory& d) {
         // A well-formed file, so that only the transmitter stands in the way of the load.
         d.Write("KEEP.MEM", "CHANNEL=1 FREQ=0704000 MODE=CWN VFO=HAM\r\n");
         KeyedAtTheRadio(h, d);
       },
       "the radio is transmitting: memories not loaded",
       2,
       false},
      {"the radio gone quiet",
       {Kind::Save, "KEEP.MEM"},
       {},
       [](Headless& h, WorkingDirectory&) { h.sim()->SetFaults({.silentAfterFrames = 4}); },
       "the radio stopped answering on COM1",
       1,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkingDirectory dir;
    Headless job(c.request, c.wiring);
    // A std::function made from nullptr tests false, so such cases go straight to the job.
    if (c.before) c.before(job, dir);
    job.RunToEnd();
    EXPECT_EQ(job.exitCode(), 1);
    EXPECT_EQ(job.exitMessage(), c.words);
    // The case without a port has no simulated radio, and the checks below all need one.
    if (!job.sim()) continue;
    EXPECT_FALSE(RtsEverRaised(*job.sim()));
    const std::vector<std::string> frames = testing_session::CommandNames(job.sim()->transcript());
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "CmdToggleExtControl"), c.toggles);
    EXPECT_EQ(job.radio().extControl(), c.stillCaptured);
    // Only the full-disk case puts a KEEP.MEM there before a save. In the other save cases a file
    // left behind would differ from kOld and fail here.
    if (c.request.kind == Kind::Save && dir.Exists("KEEP.MEM")) {
      EXPECT_EQ(dir.Read("KEEP.MEM"), kOld);
    }
    if (c.request.path == "BAD.MEM") {
      // The simulator counts channels from 0, so these are channels 1 and 3 of the file.
      EXPECT_EQ(job.radio().channel(0).freq10Hz, 704000u);
      EXPECT_EQ(job.radio().channel(2).freq10Hz, 706000u);
    } else if (c.request.kind == Kind::Load) {
      // 704000 is channel 1's frequency in the file of the transmitting case; finding it would
      // mean the load had begun.
      EXPECT_NE(job.radio().channel(0).freq10Hz, 704000u) << "nothing loaded";
    }
  }
}

}  // namespace
}  // namespace keldra
