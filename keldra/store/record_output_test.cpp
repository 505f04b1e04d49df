// The output choice and the writing of one record: the bytes appended, the
// abort, the printer, and a write that fails.
#include "keldra/store/record_output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/testing/keldra_rig.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::WorkingDirectory;
namespace keys = testing_keys;

// The entry has no time stamp, so its text starts with the note.
const Record kEntry{"", "[3] 20 m net", "FREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB"};

// Inside this namespace the fixture's name hides the class under test, which the tests reach as
// rig.k->recordOutput.
class RecordOutput : public ::testing::Test {
 protected:
  RecordOutput() { rig.OpenCom1(); }

  // The choice as the construct utility offers it, in its popup.
  OutputResult Choose(std::string_view fileName) {
    OutputResult result;
    // The frame takes column 1 and row 10 of the screen, so the popup's column 34, row 1 is read
    // back at column 35, row 11, and its error row 2 at row 12.
    ScopedPopup popup(rig.k->popups, 1, 10, 80, 15, rig.k->palette.colours.box[9], 2,
                      " CONSTRUCT MENU UTILITY ");
    // ExitCodeOf hands back an exit code, so the result comes out through the captured reference;
    // -1 stands for a call that returned normally.
    EXPECT_EQ(rig.ExitCodeOf([&] { result = rig.k->recordOutput.ChooseOutput(popup, kEntry, fileName); }),
              -1);
    return result;
  }
  std::string Message() { return rig.Text(20, 25, 61); }

  // Declared before the rig so that it is built first and destroyed last.
  WorkingDirectory dir;
  KeldraRig rig{testing_session::kLinkRig};
};

TEST(RecordText, LinesEndInCrLfAndEmptyPartsAreLeftOut) {
  EXPECT_EQ(RecordText(kEntry), "[3] 20 m net\r\nFREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB\r\n\r\n");
  // A stamp without a note: the setup line follows the stamp directly, with no blank line in the
  // note's place.
  EXPECT_EQ(RecordText({"09:05Z    3-Jan-92", "", "FREQ=0700000 VFO=HAM CONTROL=VFO MODE=LSB"}),
            "09:05Z    3-Jan-92\r\nFREQ=0700000 VFO=HAM CONTROL=VFO MODE=LSB\r\n\r\n");
}

TEST_F(RecordOutput, DiskAppendsTheRecordAndSaysSo) {
  dir.Write("NETS.MNU", "TITLE=Nets\r\n");
  rig.Press(keys::Extended(platform::scan::kF2));
  OutputResult result = Choose("NETS.MNU");
  EXPECT_EQ(result.choice, OutputChoice::Disk);
  EXPECT_TRUE(result.written);
  EXPECT_EQ(dir.Read("NETS.MNU"), "TITLE=Nets\r\n" + RecordText(kEntry));
  // The announcement is 18 characters with its spaces and the name 8, hence 26.
  EXPECT_EQ(Message().substr(0, 26), " Entry made into: NETS.MNU");
  // The popup is gone with its choice line.
  EXPECT_EQ(rig.Text(34, 11, 9), std::string(9, ' '));
}

TEST_F(RecordOutput, TheChoiceStandsHighlightedOnTheFirstRow) {
  ScopedPopup popup(rig.k->popups, 1, 10, 80, 15, rig.k->palette.colours.box[9], 2, "");
  // No key is queued, so the choice is still waiting when this runs. The throw ends the call,
  // since the key loop has no other way out without a key.
  rig.host.OnTestsTurn([&](platform::Machine&) {
    EXPECT_EQ(rig.Text(35, 11, 44), "ESC=ABORT | F1=PRINTER | F2=DISK | F3/CR=ALL");
    // The low four bits of a text attribute are the foreground colour; the background is left
    // unchecked.
    EXPECT_EQ(rig.Attr(35, 11) & 0x0F, 0x0C);  // HICOLOR, bright red
    throw platform::ProcessExit{testing_session::kScriptSpent};
  });
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->recordOutput.ChooseOutput(popup, kEntry, "X.MNU"); }),
            testing_session::kScriptSpent);
}

