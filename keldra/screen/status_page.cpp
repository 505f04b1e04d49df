#include "keldra/screen/status_page.h"

#include "keldra/screen/messages.h"

namespace keldra {

void StatusPage::Show() {
  messages_.NotAvailableYet("Status display");
}

}  // namespace keldra
