#include "import/importentry.h"

namespace pk {

// Until statement import is built nothing is imported.
bool ImportOFXFile(AppContext&, QWidget*, const QString&) { return false; }
bool ImportQIFFile(AppContext&, QWidget*, const QString&) { return false; }

}  // namespace pk
