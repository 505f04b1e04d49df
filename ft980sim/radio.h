// The FT-980 as its CAT port shows it: a state machine fed one wire byte at
// a time that queues the bytes the radio sends back. No clock and no system
// calls: the line (sim_line.h) or the program decides when bytes travel.
//
//   client -> radio   5-byte frames, parameter 4 first, instruction last
//   radio  -> client  the same 5 bytes at once (the echo), every frame
//   client -> radio   00 00 00 00 0B  confirmation (never echoed)
//   radio  -> client  N status bytes, position N first ... position 1 last
//
// Status block (positions 1-148):
//    1  flags: 01 transmitting, 08 split (RxM/RxV), 20 on a VFO, 40 clarifier
//  2-5  operating frequency   6 mode   7 band (80 HAM, 00 GEN)
//  8-11 upper tab  12-15 lower tab  16 memory channel 0-15  18 offset display
//   19  selection (0 VFO 1 MEM 2 RxM 3 RxV)  20 tabs on  21 clarifier
//       (20 Rx, 40 Tx)  22 memory shift (0 locked)  23 IF width  24 FSK shift
//   26  IF shift  27 external control  29 working memory mode
// 31-34 working memory frequency  35-38 working memory + clarifier offset
//   39  VFO mode  40 VFO band  41-44 HAM VFO  45-48 GEN VFO
// 49-52 VFO + clarifier offset  53-148 channels 1-16: mode, band, frequency
// Frequencies are four BCD bytes in 10 Hz units, most significant first.
//
// Not modelled: the receiver and transmitter themselves, front-panel keys,
// the clarifier knob (the offset moves only by CAT steps), inter-byte
// timeouts and frame resynchronisation (any five bytes in a row are a frame,
// so a lost byte shifts every later frame, until the client goes away).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ft980sim/faults.h"
#include "ft980sim/signal_schedule.h"

namespace ft980sim {

enum class Mode : uint8_t { Lsb = 0, Usb, Cww, Cwn, Amw, Amn, Fsk, Fm };
enum class Selection : uint8_t { Vfo = 0, Mem = 1, RxM = 2, RxV = 3 };

constexpr uint8_t kBandHam = 0x80;
constexpr uint8_t kBandGen = 0x00;
constexpr int kStatusSize = 148;
constexpr int kChannelCount = 16;

// General coverage and the amateur segments the HAM VFO accepts, 10 Hz units.
// Each segment runs from its low edge up to, not including, its high edge.
constexpr uint32_t kGenLow10Hz = 15000;     // 150 kHz
constexpr uint32_t kGenHigh10Hz = 2999999;  // 29.999 99 MHz
struct Segment {
  uint32_t low10Hz;
  uint32_t high10Hz;
};
inline constexpr std::array<Segment, 9> kHamSegments = {{
    {150000, 200000},
    {350000, 400000},
    {700000, 750000},
    {1000000, 1050000},
    {1400000, 1450000},
    {1800000, 1850000},
    {2100000, 2150000},
    {2450000, 2500000},
    {2800000, 3000000},
}};
constexpr uint32_t kClarifierLimit10Hz = 1000;  // +/- 10 kHz

bool InGeneralCoverage(uint32_t freq10Hz);
bool InHamSegment(uint32_t freq10Hz);

// Four BCD bytes, most significant digit pair first.
std::array<uint8_t, 4> ToBcd4(uint32_t freq10Hz);
// False when a nibble is not a decimal digit.
bool FromBcd4(const uint8_t* bytes, uint32_t& freq10Hz);

struct Channel {
  Mode mode = Mode::Usb;
  bool ham = true;
  uint32_t freq10Hz = 0;
};

// Bytes crossing the radio's CAT port, for a structured transcript.
enum class Direction { ToRadio, FromRadio };
struct WireEvent {
  Direction direction;
  std::vector<uint8_t> bytes;  // in wire order
  std::string what;            // the command's name, "echo", "reply 148"
};

class Ft980 {
 public:
  using Trace = std::function<void(std::string_view)>;
  using WireObserver = std::function<void(const WireEvent&)>;
  using Command = std::array<uint8_t, 5>;  // program order: instruction first

  Ft980();

  // One byte arrives from the client.
  void Receive(uint8_t byte);
  // The bytes the radio has sent since the last call, in wire order.
  std::vector<uint8_t> TakeOutput();
  bool HasOutput() const { return !output_.empty(); }
  // The client went away: an unfinished frame, a command waiting for its
  // confirmation and unsent bytes are forgotten; the next byte begins a
  // frame. The radio's own state stays.
  void StartNewFrame();

  // RTS of the client keys the transmitter.
  void SetRts(bool on) { transmitting_ = on; }
  // The AGC "signal" line: a listed station near the receive frequency.
  bool Cts() const;

