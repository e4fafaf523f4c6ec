#pragma once
// Statement import as the register's Import button starts it, into the current
// account. Each returns true when the user confirmed and the import ran, so the
// register reloads.
#include <QString>

class QWidget;

namespace pk {

struct AppContext;

bool ImportOFXFile(AppContext& ctx, QWidget* parent, const QString& fileName);
bool ImportQIFFile(AppContext& ctx, QWidget* parent, const QString& fileName);
// Opens "Import CSV transactions" on the file with the account's kept mapping; the
// dialog imports. An empty or unreadable file is refused before it opens.
bool ImportCSVFile(AppContext& ctx, QWidget* parent, const QString& fileName);
// The one of the three the file is: by its name, and by its content for ".txt"
// and ".qfx" files.
bool ImportStatementFile(AppContext& ctx, QWidget* parent, const QString& fileName);

}  // namespace pk
