#pragma once
// The import benchmarks' program folder: made afresh with its data file and one
// account, "Cheque", with the bank's account number given (none when empty).
#include <QDir>
#include <QString>

#include "core/clock.h"
#include "core/prompter.h"
#include "core/store/datafile.h"
#include "core/store/tdmdata.h"

namespace pk::bench {

inline void freshFolder(const QString& dir, const QString& bankNumber = QString()) {
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  QString error;
  if (!CreateDataFile(dir + QStringLiteral("/data.mdb"), &error)) qFatal("%s", qPrintable(error));
  ConsolePrompter quiet;
  Clock clock;
  TdmData data(quiet, clock);
  data.OpenDatabase(dir + QStringLiteral("/data.mdb"));
  data.db()
      .prepare(QStringLiteral("INSERT INTO accounts (name, bankNum, initialBalance, currentBalance) "
                              "VALUES ('Cheque', :bankNum, 0, 0)"))
      .bind(":bankNum", bankNumber)
      .execute();
}

}  // namespace pk::bench
