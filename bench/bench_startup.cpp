// Times opening a program folder's data file up to the start page shown, apart
// from the splash's own two seconds, on each folder given, side by side.
// Usage: bench_startup DIR... [--runs N]
#include <QApplication>

#include "app/tfrmmain.h"
#include "benchkit.h"
#include "ui/tfrabasframe.h"

using namespace pk;
using namespace pk::bench;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return sideBySide(QStringLiteral("bench_startup DIR... [--runs N]"), [](const QString& dir, const Arguments& args,
                                                                           Figures& figures) {
    const ProgramFolder folder(dir);
    const int runs = args.number(QStringLiteral("runs"), 10);
    Clock clock = Clock::fromEnvironment();
    ConsolePrompter prompter;
    std::vector<double> ms, processor;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer t;
      t.start();
      const double started = cpuMs();
      {
        TfrmMain main(clock, prompter, folder);
        main.show();
        main.currentPage()->repaint();
        QCoreApplication::processEvents();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);  // the window's closing not counted
        processor.push_back(cpuMs() - started);
      }
      QCoreApplication::processEvents();
    }
    figures.add(QStringLiteral("open to start page shown"), median(ms));
    figures.add(QStringLiteral("  processor"), median(processor));
  });
}