TEST_F(RecordOutput, EscapeControlPAndAltPAbortAndWriteNothing) {
  for (platform::Key key : {keys::kEsc, keys::kCtrlP, keys::Extended(platform::scan::kAltP)}) {
    rig.Press(keys::Char('x'));  // not a choice: passed over
    rig.Press(key);
    OutputResult result = Choose("NEW.MNU");
    EXPECT_EQ(result.choice, OutputChoice::Abort);
    EXPECT_FALSE(result.written);
    // Appending creates a missing file, as the Enter test relies on, so its absence shows that the
    // file was never opened.
    EXPECT_FALSE(dir.Exists("NEW.MNU"));
    EXPECT_EQ(Message().substr(0, 16), "Operator ABORTED");
  }
}

TEST_F(RecordOutput, EnterWritesTheFileAndThePrinter) {
  dir.Write("printer.sh", "#!/bin/sh\ncat >> printed.txt\n");
  ::chmod((dir.path() / "printer.sh").c_str(), 0755);
  ::setenv("KELDRA_PRINTER", (dir.path() / "printer.sh").c_str(), 1);
  rig.Press(keys::kEnter);
  OutputResult result = Choose("keldra.mnu");
  ::unsetenv("KELDRA_PRINTER");
  EXPECT_EQ(result.choice, OutputChoice::Both);
  EXPECT_TRUE(result.written);
  // The file did not exist before, so it holds the record and nothing else.
  EXPECT_EQ(dir.Read("keldra.mnu"), RecordText(kEntry));
  EXPECT_EQ(dir.Read("printed.txt"), RecordText(kEntry));
}

TEST_F(RecordOutput, APrinterNotReadyIsOfferedAgainUntilEscape) {
  ::setenv("KELDRA_PRINTER", "/nonexistent/printer", 1);
  // F1 makes the first try, the space a second, and Escape after that failure ends the loop in
  // Print.
  rig.Press(keys::Extended(platform::scan::kF1));
  rig.Press(keys::Char(' '));  // try again
  rig.Press(keys::kEsc);       // give up
  OutputResult result = Choose("X.MNU");
  ::unsetenv("KELDRA_PRINTER");
  EXPECT_EQ(result.choice, OutputChoice::Printer);
  // Giving up on the printer says nothing about the file, and written keeps its default.
  EXPECT_FALSE(result.written);
  EXPECT_NE(Message().find("P R I N T E R  E R R O R - check for on-line, etc."), std::string::npos);
  EXPECT_FALSE(dir.Exists("X.MNU"));
}

// A write the disk refuses: the file may grow no further, as on a full
// disk.
TEST_F(RecordOutput, AFailedAppendIsReportedAndNotAnnounced) {
  dir.Write("FULL.MNU", "[1] kept\r\nFREQ=1425000\r\n");
  const std::string before = dir.Read("FULL.MNU");
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // By default SIGXFSZ ends the process; once ignored, the write past the limit fails with an
  // error that the program can report.
  sighandler_t savedSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // The soft limit is the file's present size, 10 + 14 = 24 bytes, so not one more byte fits. The
  // hard limit stays, which lets the soft one be raised again afterwards.
  limited.rlim_cur = before.size();
  ::setrlimit(RLIMIT_FSIZE, &limited);

  rig.Press(keys::Extended(platform::scan::kF2));
  std::string reported;
  // Enter is pressed only from inside this callback, after the text is copied; queued earlier, it
  // would dismiss the error before it could be read.
  rig.host.OnTestsTurn([&](platform::Machine&) {
    // The error stands in the popup below the choice until a key.
    reported = rig.Text(2, 12, 40) + "|" + rig.Text(2, 13, 29);
    rig.Press(keys::kEnter);
  });
  OutputResult result = Choose("FULL.MNU");

  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedSignal);
  // The limit and the signal are restored before these checks because they hold for the whole
  // process, later tests included.
  EXPECT_EQ(result.choice, OutputChoice::Disk);
  EXPECT_FALSE(result.written);
  // The message is 21 characters, and 19 spaces fill the 40 that were read.
  EXPECT_EQ(reported, "File size overflow..." + std::string(19, ' ') + "| <Press any key to continue> ");
  EXPECT_EQ(dir.Read("FULL.MNU"), before);
  EXPECT_EQ(Message().find("Entry made into"), std::string::npos);
}

}  // namespace
}  // namespace keldra
