// A second program for the tests of two programs on one folder.
//
//   pk_lockholder write DATAFILE   opens the data file, begins a write transaction,
//                                  adds the account "Held by another" and waits
//   pk_lockholder folder DIR       joins the program folder DIR and waits
//   pk_lockholder rekey DATAFILE STEP OLD NEW
//                                  opens the data file (with the password OLD, "-"
//                                  for none) and re-keys it with NEW ("-": the
//                                  standard key); at the re-key's step STEP it
//                                  prints "ready" and waits (to be killed there);
//                                  with STEP "end" it prints "done" at the end
//
// It prints "ready" once it holds the lock, then waits for a line on stdin:
// "commit" commits the transaction (and prints "committed"); anything else, or
// the end of input, lets go without committing.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <string>

#include "core/folderlock.h"
#include "core/prompter.h"
#include "core/store/db.h"
#include "core/store/rekey.h"
#include "core/store/tdmdata.h"

namespace {

void say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

std::string nextLine() {
  std::string line;
  std::getline(std::cin, line);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 6 && args[1] == QStringLiteral("rekey")) {
    try {
      pk::ConsolePrompter quiet;
      pk::Clock clock;
      pk::TdmData data(quiet, clock);
      if (args[4] == QStringLiteral("-")) {
        data.OpenDatabase(args[2]);
      } else if (!data.OpenDatabaseWithPassword(args[2], args[4])) {
        std::fprintf(stderr, "the password does not open %s\n", qPrintable(args[2]));
        return 1;
      }
      pk::FolderLock lock(QFileInfo(args[2]).absolutePath());
      if (!lock.join()) return 1;
      const QByteArray stop = args[3].toUtf8();
      pk::SetRekeyStepHook([&](const char* step) {
        if (stop != step) return;
        say("ready");
        nextLine();
      });
      pk::RekeyDataFile(data, &lock, args[5] == QStringLiteral("-") ? QString() : args[5]);
      say("done");
      return 0;
    } catch (const pk::DbError& e) {
      std::fprintf(stderr, "%s\n", qPrintable(e.text()));
      return 1;
    }
  }
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: pk_lockholder write DATAFILE | folder DIR\n");
    return 2;
  }
  try {
    if (args[1] == QStringLiteral("write")) {
      pk::Db db;
      db.open(args[2], pk::databaseKey());
      db.beginImmediate();
      db.exec(QStringLiteral("INSERT INTO accounts (name, initialBalance, currentBalance) "
                             "VALUES ('Held by another', 0, 0)"));
      say("ready");
      if (nextLine() == "commit") {
        db.commit();
        say("committed");
      }
      return 0;
    }
    if (args[1] == QStringLiteral("folder")) {
      pk::FolderLock lock(args[2]);
      QString error;
      if (!lock.join(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
      }
      say("ready");
      nextLine();
      return 0;
    }
  } catch (const pk::DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    return 1;
  }
  std::fprintf(stderr, "unknown mode %s\n", qPrintable(args[1]));
  return 2;
}
