#include "keldra/screen/status_page.h"

#include "keldra/keldra.h"

namespace keldra {

void StatusPage::Show() {
  k_.messages.NotAvailableYet("Status display");
}

}  // namespace keldra
