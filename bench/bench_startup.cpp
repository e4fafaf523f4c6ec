// Times opening a program folder's data file up to the start page shown, apart
// from the splash's own two seconds, on each folder given, side by side: the
// start-up gate (with the password of a locked folder, as if typed) and the main
// window, beside the key derivation alone and the opening that derived the key a
// second time for the main window. The password is used for the folders that
// are locked (their file does not open with the standard key), so a locked and
// an unlocked folder are timed side by side in one run.
// Usage: bench_startup DIR... [--runs N] [--password PW]
#include <QApplication>

#include "app/startup.h"
#include "app/tfrmmain.h"
#include "benchkit.h"
#include "core/store/datafile.h"
#include "core/store/rawkey.h"
#include "core/store/tdmdata.h"
#include "ui/tfrabasframe.h"

using namespace pk;
using namespace pk::bench;

namespace {

// The gate's part: opening the file with the standard key, or with the password
// (what the gate's dialog does with the typed password); its connection.
std::unique_ptr<TdmData> gate(const ProgramFolder& folder, const QString& password, const Clock& clock,
                              Prompter& prompter) {
  if (password.isEmpty()) return RunOpenPasswordGate(folder, clock, prompter).data;
  auto data = std::make_unique<TdmData>(prompter, clock);
  if (!data->OpenDatabaseWithPassword(folder.dataFile(), password)) qFatal("the password does not open the file");
  data->UsesPassword();
  return data;
}

// Whether the folder's data file opens only with its password.
bool isLocked(const ProgramFolder& folder, const Clock& clock, Prompter& prompter) {
  TdmData probe(prompter, clock);
  try {
    probe.OpenDatabase(folder.dataFile());
  } catch (const DataFileError& e) {
    if (e.fault() == DataFileFault::DoesNotOpen) return true;
    throw;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return sideBySide(QStringLiteral("bench_startup DIR... [--runs N] [--password PW]"),
                    [](const QString& dir, const Arguments& args, Figures& figures) {
    const ProgramFolder folder(dir);
    const int runs = args.number(QStringLiteral("runs"), 10);
    Clock clock = Clock::fromEnvironment();
    ConsolePrompter prompter;
    const QString password =
        isLocked(folder, clock, prompter) ? args.options.value(QStringLiteral("password")) : QString();
    RememberDataFileKey(folder.dataFile(), {});
    std::vector<double> derive, ms, processor, twice;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer d;
      d.start();
      const QByteArray key =
          RawDatabaseKey(folder.dataFile(), password.isEmpty() ? databaseKey() : PasswordPassphrase(password));
      derive.push_back(double(d.nsecsElapsed()) / 1e6);
      if (key.isEmpty()) qFatal("no key");

      for (bool again : {false, true}) {
        RememberDataFileKey(folder.dataFile(), {});
        QElapsedTimer t;
        t.start();
        const double started = cpuMs();
        {
          std::unique_ptr<TdmData> opened = gate(folder, password, clock, prompter);
          // As before: the main window opened the file again, deriving the key once more.
          if (again) {
            opened.reset();
            RememberDataFileKey(folder.dataFile(), password.isEmpty() ? QByteArray()
                                                                      : RawDatabaseKey(folder.dataFile(),
                                                                                       PasswordPassphrase(password)));
          }
          TfrmMain main(clock, prompter, folder, nullptr, std::move(opened));
          main.show();
          main.currentPage()->repaint();
          QCoreApplication::processEvents();
          (again ? twice : ms).push_back(double(t.nsecsElapsed()) / 1e6);  // the window's closing not counted
          if (!again) processor.push_back(cpuMs() - started);
        }
        QCoreApplication::processEvents();
      }
    }
    const double one = median(derive), open = median(ms);
    figures.add(QStringLiteral("key derivation alone"), one);
    figures.add(QStringLiteral("open to start page shown"), open);
    figures.add(QStringLiteral("  processor"), median(processor));
    figures.add(QStringLiteral("  open / derivation"), open / one, QStringLiteral("x"));
    figures.add(QStringLiteral("deriving twice (as before)"), median(twice));
  });
}
