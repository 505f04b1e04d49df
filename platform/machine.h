// The small PC the programs believe they run on: clock and BIOS ticks,
// video memory, keyboard buffer, I/O ports with four COM ports and the
// interrupt controller, DOS services, speaker and printer. Only the machine
// knows it is on Linux. Every wait of a program goes through Delay, Idle and
// the device waits, which service pending events (serial bytes, interrupts,
// keys) and flush the screen before they block.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/iobus.h"
#include "platform/keyboard.h"
#include "platform/pic8259.h"
#include "platform/poll_source.h"
#include "platform/serial_line.h"
#include "platform/uart8250.h"
#include "platform/video.h"

namespace platform {

// Exit statuses: an end the operator chose, an end a failure forced.
inline constexpr int kExitChosen = 0;
inline constexpr int kExitFailure = 1;

// Thrown by Machine::Exit and caught by main: the one way a program ends.
// A message is the program's last word, printed on standard error once the
// terminal is the operator's again.
struct ProcessExit {
  int code = 0;
  std::string message;
};

using InterruptHandler = std::function<void()>;

class Machine {
 public:
  // The port table: COMn's base address and interrupt line, where the
  // machine puts its UARTs and where the programs' drivers find them.
  static constexpr int kComPorts = 4;
  static constexpr std::array<uint16_t, kComPorts> kComBase = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
  static constexpr std::array<int, kComPorts> kComIrq = {4, 3, 4, 3};

  // A real machine (real clock, blocking waits) or a virtual one (the clock
  // jumps to the next event), standing on host.
  Machine(std::unique_ptr<Clock> clock, bool virtualTime, Host& host);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- time
  const Clock& clock() const { return *clock_; }
  // A program that reads the milliseconds or the ticks counts time in them:
  // its waits for the operator wake at every tick (see Idle).
  int64_t NowMs() const {
    countsTicks_ = true;
    return clock_->NowMs();
  }
  uint32_t Ticks() const {
    countsTicks_ = true;
    return clock_->Ticks();
  }
  DateTime LocalTime() const { return clock_->Local(); }
  void Delay(int ms);
  // One turn of a loop that waits: nothing to do yet. When the program
  // looked at the keyboard and found no key since its last wait, this is a
  // wait for the operator, and the host is told so. On the real clock such
  // a wait lasts until a key, a device or the next second of the local
  // time, or the next tick when the program counted ticks or read CTS since
  // its last wait; any other wait lasts a tick at most.
  void Idle();
  // Idle for a program that looks at what it watches (ticks, CTS, the clock
  // it shows) again at untilMs of the clock: on the real clock a wait for
  // the operator lasts to a key, a device or untilMs, whichever comes
  // first. On the virtual clock it is Idle.
  void IdleUntilMs(int64_t untilMs);
  // One turn of a loop that waits for a device (a serial byte, the
  // transmitter): never a wait for the operator.
  void WaitForDevice();
  // One turn of a loop that waits for COMn's transmitter to take a byte.
  // With a host device behind it on the real clock, the transmitter runs
  // ahead of the host's clock (a tick at most), so that the bytes a program
  // writes in a row reach the device in one write; otherwise WaitForDevice.
  void WaitForTransmitter(int com);
  // With a host device behind COMn on the real clock: what the transmitter
  // still holds leaves it now, ahead of the host's clock, and goes to the
  // device with the bytes before it. Otherwise nothing.
  void SendWhole(int com);
  // The program will not look for COMn's input before count more bytes can
  // have come from a host device: until then, the waits do not wake for
  // the bytes before the last. Nothing on the virtual clock or in-process.
  void ExpectBytes(int com, int count);
  // One turn of a loop that waits for count bytes from COMn, one after
  // another, giving up when the tick count reaches giveUpTick. It returns
  // when they have all come or at that tick, and, on the virtual clock or
  // with the simulated radio, when a tick ends (at the last byte that came
  // before, if any): the program sees what it would have seen waking for
  // every byte, while the machine wakes once for all of them. Meanwhile it
  // runs the devices ahead of the host's clock where nothing outside is
  // involved (the transmitter, the simulated radio), so a frame reaches a
  // host device in one write, and it does not look at a host device before
  // the last byte can be there. The clock may still stand ahead when it
  // returns: whatever looks outside next (keyboard, screen, another wait)
  // waits for the host's clock first.
  void WaitForBytes(int com, int count, uint32_t giveUpTick);

  // --- keyboard (BIOS services)
  Keyboard keyboard;
  bool KeyReady();  // services events first, then peeks
  Key ReadKey();    // waits for a key
  // Drops the keys typed so far, those still on their way from the
  // terminal too (services events first).
  void FlushKeyboard();
  // The shift state: true while the right Shift key is held.
  bool RightShiftDown();

  // --- video
  Video video;
  // DOS standard output: teletype writing at the cursor (CR, LF, BS, BEL),
  // or wherever the host redirects it.
  void ConsoleWrite(std::string_view text);

  // --- ports and interrupts
  IoBus bus;
  Pic8259 pic;
  // Puts a UART on COMn (1-4) with the given line; without one the port's
  // addresses stay empty. A real machine records the line's modem outputs
  // in the file $KELDRA_LINE_RECORD names, when it does (for tests, see
  // line_record.h).
  void AttachSerial(int com, std::unique_ptr<SerialLine> line);
  Uart8250* UartOf(int com) const;
  // The equipment word's serial-port count: COM ports that have a line.
  int SerialPortCount() const;
  InterruptHandler GetVector(int vector) const;
  void SetVector(int vector, InterruptHandler handler);
  void DisableInterrupts() { ++interruptsOff_; }
  void EnableInterrupts();
  // Drops every modem output of every COM port (exit paths).
  void DropAllSerialLines();
  // Drops RTS and DTR of every COM port through its UART, so that MCR reads
  // them low, while the program cannot watch its transmitter (stopped, or
  // running a shell); counted, so the program can see it happened.
  void DropKeyLines();
  uint32_t KeyLineDrops() const { return keyLineDrops_; }

