/*
 * Takes one memory job from the request to the end of the process. The file name is checked and a
 * file to load is read first; then the port is opened, control is captured, and the channels go
 * into the file or to the radio. Run does not return: ends before the port is tried call
 * machine_.Exit directly, later ones go through End, which hands control back. A failure exit
 * without words, raised while the radio is being worked, is caught in Run and given its reason
 * there. Save, Load and End read the path and the leave-captured choice from request_.
 */
#include "keldra/main_loop/memory_job.h"

#include <filesystem>
#include <vector>

#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/control_probe.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/radio/setup.h"
#include "keldra/screen/messages.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/memory_save.h"

namespace keldra {

namespace {

using platform::Dos;

// What the message line would have said, in words for standard error.
std::string ErrorWords(MessageCode code) {
  const MessageRow& row = MessageRowOf(code);
  // Rows marked userFile get the prefix: a bad mode reads as: Error In User File? Check "Mode="
  // statement.
  return std::string(row.userFile ? "Error In User File? Check " : "") + std::string(row.text);
}

}  // namespace

// Reads link_.commPort at the call, so a port must be selected before the name means anything.
std::string MemoryJob::PortName() const {
  return "COM" + std::to_string(link_.commPort);
}

void MemoryJob::Run(const MemoryJobRequest& request) {
  request_ = request;
  mainLoop_.SetStartValues();
  Dos& dos = machine_.dos;

  // The file's directory becomes the current one; the DOS services take
  // the name alone.
  const std::filesystem::path path(request.path);
  // "backup/ft980.mem" splits into the directory "backup" and the name "ft980.mem"; messages keep
  // the whole request.path. A bare name has no parent path and leaves the directory alone.
  const std::string name = path.filename().string();
  if (!Dos::ValidName(name)) machine_.Exit(platform::kExitFailure, "not a file name: " + request.path);
  if (path.has_parent_path() && !dos.ChangeDirectory(path.parent_path().string())) {
    machine_.Exit(platform::kExitFailure, "no directory " + path.parent_path().string());
  }
  // A file to load is read whole before anything goes to the radio.
  std::vector<std::string> lines;
  if (request.kind == MemoryJobRequest::Kind::Load) {
    const Dos::Handle file = dos.Open(name, platform::OpenMode::Read);
    if (file == Dos::kNoHandle) {
      machine_.Exit(platform::kExitFailure, request.path + " not read: " + Dos::ResultText(dos.TakeResult()));
    }
    std::string line;
    while (dos.ReadLine(file, line)) lines.push_back(line);
    // ReadLine's false does not say why the loop ended; this result does. It is taken before
    // Close, whose own result is then discarded.
    const int result = dos.TakeResult();
    dos.Close(file);
    dos.TakeResult();
    if (result != Dos::kOk) {
      machine_.Exit(platform::kExitFailure, request.path + " not read: " + Dos::ResultText(result));
    }
  }

  if (const std::string why = OpenFirstPort(); !why.empty()) End(platform::kExitFailure, why);
  try {
    probe_.TestPreviousControl();
    if (!exchange_.inControl) End(platform::kExitFailure, "no radio answers on " + PortName());
    captured_ = true;
    // Save does not return, so Load below runs for load requests only.
    if (request.kind == MemoryJobRequest::Kind::Save) Save(name);
    Load(name, lines);
  } catch (const platform::ProcessExit& exit) {
    // The failure window's end says nothing of its own.
    if (exit.code != platform::kExitFailure || !exit.message.empty()) throw;
    // This goes straight to machine_.Exit, so End's hand-back toggle is not tried on a radio that
    // does not answer.
    machine_.Exit(platform::kExitFailure,
                  (captured_ ? "the radio stopped answering on " : "no radio answers on ") + PortName());
  }
}

// An empty result means the port is open. Only the first port present is tried: if COM1 is present
// but does not open, COM2 is not selected.
std::string MemoryJob::OpenFirstPort() {
  link_.DetectPorts();
  for (int n = 1; n <= Async::kPorts; ++n) {
    if (!link_.portPresent[n]) continue;
    link_.SelectPort(n);
    return link_.portOpen ? "" : PortName() + " does not open";
  }
  return "no port: name the radio's serial device with --com1 PATH";
}

void MemoryJob::Save(const std::string& name) {
  // One read holds all 16 channels.
  exchange_.SendAndRead(CmdReadStatus);
  if (!exchange_.inControl) End(platform::kExitFailure, "the radio left computer control");
  if (radio_.transmitting) End(platform::kExitFailure, "the radio is transmitting: memories not saved");
  const MemoryFileLines file = MemoryFileLinesOf(radio_, machine_.LocalTime());
  Dos& dos = machine_.dos;
  // Asked before the write, when the answer can still only mean an old file. The result it leaves
  // is discarded.
  const bool existed = dos.Exists(name);
  dos.TakeResult();
  if (const int result = WriteMemoryFile(dos, name, file.lines); result != Dos::kOk) {
    End(platform::kExitFailure, request_.path + " not saved: " + Dos::ResultText(result) +
                                    (existed ? "; the old file is as it was" : ""));
  }
  // A partial save is still a success, but with words: 14 channels would give "14 channels saved
  // into ...".
  if (file.channels == status::kChannelCount) End(platform::kExitChosen, "");
  // What was left out stands in the file's comments.
  End(platform::kExitChosen, std::to_string(file.channels) + " channels saved into " + request_.path +
                                 "; see its comments for the others");
}

void MemoryJob::Load(const std::string& name, const std::vector<std::string>& lines) {
  setups_.ReadAndRemember();
  // The load tunes the VFO for every channel: not under someone's carrier.
  if (radio_.transmitting) End(platform::kExitFailure, "the radio is transmitting: memories not loaded");
  // A copy, so that the setup found now can be put back even if savedSetup changes during the
  // load.
  const SavedSetup found = setups_.savedSetup;
  memoryFiles_.memoryFileName = name;
  int seen = messages_.errorsShown;
  int badLines = 0, firstBad = 0;
  MessageCode firstError{};
  // After each line the callback compares the error counter with its last value, so errors from
  // before the load do not count, and a line with several errors counts once. Only the first bad
  // line's number and message are kept.
  memoryFiles_.LoadMemoryLines(lines, [&](int line) {
    if (messages_.errorsShown == seen) return;
    seen = messages_.errorsShown;
    if (badLines++ == 0) {
      firstBad = line;
      firstError = messages_.lastError;
    }
  });
  // The radio goes back to the setup it had; its memories stay as loaded.
  setups_.savedSetup = found;
  setups_.RestoreSetup();
  // Checked before the bad lines are reported: losing control outranks them.
  if (!exchange_.inControl) End(platform::kExitFailure, "the radio left computer control");
  if (badLines == 0) End(platform::kExitChosen, "");
  std::string why = request_.path + " line " + std::to_string(firstBad) + ": " + ErrorWords(firstError);
  // Three bad lines give "(and 2 more bad lines)".
  if (badLines > 1) why += " (and " + std::to_string(badLines - 1) + " more bad lines)";
  End(platform::kExitFailure, why + "; the other lines were loaded");
}

void MemoryJob::End(int status, const std::string& words) {
  link_.DropKeyLines();
  // Without control, TestPreviousControl would try to capture the radio, so it is called only
  // while control is held.
  if (exchange_.inControl && !request_.leaveCaptured) {
    activity_.quietMessages = true;
    // In control, this sends the toggle only, which hands control back.
    probe_.TestPreviousControl();
  }
  if (link_.portOpen) {
    async_.SetOut1(link_.commPort, false);
    async_.SetOut2(link_.commPort, false);
    async_.ClosePort(link_.commPort);
  }
  machine_.Exit(status, words);
}

}  // namespace keldra
