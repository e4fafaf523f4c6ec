#include "app/startup.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <unistd.h>
#include <memory>
#include <vector>

#include "app/aboutbox.h"
#include "app/commandline.h"
#include "app/version.h"
#include "app/guardedapplication.h"
#include "app/openstatement.h"
#include "app/pagetable.h"
#include "app/programlayout.h"
#include "app/tfrmmain.h"
#include "app/tfrmopenpassword.h"
#include "app/tfrmsplash.h"
#include "backup/passwordcommand.h"
#include "core/entry/accountregister.h"
#include "core/folderlock.h"
#include "core/store/datafile.h"
#include "core/store/rekey.h"
#include "ui/qtprompter.h"

namespace pk {

QString ApplicationTitle(bool passwordAsked) {
  return passwordAsked ? QStringLiteral("Pursekeep  v0811") : QStringLiteral("Pursekeep ");
}

GateOutcome RunOpenPasswordGate(const ProgramFolder& folder, const Clock& clock, Prompter& prompter,
                                FolderLock* lock) {
  const QString path = folder.dataFile();
  auto gateData = std::make_unique<TdmData>(prompter, clock);
  bool locked = false, hashed = false;
  try {
    gateData->OpenDatabase(path);
    hashed = gateData->UsesPassword() && gateData->HasStoredPassword();
  } catch (const DataFileError& e) {
    // A file keyed by its open password does not open with the standard key.
    if (e.fault() != DataFileFault::DoesNotOpen) {
      prompter.message(MessageKind::Error, e.text());
      return {GateResult::Failed, QString()};
    }
    locked = true;
  } catch (const DbError& e) {
    prompter.message(MessageKind::Error, e.text());
    return {GateResult::Failed, QString()};
  }
  GateOutcome outcome{GateResult::Cancelled, QString()};
  if (!locked && !hashed) {
    outcome = {GateResult::Open, ApplicationTitle(false)};
  } else {
    TfrmOpenPassword::Check matches = [&](const QString& typed) {
      if (hashed) return gateData->PasswordMatches(typed);
      try {
        return gateData->OpenDatabaseWithPassword(path, typed);
      } catch (const DbError& e) {
        // Not a wrong password: the file cannot be read (in use, no access).
        prompter.message(MessageKind::Error, e.text());
        return false;
      }
    };
    TfrmOpenPassword gate(matches, prompter);
    if (gate.exec() == QDialog::Accepted) {
      outcome = {GateResult::Open, ApplicationTitle(true)};
      if (hashed) {
        // A file from before the password keyed it: keyed by it now. While another
        // program runs on the folder this waits for the next opening.
        try {
          RekeyDataFile(*gateData, lock, gate.password());
        } catch (const DbError& e) {
          if (!e.inUse()) {
            prompter.message(MessageKind::Error, e.text());
            return {GateResult::Failed, QString()};
          }
        }
      }
    }
  }
  // The main window works on the gate's connection: the key is derived once.
  if (outcome.result == GateResult::Open && gateData->isOpen()) outcome.data = std::move(gateData);
  // The title of the program's task-bar entry (appended to window captions).
  if (outcome.result == GateResult::Open) QGuiApplication::setApplicationDisplayName(outcome.title);
  return outcome;
}

namespace {

void useProgramFonts(QApplication& app) {
  // Liberation Sans stands in for Arial and DejaVu Sans for Verdana.
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(12);
  app.setFont(font);
}

int fail(const QString& text) {
  std::fprintf(stderr, "%s\n", qPrintable(text));
  return 1;
}

// --account NAME: the account of the register; an unknown name is refused with
// the list of accounts.
bool chooseAccount(TfrmMain& main, const QString& account) {
  if (account.isNull()) return true;
  QString error;
  try {
    if (const std::optional<NamedAccount> found = FindAccountByName(main.dmData(), account)) {
      main.setRegisterAccount(*found);
      return true;
    }
    // Only for the message that names the accounts there are.
    SelectAccountByName(main.dmData(), account, &error);
  } catch (const DbError& e) {
    error = e.text();
  }
  std::fprintf(stderr, "%s\n", qPrintable(error));
  return false;
}

std::optional<NamedAccount> givenAccount(const TfrmMain& main, const QString& account) {
  if (account.isNull()) return std::nullopt;
  return main.registerAccount();
}

// The window's size is the user's on this computer, not the household's: it is
// kept in the user's settings (~/.config/pursekeep/window.ini), not in the data
// file that backups and other computers share.
QSettings windowSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("pursekeep"), QStringLiteral("window"));
}

