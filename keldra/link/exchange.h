// The CAT exchange: send one command frame, check the radio's echo, send the
// confirmation frame and read the reply into the status image, with three
// attempts and the communication-failure end.
#pragma once

#include <array>
#include <cstdint>

#include "keldra/radio/ft980.h"

namespace keldra {

class Keldra;

class Exchange {
 public:
  explicit Exchange(Keldra& keldra);

  void ResetExchange();
  void SendAndRead(const CatCommand& cmd);
  void ExchangeCommand();
  void SettleDelay();
  // The wait for each byte (PORTTIME=); false, and nothing changed, for a
  // value out of 0-60 ticks.
  bool SetPortTime(int ticks);
  void DumpStatus();
  // One byte of the reply within portTimeTicks; false (timedOut) if none.
  // expected: the bytes the caller reads in a row from here, this one
  // included, so that the machine need not wake for each of them.
  bool WaitByte(int expected = 1);

  std::array<uint8_t, 6> commandBuffer{};  // 5 bytes and the reply length
  std::array<uint8_t, 5> lastCommand{};
  std::array<uint8_t, 5> echoBuffer{};
  int portTimeTicks() const { return portTimeTicks_; }
  bool timedOut = false;      // the last byte wait ended without a byte
  bool commandSent = false;   // cleared by the menu-line callers that test it
  uint8_t lastModeParam = 0;  // second byte of the last mode command sent

 private:
  // Flushes the receive ring, sends commandBuffer in wire order and, when
  // asked, reads the five echo bytes.
  void SendFrame(bool readEcho);
  int portTimeTicks_ = kDefaultPortTimeTicks;
  // The last complete reply refreshed the operating mode (position 6).
  bool modeCurrent_ = false;
  // Reads the reply into the status image; false at the first missing byte.
  bool ReadReply(int length);
  Keldra& k_;
};

}  // namespace keldra
