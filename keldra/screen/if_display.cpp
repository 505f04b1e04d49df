#include "keldra/screen/if_display.h"

#include "keldra/main_loop/messages.h"

namespace keldra {

void IfDisplay::Toggle() {
  messages_.NotAvailableYet("Filter display");
}

}  // namespace keldra
