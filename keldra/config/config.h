// Reading KELDRA.CFG at start-up.
#pragma once

namespace keldra {

class Keldra;

class Config {
 public:
  explicit Config(Keldra& keldra);
  void ReadConfigFile();
  int bfoHz = 700;
  int bfoOffset10Hz = 70;

 private:
  Keldra& k_;
};

}  // namespace keldra