  void SetSignals(SignalSchedule schedule) { signals_ = std::move(schedule); }
  void SetFaults(const FaultOptions& options) { faults_.SetOptions(options); }
  const FaultOptions& faults() const { return faults_.options(); }
  // Every frame and reply in hex, one line each, when set: the lines of
  // ft980/trace_lines.h without their time, which the radio does not know.
  void SetTrace(Trace trace) { trace_ = std::move(trace); }
  // Every frame received and every echo and reply sent, as they happen.
  void SetWireObserver(WireObserver observer) { observer_ = std::move(observer); }
  // One remark into the trace (when set).
  void TraceLine(std::string_view text) const;

  std::array<uint8_t, kStatusSize> StatusBlock() const;
  // Reply length the radio gives a command after confirmation (0: none).
  static int ReplyLength(const Command& command);
  static std::string_view CommandName(const Command& command);

  // State, for tests and the trace.
  bool extControl() const { return extControl_; }
  bool transmitting() const { return transmitting_; }
  uint32_t operatingFreq() const;
  Mode operatingMode() const;
  Selection selection() const { return selection_; }
  bool onVfo() const;  // the side in use is a VFO (not the working memory)
  bool hamVfoSelected() const { return useHam_; }
  uint32_t hamVfoFreq() const { return hamVfo_; }
  uint32_t genVfoFreq() const { return genVfo_; }
  Mode vfoMode() const { return useHam_ ? hamMode_ : genMode_; }
  int memoryChannel() const { return channelIndex_; }
  const Channel& channel(int index) const { return channels_[index]; }  // 0-15
  bool memoryLocked() const { return memoryLocked_; }
  bool ritRx() const { return ritRx_; }
  bool ritTx() const { return ritTx_; }
  int32_t clarifierOffset10Hz() const { return offset_; }
  bool tabsOn() const { return tabsOn_; }
  uint32_t upperTab() const { return upperTab_; }
  uint32_t lowerTab() const { return lowerTab_; }
  bool offsetDisplay() const { return offsetDisplay_; }
  uint8_t ifWidth() const { return ifWidth_; }
  uint8_t ifShift() const { return ifShift_; }
  uint8_t fskShift() const { return fskShift_; }
  uint64_t framesReceived() const { return frames_; }

  // Puts the radio under external control without an exchange (test setup).
  void SetExtControl(bool on) { extControl_ = on; }
  // A memory channel's contents without an exchange (test setup); the
  // working memory follows the channel in use.
  void SetChannel(int index, const Channel& channel) {
    channels_[index] = channel;
    if (index == channelIndex_) working_ = channel;
  }
  // Tab limits without an exchange (test setup): a radio whose backed-up
  // memory was lost reads them as 0.
  void SetTabLimits(uint32_t upper10Hz, uint32_t lower10Hz) {
    upperTab_ = upper10Hz;
    lowerTab_ = lower10Hz;
  }

 private:
  void OnFrame(const Command& command, const std::array<uint8_t, 5>& wire);
  void OnConfirmation();
  // Acts on a confirmed command of the table.
  void Execute(const Command& command);
  void SendReply(const Command& command, int length);
  void Send(const uint8_t* bytes, size_t count, std::string_view what);
  void Note(std::string_view text) const { TraceLine(text); }

  uint32_t DialFreq() const;
  void SetDialFreq(uint32_t freq10Hz);
  bool DialIsHam() const;
  bool MoveDial(int64_t freq10Hz);
  void StepFine(int32_t delta10Hz);
  void BandStep(bool up);
  bool ClarifierOn() const { return ritRx_ || ritTx_; }
  bool ClarifierApplies() const { return transmitting_ ? ritTx_ : ritRx_; }

  // Wire side.
  std::array<uint8_t, 5> frame_{};
  int frameCount_ = 0;
  std::optional<Command> pending_;
  std::vector<uint8_t> output_;
  FaultInjector faults_;
  SignalSchedule signals_;
  Trace trace_;
  WireObserver observer_;
  uint64_t frames_ = 0;

  // Radio.
  bool extControl_ = false;
  bool transmitting_ = false;
  bool useHam_ = true;
  uint32_t hamVfo_ = 1425000;
  uint32_t genVfo_ = 1000000;
  Mode hamMode_ = Mode::Usb;
  Mode genMode_ = Mode::Amw;
  Selection selection_ = Selection::Vfo;
  int channelIndex_ = 0;
  std::array<Channel, kChannelCount> channels_{};
  Channel working_{};
  bool memoryLocked_ = true;
  bool ritRx_ = false;
  bool ritTx_ = false;
  int32_t offset_ = 0;
  bool tabsOn_ = false;
  uint32_t upperTab_ = 1435000;
  uint32_t lowerTab_ = 1400000;
  bool offsetDisplay_ = false;
  uint8_t ifWidth_ = 127;
  uint8_t ifShift_ = 15;
  uint8_t fskShift_ = 0xC0;
};

}  // namespace ft980sim
