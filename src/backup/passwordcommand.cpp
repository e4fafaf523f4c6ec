/*
 * Two command-line steps around the open password. UnlockDataFileForCommand runs before a command:
 * it opens the data file the standard way, and asks for the password only when the file does not
 * open so, or opens but keeps a stored password. RunPasswordCommand opens the file again and
 * rekeys it for set, change or remove. Both read passwords through PasswordInput and turn errors
 * into exit codes through CommandFailure.
 */
#include "backup/passwordcommand.h"

#include <cstdio>

#include "backup/tfrmpasswordsetting.h"
#include "core/passwordinput.h"
#include "core/store/datafile.h"
#include "core/store/rekey.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

const QString kWrongPassword = QStringLiteral("Password not Correct. Nothing has been changed.");

// A data file held by another program gets the longer text saying the password can change only
// while no other Pursekeep has the folder open.
QString inUseText(const DbError& e) { return e.inUse() ? PasswordInUseText() : e.text(); }

}  // namespace

int UnlockDataFileForCommand(const CommandEnv& env) {
  const QString path = env.folder.dataFile();
  ConsolePrompter quiet;
  TdmData data(quiet, env.clock);
  bool locked = false;
  try {
    data.OpenDatabase(path);
    // A password stored in the options row (a file from before it keyed the file).
    if (!data.UsesPassword() || !data.HasStoredPassword()) return -1;
  } catch (const DataFileError& e) {
    if (e.fault() != DataFileFault::DoesNotOpen) return CommandFailure(e.text());
    // A file that does not open is taken as one keyed by its password; any other file fault ends
    // the command.
    locked = true;
  } catch (const DbError& e) {
    return CommandFailure(e.text());
  }
  PasswordInput input(env.options.passwordStdin);
  QString error;
  const std::optional<QString> typed = input.next(QStringLiteral("Password: "), &error);
  if (!typed) return CommandFailure(error);
  try {
    // On a match, -1 lets the caller go on; a wrong password stops it with nothing changed.
    if (locked) return data.OpenDatabaseWithPassword(path, *typed) ? -1 : CommandFailure(kWrongPassword);
    if (!data.PasswordMatches(*typed)) return CommandFailure(kWrongPassword);
    try {
      RekeyDataFile(data, env.folderLock, *typed);
    } catch (const DbError& e) {
      // Another program on the folder: keyed at a later opening.
      if (!e.inUse()) throw;
    }
  } catch (const DbError& e) {
    return CommandFailure(e.text());
  }
  return -1;
}

int RunPasswordCommand(const QStringList& args, const CommandEnv& env) {
  const QString usage = QStringLiteral("password set|change|remove [--password-stdin]");
  // Exactly one word, set, change or remove, is taken; anything else prints the usage.
  if (args.size() != 1) return CommandUsage(usage);
  const QString what = args.first();
  if (what != QLatin1String("set") && what != QLatin1String("change") && what != QLatin1String("remove")) {
    return CommandUsage(usage);
  }
  ConsolePrompter quiet;
  TdmData data(quiet, env.clock);
  QString password;
  try {
    data.OpenDatabase(env.folder.dataFile());  // with the key the unlocking found
    const bool has = data.UsesPassword();
    if (what == QLatin1String("set") && has) {
      return CommandFailure(QStringLiteral("The data file has a password already: use pursekeep password change."));
    }
    if (what != QLatin1String("set") && !has) {
      return CommandFailure(QStringLiteral("The data file has no password. Nothing has been changed."));
    }
    if (what != QLatin1String("remove")) {
      PasswordInput input(env.options.passwordStdin);
      QString error;
      const std::optional<QString> typed = input.next(QStringLiteral("New password: "), &error);
      if (!typed) return CommandFailure(error);
      // Confirmation is asked only at the terminal; with --password-stdin the one line read is the
      // password.
      if (!env.options.passwordStdin) {
        const std::optional<QString> again = input.next(QStringLiteral("Confirm Password: "), &error);
        if (!again) return CommandFailure(error);
        if (*again != *typed) return CommandFailure(QStringLiteral("password and Confirm Password must be same"));
      }
      // Checked after the match, so "  " typed twice is refused as empty, not as a mismatch.
      if (typed->trimmed().isEmpty()) return CommandFailure(QStringLiteral("password can not empty"));
      password = *typed;
    }
    RekeyDataFile(data, env.folderLock, password);
  } catch (const DbError& e) {
    return CommandFailure(inUseText(e));
  }
  // password is empty only after remove, since set and change refuse a blank one.
  if (password.isEmpty()) {
    std::printf("The data file has no password now: it opens with the standard key.\n");
  } else {
    std::printf("The data file is locked with the password. %s\n", qPrintable(ForgottenPasswordText()));
  }
  return 0;
}

}  // namespace pk
