/*
 * Selects, locks, stores and applies memory channels by sending commands and reading the outcome
 * from the shared radio status. Using a channel first selects it, then either stays on that memory
 * or copies it into the VFO. The ritRestorePending flag ties an offered channel to its refusal:
 * OfferRefused restores the kept setup only while the flag is set.
 */
#include "keldra/radio/memories.h"

#include <string>

#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/setup.h"
#include "platform/machine.h"

namespace keldra {

namespace {
constexpr int kStoreWaitMs = 10;
}  // namespace

void Memories::SelectChannel(int channel) {
  SelectChannelOnly(channel);
  // On a memory the working memory's frequency (the clarifier's base)
  // comes only with the full status.
  if (radio_.memorySelected) exchange_.SendAndRead(CmdReadStatus);
}

void Memories::SelectChannelOnly(int channel) {
  // Channel 3 goes out as 2. Callers must pass 1 to 16, since 0 would become 255 in the cast.
  exchange_.SendAndRead(WithParam(CmdSelectChannel, static_cast<uint8_t>(channel - 1)));
}

bool Memories::MemoryLockedGuard() {
  const RadioStatus& r = radio_;
  if (!(r.memorySelected && r.memoryLocked)) return false;
  notices_.ShowMessage(MessageCode::MemoryLocked);
  notices_.MarkKeyHandled();
  return true;
}

void Memories::ToggleMemoryLock() {
  RadioStatus& r = radio_;
  if (!r.memorySelected) {
    notices_.ShowMessage(MessageCode::InvalidInVfoMode);
    return;
  }
  clarifier_.RitOff();
  exchange_.SendAndRead(CmdToggleMemoryLock);
  // r refers to the live status, so memoryLocked read after the exchange tells the new state, not
  // the old one.
  if (!memoryNoticeQuiet) notices_.Notice(r.memoryLocked ? "Memory L O C K E D " : "Memory U N L O C K E D");
}

void Memories::StoreSetupInMemory() {
  RadioStatus& r = radio_;
  if (r.memorySelected) {
    notices_.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  if (!loadingMemoryFile) {
    notices_.Notice("Present Setup Stored in Mem Chan #" + std::to_string(r.memoryChannel() + 1));
  }
  exchange_.SendAndRead(CmdWriteMemory);
  machine_.Delay(kStoreWaitMs);
  ReadChannels();
}

void Memories::UseMemoryChannel(bool lock, int channel) {
  RadioStatus& r = radio_;
  // Cleared before anything is sent, so a later refusal cannot bring back a setup kept from before
  // this use.
  ritRestorePending = false;
  SelectChannel(channel);
  if (lock) {
    notices_.Notice("In Memory Control: Locked on Channel " + std::to_string(channel));
    exchange_.SendAndRead(CmdSelectMem);
    exchange_.SendAndRead(CmdReadStatus);
    r.memorySelected = true;
    return;
  }
  if (r.ritOn) clarifier_.RitOff();
  setups_.CopyMemoryToVfo();
  notices_.Notice("FT-980 Memory Channel " + std::to_string(channel) + " switched into VFO");
  r.memorySelected = false;
}

void Memories::ReadChannels() {
  exchange_.SendAndRead(CmdReadStatus);
  machine_.Delay(kStoreWaitMs);
}

void Memories::OfferRefused() {
  if (ritRestorePending) setups_.RestoreSetup();
  ritRestorePending = false;
  notices_.ShowMessage(MessageCode::OperatorAborted);
}

}  // namespace keldra
