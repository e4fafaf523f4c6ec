#pragma once
// The register of the data module's current account as CSV, as its grid shows
// it (the export view "register").
#include <QString>

namespace pk {

class Prompter;
class TdmData;

// Only reads: rows of a split edit left open are read as if it had been cancelled.
bool WriteRegisterCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error);

}  // namespace pk