void settle(int milliseconds) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Shows the main window at a page, grabs it into a picture and ends. Messages are
// answered with their default and printed on stderr. With a statement the import
// of it is opened as the program opens it, and the first dialog that shows (the
// choice of account or the import's confirmation) is the picture, named on stderr
// and then cancelled: nothing is imported.
int takeScreenshot(GuardedApplication& app, const ProgramFolder& folder, int page, const QString& account,
                   const QString& file, const QString& statement, const QSize& windowSize, bool passwordStdin) {
  QString error;
  if (!PrepareUserDataFolder(folder, &error)) return fail(error);
  // Nothing is made in a folder whose data file cannot be used.
  try {
    CheckDataFileBeforeOpening(folder.dataFile());
  } catch (const DataFileError& e) {
    return fail(e.text());
  }
  FolderLock lock(folder.root());
  if (!lock.join(&error) && lock.isOpen()) return fail(error);
  Clock clock = Clock::fromEnvironment();
  // A locked folder asks for its password as the commands do (the terminal, or
  // --password-stdin).
  CommandEnv env{folder, clock, &lock, {}};
  env.options.passwordStdin = passwordStdin;
  // Without a terminal or --password-stdin nobody can give one: a file that does
  // not open is then said not to open, as a damaged one is.
  if (passwordStdin || ::isatty(STDIN_FILENO)) {
    if (const int refused = UnlockDataFileForCommand(env); refused >= 0) return refused;
  }
  ConsolePrompter prompter(true);
  app.setPrompter(&prompter);
  std::unique_ptr<TfrmMain> main;
  try {
    main = std::make_unique<TfrmMain>(clock, prompter, folder, &lock);
  } catch (const DbError& e) {
    return fail(e.text());
  }
  if (!chooseAccount(*main, account)) {
    app.setPrompter(nullptr);
    return 1;
  }
  main->CurrentPage = page;
  if (windowSize.isValid()) main->resize(windowSize.expandedTo(main->minimumSize()));
  main->show();
  settle(400);
  bool saved = false, grabbed = false;
  if (!statement.isEmpty()) {
    main->context().runDialog = [&](QDialog& dialog) {
      if (!grabbed) {
        dialog.show();
        settle(200);
        std::fprintf(stderr, "dialog: %s\n", qPrintable(dialog.windowTitle()));
        saved = dialog.grab().save(file);
        grabbed = true;
      }
      return int(QDialog::Rejected);
    };
    OpenStatement(main->context(), main.get(), statement, givenAccount(*main, account));
    settle(200);
  }
  if (!grabbed) saved = main->grab().save(file);
  app.setPrompter(nullptr);
  if (!saved) return fail(QStringLiteral("Could not write %1").arg(file));
  return 0;
}

int runProgram(GuardedApplication& app, const ProgramFolder& folder, int startPage, const QString& account,
               const QString& statement) {
  Clock clock = Clock::fromEnvironment();
  QtPrompter prompter;
  app.setPrompter(&prompter);

  // The first start on the user's data folder makes it, with a fresh data file.
  QString error;
  if (!PrepareUserDataFolder(folder, &error)) {
    prompter.message(MessageKind::Error, error);
    return 1;
  }
  // Nothing is made in a folder whose data file cannot be used: the user is told
  // which file it is and what to do.
  try {
    CheckDataFileBeforeOpening(folder.dataFile());
  } catch (const DataFileError& e) {
    prompter.message(MessageKind::Error, e.text());
    return 1;
  }
  // This program's hold on its folder: a restore elsewhere waits for it to end.
  FolderLock lock(folder.root());
  if (!lock.join(&error) && lock.isOpen()) {
    prompter.message(MessageKind::Error, error);
    return 1;
  }

  GateOutcome gate = RunOpenPasswordGate(folder, clock, prompter, &lock);
  if (gate.result == GateResult::Failed) return 1;
  if (gate.result == GateResult::Cancelled) return 0;

  auto splash = std::make_unique<TfrmSplash>();
  splash->show();
  splash->repaint();
  QCoreApplication::processEvents();

  std::unique_ptr<TfrmMain> main;
  try {
    main = std::make_unique<TfrmMain>(clock, prompter, folder, &lock, std::move(gate.data));
  } catch (const DbError& e) {
    splash.reset();
    prompter.message(MessageKind::Error, e.text());
    return 1;
  }
  if (!chooseAccount(*main, account)) {
    app.setPrompter(nullptr);
    return 1;
  }
  prompter.setParentWindow(main.get());
  while (!splash->CloseQuery()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  splash.reset();

  main->CurrentPage = startPage;
  QSettings settings = windowSettings();
  main->restorePlacement(ReadWindowPlacement(settings));
  main->showPlaced();
  // A statement given on the command line is imported once the window is up.
  if (!statement.isEmpty()) {
    QTimer::singleShot(0, main.get(), [&main, &statement, &account] {
      OpenStatement(main->context(), main.get(), statement, givenAccount(*main, account));
    });
  }
  const int code = app.exec();
  WriteWindowPlacement(settings, main->placement());
  app.setPrompter(nullptr);
  return code;
}

// Runs without a window: every command, the screenshot and the help.
bool wantsOffscreen(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "--screenshot" || a == "--help" || a == "-h" || a == "--version" || a == "-v" ||
        FindCommand(QString::fromLocal8Bit(a))) {
      return true;
    }
  }
  return false;
}

}  // namespace

