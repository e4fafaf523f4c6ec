// The two import confirmations as the register opens them: their texts, Cancel
// storing nothing, the summaries word for word, the question about another
// account's statement, and a failed import shown as one message.
#include <QApplication>
#include <QtTest>

#include "import/importentry.h"
#include "import/tfrmimport.h"
#include "ui/appcontext.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {

QString fixturePath(const QString& name) { return QFINDTESTDATA(QStringLiteral("../core/data/import/") + name); }

// Presses OK or Cancel on the dialog and remembers what it showed.
struct Runner {
  // The hook captures this, so a Runner must outlive every import run through ctx; it reads the
  // texts before clicking, while the dialog still shows them, and returns the result the click
  // left on the dialog.
  Runner(AppContext& ctx, bool ok) {
    ctx.runDialog = [this, ok](QDialog& d) {
      // A reference dynamic_cast throws std::bad_cast, so any dialog that is not a TfrmImportBase
      // ends the test with an exception.
      auto& dialog = dynamic_cast<TfrmImportBase&>(d);
      caption = dialog.windowTitle();
      help = dialog.lbHelp->text();
      // The four texts are joined with '|' so one comparison checks each of them and their order.
      labels = dialog.Label1->text() + u'|' + dialog.Label3->text() + u'|' + dialog.btnOK->text() + u'|' +
               dialog.btnCancel->text();
      account = dialog.lbAccountName->text();
      file = dialog.fileName();
      isDefault = dialog.btnOK->isDefault();
      (ok ? dialog.btnOK : dialog.btnCancel)->click();
      return dialog.result();
    };
  }
  // Empty until the hook has run once; a test that never reaches the dialog compares against empty
  // strings.
  QString caption, help, labels, account, file;
  bool isDefault = false;
};

struct Setup {
  // f is declared before ctx, so it is built first and its data, clock, prompter and folder exist
  // when ctx is initialized from them.
  Setup() : ctx{f.data(), f.clock(), f.prompter(), f.folder(), nullptr} {
    // Making "Cheque" current is what puts its name in the dialog's account label and in the
    // other-account questions.
    acc = f.addAccount(QStringLiteral("Cheque"));
    f.data().CurrentAccountID = acc;
    f.data().CurrentAccountName = QStringLiteral("Cheque");
  }
  // Counts every row of transactions, in any account, so it catches rows stored anywhere.
  qint64 stored() { return f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions")); }
  void setBankNumber(const QString& number) {
    // No WHERE clause: every account gets the number, which here is only "Cheque".
    f.db().prepare(QStringLiteral("UPDATE accounts SET bankNum = :b")).bind(":b", number).execute();
  }
  Fixture f;
  AppContext ctx;
  int acc = 0;
};

}  // namespace

class TestImportDialogs : public QObject {
  Q_OBJECT
 private slots:
  void dialogsShowTheirTexts_data() {
    QTest::addColumn<bool>("ofx");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("help");
    QTest::newRow("ofx") << true << QStringLiteral("Import OFX transactions")
                         << QStringLiteral("Import OFX transactions to the current account");
    QTest::newRow("qif") << false << QStringLiteral("Import QIF transactions")
                         << QStringLiteral("Import QIF transactions to the current account");
  }
  void dialogsShowTheirTexts() {
    QFETCH(bool, ofx);
    Setup s;
    Runner r(s.ctx, false);
    const QString file = fixturePath(ofx ? QStringLiteral("sgml_1252.ofx") : QStringLiteral("bank.qif"));
    // The Runner presses Cancel, so both import functions must report false.
    QVERIFY(!(ofx ? ImportOFXFile(s.ctx, nullptr, file) : ImportQIFFile(s.ctx, nullptr, file)));
    QTEST(r.caption, "caption");
    QTEST(r.help, "help");
    QCOMPARE(r.labels, QStringLiteral("Account Name|Transaction file|OK|Cancel"));
    QCOMPARE(r.account, QStringLiteral("Cheque"));
    QCOMPARE(r.file, file);
    // OK is the default button, so Return confirms the import.
    QVERIFY(r.isDefault);
    // Cancel reads and stores nothing and says nothing.
    QCOMPARE(s.stored(), 0);
    QVERIFY(s.f.prompter().records().empty());
  }

