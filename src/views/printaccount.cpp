#include "views/printaccount.h"

namespace pk {

// Until the account print is built the Print button does nothing.
void ShowPrintAccount(AppContext&, QWidget*) {}

}  // namespace pk
