// "Import CSV transactions" as the register opens it: what it found, the summary
// word for word, Import held back while a row does not read, the part of a column
// and the options changed by the user and kept for the account, and the keyboard.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>
#include <functional>

#include "core/import/csvimport.h"
#include "import/csvpreviewmodel.h"
#include "import/importentry.h"
#include "import/tfrmimportcsv.h"
#include "ui/appcontext.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {

QString fixturePath(const QString& name) { return QFINDTESTDATA(QStringLiteral("../core/data/import/") + name); }

struct Setup {
  Setup() : ctx{f.data(), f.clock(), f.prompter(), f.folder(), nullptr} {
    acc = f.addAccount(QStringLiteral("Cheque"));
    f.data().CurrentAccountID = acc;
    f.data().CurrentAccountName = QStringLiteral("Cheque");
  }
  // The dialog is handed to the script, which answers how it ends.
  void script(const std::function<void(TfrmImportCSV&)>& work) {
    ctx.runDialog = [work](QDialog& d) {
      auto& dialog = dynamic_cast<TfrmImportCSV&>(d);
      work(dialog);
      return dialog.result();
    };
  }
  QString file(const QByteArray& bytes) {
    const QString path = f.dir() + QStringLiteral("/statement.csv");
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(bytes);
    return path;
  }
  qint64 stored() { return f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions")); }
  Fixture f;
  AppContext ctx;
  int acc = 0;
};

QString problemOf(const TfrmImportCSV& d, int row) {
  return d.grdPreview->model()->index(row, CsvPreviewModel::Problem).data().toString();
}

}  // namespace

class TestCsvDialog : public QObject {
  Q_OBJECT
 private slots:
  // Another bank's file into the account: the kept mapping is not applied to it;
  // the dialog says the columns were found afresh, and so does the summary.
  void anotherLayoutIsFoundAfresh() {
    Setup s;
    QString status;
    s.script([&](TfrmImportCSV& d) {
      status = d.lbStatus->text();
      d.btnImport->click();
    });
    QVERIFY(ImportCSVFile(s.ctx, nullptr, s.file("05/03/2025,-3.50,Coffee\n13/03/2025,-20.00,Books\n")));
    QVERIFY(!status.contains(QStringLiteral("differ")));
    QVERIFY(ImportCSVFile(s.ctx, nullptr, s.file("Date,Balance,Description,Amount\n"
                                                 "2025-03-07,2196.50,Salary,1200.00\n")));
    const QString note =
        QStringLiteral("The columns differ from the last file imported into this account; they were found afresh.");
    QVERIFY2(status.startsWith(note + QStringLiteral(" 1 transaction read")), qPrintable(status));
    // The file's balance column leaves out the account's earlier rows: the check says so after the note.
    const QString summary = s.f.prompter().texts().last();
    QVERIFY2(summary.startsWith(QStringLiteral("Transactions imported: 1\n\rTransactions skipped (already imported): 0\n") +
                                note + QStringLiteral("\nThe statement's closing balance on ")),
             qPrintable(summary));
    QCOMPARE(s.f.db().scalar(QStringLiteral("SELECT amount FROM transactions WHERE description = 'Salary'")), 12000000);
  }

