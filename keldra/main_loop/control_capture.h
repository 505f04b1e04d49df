// Capture and release of CAT control, as the start-up and the way out
// use them: the port opened and the radio captured with the setup found
// there remembered; the transmitter dropped and the radio handed back
// before the program ends.
#pragma once

namespace keldra {

class Async;
class CommandPrompt;
class ControlProbe;
class Exchange;
class Link;
class LinkIndicator;
class Messages;
class ProgramEnd;
class RedrawSet;
class Setups;
class TextWindow;
struct Activity;

class ControlCapture {
 public:
  ControlCapture(RedrawSet& redraw, Activity& activity, TextWindow& window, LinkIndicator& linkIndicator,
                 Messages& messages, CommandPrompt& commandPrompt, Async& async, Exchange& exchange,
                 Link& link, ControlProbe& probe, Setups& setups, ProgramEnd& programEnd)
      : redraw_(redraw),
        activity_(activity),
        window_(window),
        linkIndicator_(linkIndicator),
        messages_(messages),
        commandPrompt_(commandPrompt),
        async_(async),
        exchange_(exchange),
        link_(link),
        probe_(probe),
        setups_(setups),
        programEnd_(programEnd) {}

  // The start-up sequence after the configuration: open, probe, capture.
  void BringUpLink();
  void CaptureControl();
  [[noreturn]] void ReleaseControl();

 private:
  RedrawSet& redraw_;
  Activity& activity_;
  TextWindow& window_;
  LinkIndicator& linkIndicator_;
  Messages& messages_;
  CommandPrompt& commandPrompt_;
  Async& async_;
  Exchange& exchange_;
  Link& link_;
  ControlProbe& probe_;
  Setups& setups_;
  ProgramEnd& programEnd_;
};

}  // namespace keldra