  void summariesWordForWord() {
    Setup s;
    Runner r(s.ctx, true);
    QVERIFY(ImportOFXFile(s.ctx, nullptr, fixturePath(QStringLiteral("xml_utf8.ofx"))));
    // The same file a second time: its 2 transactions are now skipped, giving "imported: 0,
    // skipped: 2".
    QVERIFY(ImportOFXFile(s.ctx, nullptr, fixturePath(QStringLiteral("xml_utf8.ofx"))));
    QVERIFY(ImportQIFFile(s.ctx, nullptr, fixturePath(QStringLiteral("fullexport.qif"))));
    QCOMPARE(s.f.prompter().texts(),
             (QStringList{
                 // The statement's closing balance is not the account's (no opening balance).
                 QStringLiteral("Transactions imported: 2\n\rTransactions skipped (already imported): 0\n"
                                "The statement's closing balance on 2/28/2010 is $100.00, but the account's balance "
                                "on that day is ($6.78)."),
                 QStringLiteral("Transactions imported: 0\n\rTransactions skipped (already imported): 2\n"
                                "The statement's closing balance on 2/28/2010 is $100.00, but the account's balance "
                                "on that day is ($6.78)."),
                 QStringLiteral("Transactions imported: 2\n\rTransactions skipped (already imported): 0\n"
                                "Investment transactions passed over: 2")}));
    QCOMPARE(s.f.prompter().records().back().kind, MessageKind::Information);
    // 2 from the first OFX, 0 from the repeat and 2 from the QIF give 4 rows; the QIF's 2
    // investment transactions are not stored.
    QCOMPARE(s.stored(), 4);
  }

  // A statement of another account number is imported only when the user says Yes.
  void anotherAccountNumberIsAskedAbout_data() {
    QTest::addColumn<QString>("bankNum");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<qint64>("stored");
    // The stored number has spaces and the statement's has dashes, yet no question is asked, so
    // the two count as the same number.
    QTest::newRow("same number") << QStringLiteral("12 3456 7890123 00") << false << Answer::No << qint64(3);
    // With no bank number on the account there is nothing to differ from, so no question is asked
    // and all 3 are stored.
    QTest::newRow("no number") << QString() << false << Answer::No << qint64(3);
    QTest::newRow("other number, no") << QStringLiteral("99-1") << true << Answer::No << qint64(0);
    QTest::newRow("other number, yes") << QStringLiteral("99-1") << true << Answer::Yes << qint64(3);
    // Return (no choice made) answers No.
    QTest::newRow("other number, default") << QStringLiteral("99-1") << true << Answer::Cancel << qint64(0);
  }
  void anotherAccountNumberIsAskedAbout() {
    QFETCH(QString, bankNum);
    QFETCH(bool, asked);
    QFETCH(Answer, answer);
    QFETCH(qint64, stored);
    Setup s;
    s.setBankNumber(bankNum);
    // In the Cancel row nothing is queued, so the question meets the prompter's default, which
    // this row expects to act as No.
    if (answer != Answer::Cancel) s.f.prompter().queueAnswer(answer);
    Runner r(s.ctx, true);
    // Import reports success exactly when rows were stored, so false is expected for every No.
    QCOMPARE(ImportOFXFile(s.ctx, nullptr, fixturePath(QStringLiteral("sgml_1252.ofx"))), stored > 0);
    QCOMPARE(s.stored(), stored);
    const auto& records = s.f.prompter().records();
    // Only the first record is checked for being a question; later records can be the summary.
    QCOMPARE(!records.empty() && records.front().question, asked);
    if (asked) {
      QCOMPARE(records.front().text,
               QStringLiteral("The statement is for account number 12-3456-7890123-00, but the account \"Cheque\" "
                              "has the bank number 99-1.\nImport the transactions into \"Cheque\" all the same?"));
    }
  }

