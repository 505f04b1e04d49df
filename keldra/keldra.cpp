/*
 * Wires the subsystems together by handing nearly all of them this object; async gets just the
 * machine. They are still being built at that point, so a constructor may keep the reference but
 * must not use members declared after its own.
 */
#include "keldra/keldra.h"

namespace keldra {

Keldra::Keldra(platform::Machine& m)
    : machine(m),
      screen(*this),
      clock(*this),
      bandScale(*this),
      frequencyDisplay(*this),
      filterModelDisplay(*this),
      activeFilesPanel(*this),
      agcIndicator(*this),
      messages(*this),
      frame(*this),
      async(m),
      exchange(*this),
      link(*this),
      frequency(*this),
      bandPlan(*this),
      tabs(*this),
      modes(*this),
      clarifier(*this),
      memories(*this),
      ifFilters(*this),
      filterModel(*this),
      setups(*this),
      activeDisplays(*this),
      scanner(*this),
      helpPages(*this),
      ifDisplay(*this),
      statusPage(*this),
      config(*this),
      menus(*this),
      memoryFiles(*this),
      slots(*this),
      logFiles(*this) {}

}  // namespace keldra
