// A radio for the network protocol's tests: it holds a picture the gets
// report (keyed while it says it transmits), answers every set with the
// result it was given, and writes down
// every call it took in a word or two ("SetFrequency 705000",
// "Select RxM HAM", "SetPtt 1").
#pragma once

#include <string>
#include <vector>

#include "keldra/rigctld/rig_control.h"

namespace testing_session {

class FakeRigControl : public keldra::rigctld::RigControl {
 public:
  using Rprt = keldra::rigctld::Rprt;

  keldra::rigctld::RigPicture picture;
  bool setsAllowed = true;
  Rprt readResult = Rprt::Ok;
  Rprt setResult = Rprt::Ok;
  std::vector<std::string> calls;

  bool SetsAllowed() const override { return setsAllowed; }
  bool Keyed() const override { return picture.transmitting; }
  Rprt Read(keldra::rigctld::RigPicture& out) override {
    out = picture;
    return readResult;
  }
  Rprt Standing(keldra::rigctld::RigPicture& out) override { return Read(out); }
  Rprt SetFrequency(uint32_t freq10Hz) override { return Took("SetFrequency " + std::to_string(freq10Hz)); }
  Rprt SetMode(ft980::ModeCode mode) override {
    return Took("SetMode " + std::to_string(static_cast<int>(mode)));
  }
  Rprt Select(ft980::Selection selection, std::optional<keldra::rigctld::VfoBand> band) override {
    static constexpr const char* kSelections[] = {"VFO", "MEM", "RxM", "RxV"};
    std::string call = std::string("Select ") + kSelections[static_cast<int>(selection) & 3];
    if (band) call += *band == keldra::rigctld::VfoBand::Ham ? " HAM" : " GEN";
    return Took(call);
  }
  Rprt SetMemoryChannel(int channel) override { return Took("SetMemoryChannel " + std::to_string(channel)); }
  Rprt SetClarifier(int32_t offset10Hz) override {
    return Took("SetClarifier " + std::to_string(offset10Hz));
  }
  Rprt SetPtt(bool on) override {
    Took(on ? "SetPtt 1" : "SetPtt 0");
    if (setResult == Rprt::Ok || !on) picture.transmitting = on;
    return on ? setResult : Rprt::Ok;
  }

 private:
  Rprt Took(std::string call) {
    calls.push_back(std::move(call));
    return setResult;
  }
};

}  // namespace testing_session