  // --- other sources of events (the network server)
  // The waits include a source's descriptors in their poll, and every
  // service of events gives it its turn, except while the source's own
  // turn is running (what it does may wait again).
  void AddPollSource(PollSource& source);
  void RemovePollSource(PollSource& source);
  // Whether the sources' descriptors may have something since their last
  // turn: a wait watched them and found one ready, a wait did not watch
  // them, or the clock is virtual (its waits watch nothing). A source that
  // is told no need not look at its descriptors itself.
  bool SourcesMayBeReady() const { return virtualTime_ || sourcesMayBeReady_; }

  // --- DOS
  Dos dos;
  // Runs the command processor (COMSPEC, else SHELL, else /bin/sh) with the
  // terminal handed over; the DOS error number, 0 on success.
  int RunCommandProcessor();

  // --- speaker and printer
  void Bell();
  void Tone(int hz, int ms);  // a tone is one bell here; it takes its time
  bool PrinterReady() const;
  bool Print(std::string_view text);

  // --- ending
  // The message, when given, names the failure that ended the program.
  [[noreturn]] void Exit(int code, std::string message = {});
  Host& host() { return host_; }
  bool virtualTime() const { return virtualTime_; }

  // Services events due by now without waiting: serial lines, interrupts,
  // terminal input, signals. A clock that ran ahead in a device wait waits
  // for the host's first.
  void ServiceEvents();
  // Only that wait: what the program does next is seen outside at the
  // machine's time, not before (nothing on the virtual clock).
  void CatchUp() { CatchUpWithHost(); }

 private:
  void CheckInterrupts();
  // ServiceEvents at the machine's own time, ahead of the host's or not.
  void Service();
  // After a stop: the lines the stop dropped drop in the UARTs too, and the
  // terminal is taken back.
  void TakeBackAfterStop();
  // The terminal is read when a poll found input there, when the host holds
  // input back for a moment, or when it has no descriptor to poll.
  void ReadHostInput();
  void WaitUntilUs(int64_t untilUs);
  // Idle, with the program's own next look (SerialLine::kNever: none).
  void IdleTurn(int64_t untilUs);
  // COMn's transmitter holds bytes for a host device, on the real clock.
  bool SendsAhead(int com) const;
  // The host's own clock, behind the machine's while devices run ahead.
  int64_t HostNowNs() const;
  // Hands the lines what their UARTs gave them; a host device then takes
  // the wire time of those bytes from now on (wireFreeUs_).
  void FlushLines();
  // Blocks in poll until the host's clock reaches untilUs, a key or a
  // signal arrives, or (with watchLines) a serial line's descriptor becomes
  // readable. Lines hand over what they were given first. Without watched
  // descriptors an untilUs that has passed returns at once; with them, it
  // is one look at them.
  void Sleep(int64_t untilUs, bool watchLines);
  // Waits for the host's clock to reach the machine's (real clock).
  void CatchUpWithHost();
  // A line on a host descriptor whose UART can take a byte: bytes may come
  // from outside at any moment.
  bool LineWatched(int index) const;
  bool AnyLineWatched() const;
  int64_t NextTransmitUs() const;
  // Devices and the host's held-back input, without the clock.
  int64_t NextDeviceDueUs() const;
  int64_t NextDueUs() const;
  // When a wait for the operator ends at the latest (real clock).
  int64_t OperatorWakeUs() const;
  // The program read CTS or counted ticks since its last wait.
  bool WatchesTicks() const;
  void ForgetWatches();
  void ServicePollSources();

  std::unique_ptr<Clock> clock_;
  // The same clock when it is the real one: it may stand ahead of the host.
  RealClock* realClock_ = nullptr;
  bool virtualTime_;
  Host& host_;
  std::array<std::unique_ptr<SerialLine>, kComPorts> lines_;
  std::array<std::unique_ptr<Uart8250>, kComPorts> uarts_;
  // The line's descriptor reported hang-up or an error: its far end is gone
  // for good, and waiting on it would only wake at once, again and again.
  std::array<bool, kComPorts> lineGone_{};
  std::array<uint64_t, kComPorts> bytesFlushed_{};
  std::array<int64_t, kComPorts> wireFreeUs_{};  // when a host device has sent what it was given
  std::array<int64_t, kComPorts> quietUntilUs_{};  // bytes expected from a host device can be there
  uint32_t keyLineDrops_ = 0;
  unsigned suspensionsSeen_ = 0;
  unsigned continuationsSeen_ = 0;
  std::array<InterruptHandler, 256> vectors_;
  int interruptsOff_ = 0;
  bool inInterrupt_ = false;
  // The program looked at the keyboard and found nothing since it last
  // waited for the operator, for a device or for time.
  bool lookedForKey_ = false;
  // The terminal may have input: a poll said so, or nothing has looked yet.
  bool inputReady_ = true;
  mutable bool countsTicks_ = false;
  uint64_t modemStatusReadsSeen_ = 0;
  std::vector<PollSource*> pollSources_;
  bool inPollSources_ = false;
  bool sourcesMayBeReady_ = true;
};

// RAII form of the interrupts-disabled section (CLI ... STI).
class InterruptsOff {
 public:
  explicit InterruptsOff(Machine& machine) : machine_(machine) { machine_.DisableInterrupts(); }
  ~InterruptsOff() { machine_.EnableInterrupts(); }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;

 private:
  Machine& machine_;
};

}  // namespace platform
