#pragma once
// Statement import as the register's Import button starts it, into the current
// account. Each returns true when the user confirmed and the import ran, so the
// register reloads. ImportStatementFile picks the one for the file's extension.
#include <QString>

class QWidget;

namespace pk {

struct AppContext;

bool ImportOFXFile(AppContext& ctx, QWidget* parent, const QString& fileName);
bool ImportQIFFile(AppContext& ctx, QWidget* parent, const QString& fileName);
// Opens "Import CSV transactions" on the file with the account's kept mapping; the
// dialog imports. An empty or unreadable file is refused before it opens.
bool ImportCSVFile(AppContext& ctx, QWidget* parent, const QString& fileName);
bool ImportStatementFile(AppContext& ctx, QWidget* parent, const QString& fileName);

// The file chooser's filter for statements: OFX, QIF and CSV files, and all files.
QString StatementFileFilter();

}  // namespace pk
