// Reading KELDRA.CFG at start-up.
#pragma once

namespace keldra {

class Keldra;

class Config {
 public:
  explicit Config(Keldra& keldra);
  void ReadConfigFile();

 private:
  Keldra& k_;
};

}  // namespace keldra
