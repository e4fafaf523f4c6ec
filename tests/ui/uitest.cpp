/*
 * Implements the shared test helpers. Report pages are flattened into one '|'-joined string, which
 * verifyInOrder scans forward. The built program is started as a child process with a fixed date,
 * the offscreen platform and an optional locale, and its exit code and output are collected.
 */
#include "uitest.h"

#include <QProcess>
#include <QtTest>

#include "fixture.h"
#include "report/document.h"
#include "report/printtarget.h"

namespace pk::test {

QString allText(const report::Document& doc, int from, int to) {
  QStringList texts;
  // A negative `to` means the last page; for example, to = -1 on a three-page document reads pages
  // 0 to 2.
  for (int i = from; i <= (to < 0 ? doc.pageCount() - 1 : to); ++i) texts << doc.pageTexts(i);
  return texts.join(QLatin1Char('|'));
}

void verifyInOrder(const QString& text, const QStringList& expected) {
  qsizetype at = 0;
  for (const QString& e : expected) {
    // Each search starts just past the previous match, so expected texts must appear in order
    // without overlapping; "ab" then "b" in "ab" fails because the second search starts at 2.
    const qsizetype found = text.indexOf(e, at);
    QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing after %1: %2\n%3").arg(at).arg(e, text)));
    at = found + e.size();
  }
}

ProgramRun runProgram(const QString& home, const QStringList& args, const QString& today, const QString& locale) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PURSEKEEP_TODAY"), today);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (!locale.isEmpty()) {
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
  }
  p.setProcessEnvironment(env);
  // --home and its folder always precede the caller's arguments.
  p.start(qEnvironmentVariable("PURSEKEEP_BIN"), QStringList{QStringLiteral("--home"), home} + args);
  // A crash or a run still going after two minutes yields code -1.
  const bool ended = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
  return {ended ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

int runExport(const QString& home, const QStringList& args, const QString& today, QString* err) {
  const ProgramRun run =
      runProgram(home, QStringList{QStringLiteral("export")} + args, today, QStringLiteral("en_US.UTF-8"));
  // With a null err, stderr is dropped.
  if (err) *err = run.err;
  return run.code;
}

std::unique_ptr<TfrmMain> openMainWindow(Fixture& f, report::PrintTarget& printer) {
  auto main = std::make_unique<TfrmMain>(f.clock(), f.prompter(), f.folder());
  // Only the printer's address is stored, so it must outlive the window.
  main->context().printTarget = &printer;
  main->show();
  return main;
}

}  // namespace pk::test