int RunPursekeep(int argc, char** argv) {
  if (wantsOffscreen(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  GuardedApplication app(argc, argv);
  // The name gives the user's data folder (~/.local/share/pursekeep) and the
  // desktop entry the window belongs to.
  QApplication::setApplicationName(QStringLiteral("pursekeep"));
  QApplication::setApplicationDisplayName(QStringLiteral("Pursekeep"));
  QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
  QApplication::setWindowIcon(ProgramIcon());
  useProgramFonts(app);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Pursekeep, household budgeting.\n\n") + CommandLineHelp() +
      QStringLiteral("\nEnvironment:\n"
                     "  PURSEKEEP_HOME           the program folder (instead of the executable's folder when it\n"
                     "                           holds a data.mdb, or else the user's data folder)\n"
                     "  PURSEKEEP_TODAY          today's date as YYYY-MM-DD, for demonstrations and tests"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QString lastPage = QString::number(kPageCount - 1);
  QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Use DIR as the program folder."),
                          QStringLiteral("DIR"));
  QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Open at page N (0-%1).").arg(lastPage),
                          QStringLiteral("N"));
  QCommandLineOption shot(QStringLiteral("screenshot"),
                          QStringLiteral("Save a picture of the window at --page and end."),
                          QStringLiteral("FILE.png"));
  QCommandLineOption account(QStringLiteral("account"),
                             QStringLiteral("The account of the register (page 7), of the register and account "
                                            "exports and of an import; letter case does not matter."),
                             QStringLiteral("NAME"));
  QCommandLineOption force(QStringLiteral("force"),
                           QStringLiteral("Import a statement of another account number all the same."));
  QCommandLineOption from(QStringLiteral("from"), QStringLiteral("First day of an account export (YYYY-MM-DD)."),
                          QStringLiteral("DATE"));
  QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Last day of an account export (YYYY-MM-DD)."),
                        QStringLiteral("DATE"));
  QCommandLineOption sizeOption(QStringLiteral("window-size"),
                                QStringLiteral("The window's size for --screenshot (944x615 at the least)."),
                                QStringLiteral("WxH"));
  parser.addOption(home);
  parser.addOption(page);
  parser.addOption(shot);
  parser.addOption(sizeOption);
  parser.addOption(account);
  parser.addOption(force);
  parser.addOption(from);
  parser.addOption(to);
  QCommandLineOption passwordStdin(
      QStringLiteral("password-stdin"),
      QStringLiteral("Read the open password of a locked data file (and of a locked backup to restore, and the "
                     "new one of the password command) as lines on standard input, instead of from the terminal."));
  parser.addOption(passwordStdin);
  QCommandLineOption dryRun(QStringLiteral("dry-run"), QStringLiteral("Show what an import would store; store nothing."));
  parser.addOption(dryRun);
  // The CSV import's options: where each column is, and how the file is written.
  struct CsvOption {
    const char* name;
    const char* help;
    const char* value;
    QString CsvCommandOptions::*field;
  };
  static const CsvOption csvOptions[] = {
      {"date", "CSV: the date column (number or header text).", "COL", &CsvCommandOptions::date},
      {"amount", "CSV: the signed amount column.", "COL", &CsvCommandOptions::amount},
      {"paid-out", "CSV: the paid-out column.", "COL", &CsvCommandOptions::paidOut},
      {"paid-in", "CSV: the paid-in column.", "COL", &CsvCommandOptions::paidIn},
      {"marker", "CSV: the debit/credit marker column.", "COL", &CsvCommandOptions::marker},
      {"description", "CSV: the description column.", "COL", &CsvCommandOptions::description},
      {"memo", "CSV: the memo column, added to the description.", "COL", &CsvCommandOptions::memo},
      {"date-order", "CSV: the order of the dates: dmy, mdy or ymd.", "ORDER", &CsvCommandOptions::dateOrder},
      {"decimal", "CSV: the decimal mark: . or ,", "MARK", &CsvCommandOptions::decimal},
      {"delimiter", "CSV: the separator: , ; or tab.", "SEP", &CsvCommandOptions::delimiter},
      {"skip", "CSV: the lines before the header.", "N", &CsvCommandOptions::skip},
      {"encoding", "CSV: the file's encoding, any the system knows (utf-8, windows-1250, shift_jis...); found when not given.", "ENC", &CsvCommandOptions::encoding},
  };
  std::vector<QCommandLineOption> csvParsed;
  for (const CsvOption& o : csvOptions) {
    csvParsed.emplace_back(QString::fromLatin1(o.name), QString::fromLatin1(o.help), QString::fromLatin1(o.value));
    parser.addOption(csvParsed.back());
  }
  QCommandLineOption flipSign(QStringLiteral("flip-sign"),
                              QStringLiteral("CSV: spending is written as positive numbers."));
  parser.addOption(flipSign);
  parser.addPositionalArgument(QStringLiteral("command"),
                               QStringLiteral("one of the commands above, or a statement file (.ofx, .xml, .qif, "
                                              ".csv, .tsv) to open the program at its import"),
                               QStringLiteral("[command|FILE]"));
  // A wrong use (an unknown option, a missing value) ends with the usage and
  // exit code 2; --help and --version end with 0. --help names the folder in use.
  if (!parser.parse(QCoreApplication::arguments())) return WrongUse(parser.errorText());
  const ProgramFolder folder =
      ProgramFolder::resolve(parser.value(home), QCoreApplication::applicationDirPath());
  parser.setApplicationDescription(parser.applicationDescription() + QStringLiteral("\n\n") +
                                   FolderInUseText(folder).trimmed());
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

  QStringList args = parser.positionalArguments();

  // A statement file instead of a command: the program opens at its import.
  QString statement;
  if (args.size() == 1 && !FindCommand(args.first()) && IsStatementFileName(args.first())) {
    statement = QFileInfo(args.takeFirst()).absoluteFilePath();
  }

  if (!args.isEmpty()) {
    const QString name = args.takeFirst();
    const CommandEntry* command = FindCommand(name);
    if (!command) return WrongUse(QStringLiteral("unknown command %1").arg(name));
    CommandOptions options{parser.value(account), parser.isSet(force)};
    options.dryRun = parser.isSet(dryRun);
    options.passwordStdin = parser.isSet(passwordStdin);
    for (size_t i = 0; i < csvParsed.size(); ++i) options.csv.*(csvOptions[i].field) = parser.value(csvParsed[i]);
    options.csv.flipSign = parser.isSet(flipSign);
    for (auto [option, day] : {std::pair{&from, &options.from}, std::pair{&to, &options.to}}) {
      if (!parser.isSet(*option)) continue;
      *day = QDate::fromString(parser.value(*option), Qt::ISODate);
      if (!day->isValid()) {
        return WrongUse(QStringLiteral("--%1 takes a date as YYYY-MM-DD, not %2")
                            .arg(option->names().first(), parser.value(*option)));
      }
    }
    return RunCommand(*command, args, folder, options);
  }

  int startPage = 0;
  if (parser.isSet(page)) {
    bool ok = false;
    startPage = parser.value(page).toInt(&ok);
    if (!ok || !PageOfNumber(startPage)) return WrongUse(QStringLiteral("--page takes a number from 0 to %1").arg(lastPage));
  }
  const QString accountName = parser.isSet(account) ? parser.value(account) : QString();
  QSize windowSize;
  if (parser.isSet(sizeOption)) {
    const QStringList wh = parser.value(sizeOption).split(u'x');
    bool okW = false, okH = false;
    if (wh.size() == 2) windowSize = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
    if (!okW || !okH || windowSize.width() <= 0 || windowSize.height() <= 0) {
      return WrongUse(QStringLiteral("--window-size takes WIDTHxHEIGHT, as 1280x800"));
    }
  }
  if (parser.isSet(shot)) {
    return takeScreenshot(app, folder, startPage, accountName, parser.value(shot), statement, windowSize,
                          parser.isSet(passwordStdin));
  }
  return runProgram(app, folder, startPage, accountName, statement);
}

}  // namespace pk