  // A code page chosen in the dialog reads the file, is kept with the mapping and
  // is chosen again for the next file; choosing Automatic again lets it go.
  void chosenCodePageIsKept() {
    Setup s;
    QString chosen;
    s.script([&](TfrmImportCSV& d) {
      d.cbEncoding->setCurrentIndex(d.cbEncoding->findData(QStringLiteral("windows-1250")));
      d.btnImport->click();
    });
    QVERIFY(ImportCSVFile(s.ctx, nullptr, s.file("05/03/2025,-3.50,Kav\xe1rna\n")));
    QCOMPARE(s.f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE description = 'Kavárna'")), 1);
    QCOMPARE(LoadCsvMapping(s.f.data(), s.acc)->encodingName, QByteArray("windows-1250"));
    s.script([&](TfrmImportCSV& d) {
      chosen = d.cbEncoding->currentText();
      d.cbEncoding->setCurrentIndex(0);
      d.btnImport->click();
    });
    QVERIFY(ImportCSVFile(s.ctx, nullptr, s.file("06/03/2025,-4.00,\x8akola\n")));
    QCOMPARE(chosen, QStringLiteral("windows-1250"));
    QVERIFY(LoadCsvMapping(s.f.data(), s.acc)->encodingName.isEmpty());
  }

  // A file read with nothing given: the dialog says what it found, imports, and
  // the second import of the same file skips every row.
  void readsImportsAndSkipsTheSecondTime() {
    Setup s;
    QString caption, found, status;
    bool enabled = false, isDefault = false;
    s.script([&](TfrmImportCSV& d) {
      caption = d.windowTitle() + u'|' + d.lbHelp->text() + u'|' + d.lbAccountName->text();
      found = QStringList{d.cbSeparator->currentText(), d.cbEncoding->currentText(), d.seSkip->text(),
                          d.cbDateOrder->currentText(), d.cbDecimal->currentText()}
                  .join(u'|');
      status = d.lbStatus->text();
      enabled = d.btnImport->isEnabled();
      isDefault = d.btnImport->isDefault();
      d.btnImport->click();
    });
    QVERIFY(ImportCSVFile(s.ctx, nullptr, fixturePath(QStringLiteral("semicolon_1252.csv"))));
    QCOMPARE(caption, QStringLiteral("Import CSV transactions|Import CSV transactions to the current account|Cheque"));
    QCOMPARE(found, QStringLiteral("Automatic (semicolon)|Automatic (Windows-1252)|Automatic (4)|"
                                   "Automatic (day-month-year)|Automatic (,)"));
    QCOMPARE(status, QStringLiteral("3 transactions read; 1 line without a transaction (balance, total or repeated header) left out."));
    QVERIFY(enabled && isDefault);
    QVERIFY(ImportCSVFile(s.ctx, nullptr, fixturePath(QStringLiteral("semicolon_1252.csv"))));
    QCOMPARE(s.f.prompter().texts(),
             (QStringList{QStringLiteral("Transactions imported: 3\n\rTransactions skipped (already imported): 0\n"
                                         "Lines left out (repeated headers, page footers, totals): 1"),
                          QStringLiteral("Transactions imported: 0\n\rTransactions skipped (already imported): 3\n"
                                         "Lines left out (repeated headers, page footers, totals): 1")}));
    QCOMPARE(s.stored(), 3);
    QVERIFY(LoadCsvMapping(s.f.data(), s.acc));
  }

  // Columns the file cannot tell apart are chosen by the user; the choice, the
  // flipped sign and the date order are kept and come back with the next file.
  void chosenRolesAreKept() {
    Setup s;
    const QString path = s.file("05/03/2025,3.50,Coffee,996.50\n06/03/2025,20.00,Books,976.50\n");
    QString before, after;
    QStringList preview;
    s.script([&](TfrmImportCSV& d) {
      before = d.lbStatus->text() + u'|' + QString::number(d.btnImport->isEnabled());
      d.roleChooser(1)->setCurrentIndex(int(CsvRole::Amount));
      d.chkFlipSign->setChecked(true);
      d.cbDateOrder->setCurrentIndex(2);  // month-day-year
      after = d.lbStatus->text() + u'|' + QString::number(d.btnImport->isEnabled());
      const QAbstractItemModel* m = d.grdPreview->model();
      for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells.append(m->index(r, c).data().toString());
        preview.append(cells.join(u'|'));
      }
      d.btnImport->click();
    });
    QVERIFY(ImportCSVFile(s.ctx, nullptr, path));
    QCOMPARE(before, QStringLiteral("No column of the file could be taken for the amount (nor a paid-out and a "
                                    "paid-in column).\nThe columns are: 1 (05/03/2025), 2 (3.50), 3 (Coffee), "
                                    "4 (996.50).\nChoose the part each column plays under Columns.|0"));
    QCOMPARE(after, QStringLiteral("2 transactions read.|1"));
    QCOMPARE(preview, (QStringList{QStringLiteral("1|3 May 2025|Coffee||$3.50|"),
                                   QStringLiteral("2|3 Jun 2025|Books||$20.00|")}));

    // The next file opens with the kept mapping.
    const QString next = s.file("07/03/2025,1.00,Tea,995.50\n");
    QStringList roles;
    s.script([&](TfrmImportCSV& d) {
      for (int c = 0; c < 4; ++c) roles.append(d.roleChooser(c)->currentText());
      roles << d.cbDateOrder->currentText() << QString::number(d.chkFlipSign->isChecked());
      d.btnCancel->click();
    });
    QVERIFY(!ImportCSVFile(s.ctx, nullptr, next));
    QCOMPARE(roles, (QStringList{QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("Description"),
                                 QStringLiteral("Ignore"), QStringLiteral("Month-day-year"), QStringLiteral("1")}));
    QCOMPARE(s.stored(), 2);
  }

