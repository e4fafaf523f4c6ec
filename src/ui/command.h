#pragma once
// What a subcommand of the command line is handed. A command is a function in its
// own area (backup/, views/, import/ ...) with one row in the shell's command
// table (app/commandline.cpp); it prints failures on stderr and answers the exit
// code: 0 done, 1 failed (nothing changed), 2 wrong use.
#include <QDate>
#include <QStringList>

#include "core/clock.h"
#include "core/programfolder.h"

namespace pk {

class FolderLock;

// How to read a CSV statement, as given on the command line; an empty text is
// an option not given.
struct CsvCommandOptions {
  QString date, amount, paidOut, paidIn, marker, description, memo;  // a column: number or header text
  QString dateOrder;  // dmy, mdy or ymd
  QString decimal;    // . or ,
  QString delimiter;  // , ; or tab
  QString skip;       // lines before the header
  QString encoding;   // utf-8 or windows-1252
  bool flipSign = false;
};

// Options of the command line that some commands take.
struct CommandOptions {
  QString account = {};  // --account NAME
  bool force = false;    // --force
  QDate from = {}, to = {};  // --from, --to YYYY-MM-DD; invalid when not given
  bool dryRun = false;   // --dry-run
  bool passwordStdin = false;  // --password-stdin: passwords as lines on standard input
  CsvCommandOptions csv = {};
};

struct CommandEnv {
  ProgramFolder folder;
  Clock clock;
  // The command's hold on the program folder (a restore needs it); none in tests
  // that call a command directly.
  FolderLock* folderLock = nullptr;
  CommandOptions options = {};
};

using CommandFunction = int (*)(const QStringList& args, const CommandEnv& env);

// Prints the text on stderr; answers 1.
int CommandFailure(const QString& text);
// Prints "usage: pursekeep " and the usage on stderr; answers 2.
int CommandUsage(const QString& usage);

}  // namespace pk
