// pursekeep export register --account NAME FILE.csv: the register of an account
// as its grid shows it. The data file is only read: rows of a split edit left
// open are read as if that edit had been cancelled.
#include <QFileInfo>
#include <cstdio>

#include "app/commands.h"
#include "core/entry/accountregister.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

int RunRegisterExport(const QString& file, const CommandEnv& env) {
  if (env.account.isNull()) {
    std::fprintf(stderr, "usage: pursekeep export register --account NAME FILE.csv\n");
    return 2;
  }
  if (QFileInfo(file).isDir()) {
    std::fprintf(stderr, "%s is a folder, not a file name\n", qPrintable(file));
    return 1;
  }
  ScriptedPrompter prompter;
  prompter.echo = true;
  TdmData data(prompter, env.clock);
  try {
    data.OpenDatabase(env.folder.dataFile());
    QString error;
    if (!SelectAccountByName(data, env.account, &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    const double initial = GetAccountBalances(data, data.CurrentAccountID).first;
    const CsvWriter csv = RegisterCsv(BuildRegisterRows(data, data.CurrentAccountID, initial, PendingRows::Settled));
    if (!csv.writeTo(file, &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
  } catch (const DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    return 1;
  }
  return 0;
}

}  // namespace pk