  // A row that does not read is red with its reason, and Import waits; Cancel
  // stores nothing, not even the mapping.
  void rowsThatDoNotReadHoldImportBack() {
    Setup s;
    const QString path = s.file("Date,Description,Amount\n2025-03-01,One,1.00\n2025-03-02,Two,1.2.3\n"
                                "2025-03-03,Three,3.00\n");
    bool enabled = true;
    QString problem, fine;
    QVariant colour;
    s.script([&](TfrmImportCSV& d) {
      enabled = d.btnImport->isEnabled();
      problem = problemOf(d, 1);
      fine = problemOf(d, 0);
      colour = d.grdPreview->model()->index(1, CsvPreviewModel::Description).data(Qt::BackgroundRole);
      d.btnImport->click();  // does nothing while disabled
      d.btnCancel->click();
    });
    QVERIFY(!ImportCSVFile(s.ctx, nullptr, path));
    QVERIFY(!enabled);
    QCOMPARE(problem, QStringLiteral("Line 3: the amount \"1.2.3\" cannot be read."));
    QCOMPARE(fine, QString());
    QVERIFY(colour.isValid());
    QCOMPARE(s.stored(), 0);
    QVERIFY(!LoadCsvMapping(s.f.data(), s.acc));
    QVERIFY(s.f.prompter().records().empty());
  }

  // An empty file is refused before the dialog opens.
  void emptyFileRefused() {
    Setup s;
    bool opened = false;
    s.script([&](TfrmImportCSV& d) {
      opened = true;
      d.btnCancel->click();
    });
    QVERIFY(!ImportCSVFile(s.ctx, nullptr, s.file("\r\n")));
    QVERIFY(!opened);
    QCOMPARE(s.f.prompter().texts(), QStringList{QStringLiteral("The file is empty.\nNothing has been imported.")});
  }

  // Tab leads from the options through every column's chooser to the tables and
  // the buttons; each chooser has its column's name.
  void keyboard() {
    Setup s;
    QStringList chain;
    s.script([&](TfrmImportCSV& d) {
      QWidget* w = d.cbSeparator;
      for (int i = 0; i < 14 && w; ++i) {
        chain.append(w->accessibleName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->accessibleName());
        w = w->nextInFocusChain();
        // Widgets that take Tab, not the edit inside a spin box.
        while (w && ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus ||
                     qobject_cast<QAbstractSpinBox*>(w->parentWidget()))) {
          w = w->nextInFocusChain();
        }
      }
      d.btnCancel->click();
    });
    ImportCSVFile(s.ctx, nullptr, fixturePath(QStringLiteral("marker.csv")));
    QCOMPARE(chain, (QStringList{QStringLiteral("QComboBox"), QStringLiteral("QComboBox"),
                                 QStringLiteral("QSpinBox"), QStringLiteral("QComboBox"),
                                 QStringLiteral("QComboBox"), QStringLiteral("QCheckBox"),
                                 QStringLiteral("Column 1 (Date)"), QStringLiteral("Column 2 (Narrative)"),
                                 QStringLiteral("Column 3 (Amount)"), QStringLiteral("Column 4 (Dr/Cr)"),
                                 QStringLiteral("The file as read"), QStringLiteral("Transactions"),
                                 QStringLiteral("QPushButton"), QStringLiteral("QPushButton")}));
  }
};

QTEST_MAIN(TestCsvDialog)
#include "test_csvdialog.moc"