  // A QIF file with registers of several accounts, none named as this one: each
  // register is asked about in turn; Return answers No, and all No stores nothing.
  void severalRegistersAreAskedAbout_data() {
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QString>("stored");
    QTest::newRow("the first") << QList<Answer>{Answer::Yes} << QStringLiteral("Bakery,Chemist");
    QTest::newRow("the second") << QList<Answer>{Answer::No, Answer::Yes} << QStringLiteral("Petrol");
    QTest::newRow("neither") << QList<Answer>{Answer::No, Answer::No} << QString();
    // Nothing is queued, so each question gets the default answer and both registers are refused.
    QTest::newRow("Return") << QList<Answer>{} << QString();
  }
  void severalRegistersAreAskedAbout() {
    QFETCH(QList<Answer>, answers);
    QFETCH(QString, stored);
    Setup s;
    for (const Answer a : answers) s.f.prompter().queueAnswer(a);
    Runner r(s.ctx, true);
    // The same file is read for every row; only the queued answers change what is stored.
    QCOMPARE(ImportQIFFile(s.ctx, nullptr, fixturePath(QStringLiteral("tworegisters.qif"))), !stored.isEmpty());
    QStringList descriptions;
    // ORDER BY trnID lists rows in the order they were stored, so "Bakery,Chemist" also checks
    // their order.
    Stmt q = s.f.db().prepare(QStringLiteral("SELECT description FROM transactions ORDER BY trnID"));
    while (q.next()) descriptions << q.text(0);
    QCOMPARE(descriptions.join(u','), stored);
    const auto& records = s.f.prompter().records();
    QVERIFY(!records.empty());
    QCOMPARE(records.front().text,
             QStringLiteral("The file holds the registers of 2 accounts, none named \"Cheque\".\nImport the register "
                            "of \"Everyday\" (2 transactions, line 5) into the account \"Cheque\"?"));
    if (!stored.isEmpty()) {
      // Taking "Petrol" passes over the first register's 2 transactions; taking the first passes
      // over Petrol's 1, so the count is 2 or 1.
      QVERIFY(records.back().text.endsWith(
          QStringLiteral("Transactions of other accounts' registers passed over: %1").arg(stored == u"Petrol" ? 2 : 1)));
    }
  }

  // A file that fails in the middle stores nothing and shows one error, no summary.
  void failureShowsOneMessage() {
    Setup s;
    Runner r(s.ctx, true);
    // The QIF message names both the transaction's line (6) and the amount's line (7).
    QVERIFY(!ImportQIFFile(s.ctx, nullptr, fixturePath(QStringLiteral("bad_amount.qif"))));
    QVERIFY(!ImportOFXFile(s.ctx, nullptr, fixturePath(QStringLiteral("bad_amount.ofx"))));
    QCOMPARE(s.stored(), 0);
    QCOMPARE(s.f.prompter().texts(),
             (QStringList{QStringLiteral("File not correct. Please make sure it is qif file.\nTransaction 2 (line 6): "
                                         "the amount \"12.3.4\" on line 7 is not a number.\nNothing has been imported."),
                          QStringLiteral("Transaction 3 (FITID M3, line 40): the amount \"$120\" is not a plain "
                                         "number.\nNothing has been imported.")}));
    // The first record, the QIF error, is shown as an Error, not as Information.
    QCOMPARE(s.f.prompter().records().front().kind, MessageKind::Error);
    // No override cursor is left, so a busy cursor set during a failed import is removed.
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }
};

QTEST_MAIN(TestImportDialogs)
#include "test_importdialogs.moc"
