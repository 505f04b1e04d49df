#include "keldra/screen/if_display.h"

#include "keldra/keldra.h"

namespace keldra {

void IfDisplay::Toggle() {
  k_.messages.NotAvailableYet("Filter display");
}

}  // namespace keldra
