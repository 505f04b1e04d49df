// What the network radio-control protocol asks of the radio, in the FT-980's
// own terms. keldra implements RigControl with the operations its keys use,
// so a client's set shows on the screen as the operator's would and is
// refused where the key would be refused.
//
// How the protocol's names stand for the FT-980:
//
//   protocol        FT-980
//   VFOA, Main      the HAM VFO
//   VFOB, Sub       the GEN VFO
//   MEM             the working memory (selection MEM); channels 1-16
//   VFO             the VFO the radio's VFO selection uses, HAM or GEN
//   currVFO         the side the radio receives on: MEM on MEM and RxM,
//                   else the VFO in use
//   split on        RxV: receive on the VFO, transmit on the memory
//                   (transmit VFO MEM). The radio cannot transmit on its
//                   other VFO: a split to VFOA or VFOB is not available.
//                   RxM (receive on the memory, transmit on the VFO), set
//                   on the radio, reads as split with the VFO in use.
//   LSB USB FM      LSB USB FM
//   CW              CWW (2400 Hz) or CWN (600 Hz)
//   AM              AMW (6000 Hz) or AMN (2400 Hz)
//   RTTY            FSK (2400 Hz)
//   pass band       the filter nearest the one asked for (the wide one when
//                   midway); 0 or -1 is the mode's normal, the wide filter
//   frequency       a side's own frequency, the clarifier's offset apart
//   RIT             the clarifier, within +/-10 kHz in 10 Hz steps; 0 off
//   PTT             RTS, keyed as the Tab key keys it
//
// Frequencies are the radio's 10 Hz units; the protocol rounds hertz to
// the nearest unit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ft980/cat.h"

namespace keldra::rigctld {

using ft980::ModeCode;
using ft980::Selection;

// The answer to a set, and to a get that failed: "RPRT n" with n the
// protocol's error number.
enum class Rprt : int {
  Ok = 0,
  InvalidParameter = -1,
  NotImplemented = -4,
  TimedOut = -5,
  IoError = -6,
  ProtocolError = -8,
  Rejected = -9,
  NotAvailable = -11,
};

// Which of its two VFOs the radio's VFO selection uses.
enum class VfoBand : uint8_t { Ham, Gen };

inline constexpr int kFirstChannel = 1;
inline constexpr int kLastChannel = 16;
using ft980::kClarifierLimit10Hz;  // +/- 10 kHz

// The radio's three sides a client may name.
enum class VfoName : uint8_t { VfoA, VfoB, Mem };

// A side as the status block holds it: its own frequency (the clarifier's
// offset apart) and its mode, where the block tells it (it holds the mode
// of the VFO in use only).
struct SidePicture {
  uint32_t freq10Hz = 0;
  std::optional<ModeCode> mode;
};

// What the gets report.
struct RigPicture {
  std::array<SidePicture, 3> sides;  // by VfoName
  Selection selection = Selection::Vfo;
  VfoBand vfoBand = VfoBand::Ham;
  int memoryChannel = kFirstChannel;  // 1-16
  int32_t clarifierOffset10Hz = 0;    // 0 while the receive clarifier is off
  bool transmitting = false;

  const SidePicture& side(VfoName vfo) const { return sides[static_cast<size_t>(vfo)]; }
  SidePicture& side(VfoName vfo) { return sides[static_cast<size_t>(vfo)]; }
};

class RigControl {
 public:
  virtual ~RigControl() = default;

  // keldra stands at its main loop, where a set may work the radio. Away
  // from it (a pop-up waiting for a key, a scan, TUNE, the shell, start-up)
  // sets are refused and send nothing.
  virtual bool SetsAllowed() const = 0;
  // RTS is up, by the operator's or a client's hand: a client then moves
  // nothing but the PTT.
  virtual bool Keyed() const = 0;

  // The radio as the status image holds it, read afresh first when the
  // last read is a second old or more and sets are allowed (away from the
  // main loop the image answers as it stands). Rejected until the radio's
  // status was first read: there is nothing true to answer before.
  virtual Rprt Read(RigPicture& picture) = 0;
  // The radio as the image holds it now, not read afresh: where a set is
  // to act, which the exchanges of every set keep (a read would cost a
  // third of a second before each).
  virtual Rprt Standing(RigPicture& picture) = 0;

  // Each set goes through the operation a key uses: Rejected when that
  // operation refused (out of range, outside the tabs, not in this
  // selection), another error when the radio did not answer.
  // The frequency of the side the radio receives on; a clarifier that is
  // on keeps its state and its offset.
  virtual Rprt SetFrequency(uint32_t freq10Hz) = 0;
  virtual Rprt SetMode(ModeCode mode) = 0;
  // Puts the radio on the selection with its VFO on the band given; no
  // band leaves the VFO's band as it is.
  virtual Rprt Select(Selection selection, std::optional<VfoBand> band) = 0;
  virtual Rprt SetMemoryChannel(int channel) = 0;  // 1-16
  // The receive clarifier on at this offset (within the limit); 0 off.
  virtual Rprt SetClarifier(int32_t offset10Hz) = 0;
  // RTS up or down as the Tab key does, with its indicator. Dropping it
  // is never refused.
  virtual Rprt SetPtt(bool on) = 0;
};

}  // namespace keldra::rigctld
