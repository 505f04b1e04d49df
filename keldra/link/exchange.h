// The CAT exchange: send one command frame, check the radio's echo, send the
// confirmation frame and read the reply into the status image, with three
// attempts and the communication-failure end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "keldra/link/cat_line.h"
#include "platform/machine.h"

namespace keldra {

class Async;
class CatTrace;
class Link;
class Notices;
class RadioStatus;
class RedrawSet;
struct Activity;

class Exchange {
 public:
  Exchange(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
           Notices& notices, Async& async, Link& link, CatTrace& catTrace);

  void ResetExchange();
  // False when nothing went out: a mode command equal to the last one, for
  // a radio known to be in that mode.
  bool SendAndRead(const CatCommand& cmd);
  bool ExchangeCommand();
  // Commands gone out since the start: a caller that runs others' operations
  // compares it before and after to learn whether any of them sent one.
  uint32_t CommandsSent() const { return commandsSent_; }
  // When the last exchange read the whole status block complete: the
  // machine's milliseconds at its end. None once another command went out,
  // since it refreshed some positions only.
  std::optional<int64_t> wholeStatusReadMs() const { return wholeStatusReadMs_; }
  // Every status position first..last (1-148) came in a complete reply
  // less than ms ago: a 5-byte reply refreshes 1-5, a 22-byte one 1-22, a
  // status read all of them, a single byte its own position.
  bool RefreshedWithinMs(int first, int last, int64_t ms) const;
  void SettleDelay();
  // The wait for each byte (PORTTIME=); false, and nothing changed, for a
  // value out of 0-60 ticks.
  bool SetPortTime(int ticks);
  // One byte of the reply within portTimeTicks; false (timedOut) if none.
  // expected: the bytes the caller reads in a row from here, this one
  // included, so that the machine need not wake for each of them.
  bool WaitByte(int expected = 1);

  std::array<uint8_t, 6> commandBuffer{};  // 5 bytes and the reply length
  std::array<uint8_t, 5> lastCommand{};
  std::array<uint8_t, 5> echoBuffer{};
  int portTimeTicks() const { return portTimeTicks_; }
  // The program holds CAT control: the radio answers.
  bool inControl = false;
  // A mode command went out since the filter model last re-tuned for one.
  bool modeChanged = true;
  bool timedOut = false;      // the last byte wait ended without a byte
  uint8_t lastModeParam = 0;  // second byte of the last mode command sent
  // A dialogue reads the radio: the keys typed meanwhile are the operator's
  // answer to it, kept (see KeptTypeAhead).
  bool keepTypeAhead = false;

 private:
  // Flushes the receive ring, sends commandBuffer in wire order and, when
  // asked, reads the five echo bytes; attempt as the trace counts it.
  void SendFrame(bool readEcho, int attempt);
  // Empties the receive ring (which: 'I', or 'B' with the transmit ring);
  // the trace shows what it drops.
  void Flush(char which);
  int portTimeTicks_ = kDefaultPortTimeTicks;
  uint32_t commandsSent_ = 0;
  std::optional<int64_t> wholeStatusReadMs_;
  // When each position last came in a complete reply (machine ms).
  std::array<std::optional<int64_t>, kStatusLength> refreshedMs_{};
  void MarkRefreshed(int first, int last, std::optional<int64_t> ms);
  // The last complete reply refreshed the operating mode (position 6).
  bool modeCurrent_ = false;
  // Reads the reply into the status image; false at the first missing byte.
  bool ReadReply(int length);
  platform::Machine& machine_;
  RedrawSet& redraw_;
  Activity& activity_;
  RadioStatus& radio_;
  Notices& notices_;
  Async& async_;
  Link& link_;
  CatTrace& catTrace_;
};

// While it stands, the exchange keeps the keys typed during its replies.
class KeptTypeAhead {
 public:
  explicit KeptTypeAhead(Exchange& exchange) : exchange_(exchange), was_(exchange.keepTypeAhead) {
    exchange_.keepTypeAhead = true;
  }
  ~KeptTypeAhead() { exchange_.keepTypeAhead = was_; }
  KeptTypeAhead(const KeptTypeAhead&) = delete;
  KeptTypeAhead& operator=(const KeptTypeAhead&) = delete;

 private:
  Exchange& exchange_;
  bool was_;
};

}  // namespace keldra
