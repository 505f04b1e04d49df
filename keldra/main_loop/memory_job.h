// The radio's memories without the screen, for scripts and cron: keldra
// --save-memories FILE or --load-memories FILE captures control, does the
// one job and hands control back as Enter at the Exit Options does (unless
// asked to leave the radio captured). No key is waited for and nothing is
// drawn where anyone sees it; the end is status 0, or 1 with the reason for
// standard error. The transmitter's lines drop on every way out.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace keldra {

class Async;
class ControlProbe;
class Exchange;
class Link;
class MainLoop;
class MemoryFiles;
class Messages;
class RadioStatus;
class Setups;
struct Activity;

struct MemoryJobRequest {
  enum class Kind { Save, Load };
  Kind kind = Kind::Save;
  std::string path;  // the memory file, with a directory or without
  bool leaveCaptured = false;
};

class MemoryJob {
 public:
  MemoryJob(platform::Machine& machine, Activity& activity, RadioStatus& radio, Messages& messages,
            Async& async, Exchange& exchange, Link& link, ControlProbe& probe, Setups& setups,
            MemoryFiles& memoryFiles, MainLoop& mainLoop)
      : machine_(machine),
        activity_(activity),
        radio_(radio),
        messages_(messages),
        async_(async),
        exchange_(exchange),
        link_(link),
        probe_(probe),
        setups_(setups),
        memoryFiles_(memoryFiles),
        mainLoop_(mainLoop) {}

  [[noreturn]] void Run(const MemoryJobRequest& request);

 private:
  // The first COM port with a line behind it, opened; the reason when none.
  std::string OpenFirstPort();
  [[noreturn]] void Save(const std::string& name);
  [[noreturn]] void Load(const std::string& name, const std::vector<std::string>& lines);
  // Control handed back unless the radio is to stay captured, the lines
  // dropped, the port closed; the exit status, and words for standard
  // error (none for a plain success).
  [[noreturn]] void End(int status, const std::string& words);
  std::string PortName() const;

  platform::Machine& machine_;
  Activity& activity_;
  RadioStatus& radio_;
  Messages& messages_;
  Async& async_;
  Exchange& exchange_;
  Link& link_;
  ControlProbe& probe_;
  Setups& setups_;
  MemoryFiles& memoryFiles_;
  MainLoop& mainLoop_;
  MemoryJobRequest request_;
  bool captured_ = false;
};

}  // namespace keldra
