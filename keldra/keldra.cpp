#include "keldra/keldra.h"

namespace keldra {

Keldra::Keldra(platform::Machine& m)
    : machine(m),
      screen(*this),
      clock(*this),
      messages(*this),
      frame(*this),
      async(m),
      exchange(*this),
      link(*this),
      setups(*this),
      config(*this) {}

}  // namespace keldra
