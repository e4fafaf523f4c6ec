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

}  // namespace pk
