#pragma once
// Shared by the tests of pages, reports and commands: a prepared report's texts,
// texts looked for in order, a page of the main window opened by number, and the
// built program (PURSEKEEP_BIN) run on a folder.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/tfrmmain.h"

namespace pk::report {
class Document;
class PrintTarget;
}  // namespace pk::report

namespace pk::test {

class Fixture;

// The main window on the fixture's folder, shown, what it prints going to `printer`.
std::unique_ptr<TfrmMain> openMainWindow(Fixture& f, report::PrintTarget& printer);

// The texts of the pages from `from` to `to` (to the last when -1), in reading
// order, joined by '|'.
QString allText(const report::Document& doc, int from = 0, int to = -1);

// Fails the running test unless the expected texts stand in `text` one after another.
void verifyInOrder(const QString& text, const QStringList& expected);

// Shows page n in the main window and returns it; ends the run when it is another page.
template <class Page>
Page* showPage(TfrmMain& main, int n) {
  main.ShowPage(n);
  auto* p = qobject_cast<Page*>(main.currentPage());
  if (!p) qFatal("page %d is not of the expected class", n);
  return p;
}

// The dialog a runner was handed, as the kind the test expects; ends the run when
// it is another.
template <class Dialog>
Dialog& dialogAs(QDialog& d) {
  auto* dialog = qobject_cast<Dialog*>(&d);
  if (!dialog) qFatal("not a %s", Dialog::staticMetaObject.className());
  return *dialog;
}

struct ProgramRun {
  int code = -1;  // -1 when it crashed or did not end in time
  QString out, err;
};

// The program run offscreen with --home home and args, today being `today`
// (YYYY-MM-DD), and, when `locale` is given (en_US.UTF-8), in that locale.
ProgramRun runProgram(const QString& home, const QStringList& args, const QString& today,
                      const QString& locale = {});

// The program's export command as the view tests give it: in the United States'
// locale; its exit code, and what it said on stderr in err.
int runExport(const QString& home, const QStringList& args, const QString& today, QString* err = nullptr);

}  // namespace pk::test
