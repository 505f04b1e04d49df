#include "keldra/screen/if_display.h"

#include "keldra/screen/messages.h"

namespace keldra {

void IfDisplay::Toggle() {
  messages_.NotAvailableYet("Filter display");
}

}  // namespace keldra
