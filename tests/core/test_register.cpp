// The account register without a window: order, running balance, split summaries
// and groups, deletions, the CSV text and finding an account by name.
#include <QtTest>

#include "core/entry/accountregister.h"
#include "core/entry/registerreader.h"
#include "core/money.h"
#include "core/store/balances.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {

// Dates are day numbers. Adding kPickerTimeOfDay gives a later moment on the same day, so kMar2 +
// kTime sorts after kMar2 but both print as 03-02.
const DayNumber kMar1 = dayNumber(QDate(2010, 3, 1));
const DayNumber kMar2 = dayNumber(QDate(2010, 3, 2));
const DayNumber kMar3 = dayNumber(QDate(2010, 3, 3));
const double kTime = kPickerTimeOfDay;

// A split of the given amounts: the first line is its own parent, lines numbered 1..n.
QList<int> addSplit(Fixture& f, int acc, const QList<QPair<int, double>>& lines, DayNumber date) {
  QList<int> ids;
  for (int i = 0; i < lines.size(); ++i) {
    const int id = f.addTransaction(acc, lines[i].first, lines[i].second, date);
    ids << id;
    // The parent key is known only once the first line has been inserted. That first line points
    // at itself, and every line gets a sortNum from 1 to n in the order given.
    f.db().prepare(QStringLiteral("UPDATE transactions SET parentID = :p, sortNum = :s WHERE trnID = :id"))
        .bind(":p", ids.first()).bind(":s", i + 1).bind(":id", id).execute();
  }
  return ids;
}

// One line per row: kind, date, item, amounts and balance, "-" for an empty cell.
QStringList describe(const std::vector<RegisterRow>& rows) {
  QStringList out;
  // Shows an empty optional as "-" and a value with two decimals, so negative deposits print with
  // their sign, such as -5.00.
  const auto money = [](const std::optional<double>& v) { return v ? QString::number(*v, 'f', 2) : QStringLiteral("-"); };
  for (const RegisterRow& r : rows) {
    // Any kind other than Plain or Summary is printed as a part.
    const char* kind = r.kind == RegisterRowKind::Plain ? "plain" : r.kind == RegisterRowKind::Summary ? "split" : "part";
    // Only month and day are printed. A row whose date is empty prints as 12-30, as the
    // readInBlocks table shows.
    out << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(QLatin1String(kind), dateOf(r.trnDate).toString(QStringLiteral("MM-dd")),
                    r.itemName.isEmpty() ? QStringLiteral("-") : r.itemName, money(r.deposit), money(r.withdrawal),
                    money(r.balance));
  }
  return out;
}

struct Household {
  Fixture f;
  int acc = 0, other = 0, salary = 0, food = 0, fuel = 0;
  Household() {
    // Cheque opens with 100, dated later on the 1st, and Savings opens with 5000. Items of type 2
    // are income and items of type 3 are outgoing.
    acc = f.addAccount(QStringLiteral("Cheque"), 100, kMar1 + kTime);
    other = f.addAccount(QStringLiteral("Savings"), 5000, kMar1);
    salary = f.addItem(QStringLiteral("Salary"), 2);
    food = f.addItem(QStringLiteral("Food"), 3);
    fuel = f.addItem(QStringLiteral("Fuel"), 3);
  }
};

}  // namespace

class TestRegister : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { pk::test::useTestLocale(); }

  void rowsRunningBalanceAndSummaries() {
    Household h;
    // Entered out of order: the register sorts by the full date value, then trnID.
    h.f.addTransaction(h.acc, h.food, 7.25, kMar2 + kTime);      // evening of the 2nd
    h.f.addTransaction(h.acc, h.salary, 50, kMar2);              // midnight of the 2nd, later key
    addSplit(h.f, h.acc, {{h.food, 10.00}, {h.fuel, 15.50}}, kMar1 + kTime);
    h.f.addTransaction(h.acc, h.salary, -5, kMar3);              // negative income lowers the balance
    h.f.addTransaction(h.acc, h.fuel, 1.10, kMar3);              // same date, order by trnID
    h.f.addTransaction(h.other, h.salary, 999, kMar1);           // another account

    // The last argument is the balance the running balance starts from. Rows of other accounts are
    // left out, so the 999 in Savings never appears.
    const std::vector<RegisterRow> rows = BuildRegisterRows(h.f.data(), h.acc, 100);
    // From 100: the split parts take 10 then 15.50, giving 90 then 74.50. Salary adds 50 (124.50),
    // Food takes 7.25 (117.25), the −5 income gives 112.25 and Fuel gives 111.15. A summary row
    // shows the split's total with no balance.
    QCOMPARE(describe(rows), (QStringList{
                                 QStringLiteral("split 03-01 - - 25.50 -"),
                                 QStringLiteral("part 03-01 Food - 10.00 90.00"),
                                 QStringLiteral("part 03-01 Fuel - 15.50 74.50"),
                                 QStringLiteral("plain 03-02 Salary 50.00 - 124.50"),
                                 QStringLiteral("plain 03-02 Food - 7.25 117.25"),
                                 QStringLiteral("plain 03-03 Salary -5.00 - 112.25"),
                                 QStringLiteral("plain 03-03 Fuel - 1.10 111.15"),
                             }));
    // The summary carries the first part's keys and type; parts have no check box.
    QCOMPARE(rows[0].trnID, rows[1].trnID);
    // The summary's parent key is the first part's own key, because that line is its own parent.
    QCOMPARE(rows[0].parentID, rows[1].trnID);
    QCOMPARE(rows[0].type, 3);
    QVERIFY(rows[0].checkable() && !rows[1].checkable() && rows[3].checkable());
    QCOMPARE(rows[2].sortNum, 2);
    // A line added with no parent reads back with parent key 0, which marks it as a plain row.
    QCOMPARE(rows[3].parentID, 0);
  }

  void incomeSplitAndEmptyAccounts() {
    Household h;
    const int bonus = h.f.addItem(QStringLiteral("Bonus"), 2);
    addSplit(h.f, h.acc, {{h.salary, 1000}, {bonus, 0.5}}, kMar2 + kTime);
    std::vector<RegisterRow> rows = BuildRegisterRows(h.f.data(), h.acc, 0);
    QCOMPARE(describe(rows), (QStringList{QStringLiteral("split 03-02 - 1000.50 - -"),
                                          QStringLiteral("part 03-02 Salary 1000.00 - 1000.00"),
                                          QStringLiteral("part 03-02 Bonus 0.50 - 1000.50")}));
    // An account with no transactions gives no rows, even with an opening balance, and so does
    // account key 0.
    QVERIFY(BuildRegisterRows(h.f.data(), h.other, 5000).empty());
    QVERIFY(BuildRegisterRows(h.f.data(), 0, 0).empty());
  }

  void totalsAreRecomputedWhenAsked() {
    Household h;
    h.f.addTransaction(h.acc, h.salary, 50, kMar2);
    h.f.addTransaction(h.acc, h.food, 20.25, kMar2);
    AccountTotals stored = ReadAccountTotals(h.f.data(), h.acc, false);
    // With false, the stored balance is returned unchanged. With true it is recomputed: 100 + 50 −
    // 20.25 = 129.75.
    QCOMPARE(stored.currentBalance, 100.0);  // as the fixture stored it
    AccountTotals t = ReadAccountTotals(h.f.data(), h.acc, true);
    QCOMPARE(t.initialBalance, 100.0);
    QCOMPARE(t.currentBalance, 129.75);
    // The register recomputes and stores the current balance as it reads the rows;
    // an item of another type is listed but not counted.
    const int odd = h.f.addItem(QStringLiteral("Odd"), 1);
    h.f.addTransaction(h.acc, odd, 1000, kMar3);
    h.f.addTransaction(h.acc, h.salary, 0.25, kMar3);
    const RegisterOpening reg = OpenAccountRegister(h.f.data(), h.acc);
    QCOMPARE(reg.totals.initialBalance, 100.0);
    QCOMPARE(reg.totals.currentBalance, 130.0);
    // Opening the register stored the recomputed 130, so the plain read now returns it.
    QCOMPARE(ReadAccountTotals(h.f.data(), h.acc, false).currentBalance, 130.0);
    // The register itself takes the odd item away: the balance after its last row.
    QCOMPARE(reg.rowCount, 4);
    // The rows do count the odd item as a withdrawal: 129.75 − 1000 + 0.25 = −870. The closing
    // value is given in ten-thousandths.
    QCOMPARE(reg.closing, toTenThousandths(-870.0));
    QCOMPARE(*BuildRegisterRows(h.f.data(), h.acc, 100).back().balance, -870.0);
    // An account without transactions, and no account at all.
    t = ReadAccountTotals(h.f.data(), h.other, true);
    QCOMPARE(t.initialBalance, t.currentBalance);
    t = ReadAccountTotals(h.f.data(), 0, true);
    QCOMPARE(t.initialBalance, 0.0);
    QCOMPARE(t.currentBalance, 0.0);
  }

  void rowsOfAnOpenSplitEdit() {
    Household h;
    const QList<int> split = addSplit(h.f, h.acc, {{h.food, 10}, {h.fuel, 5}}, kMar1);
    // An edit left open: the stored lines marked as replaced, a pending copy of one.
    h.f.db().exec(QStringLiteral("UPDATE transactions SET saved = 2"));
    const int copy = h.f.addTransaction(h.acc, h.food, 12, kMar1);
    h.f.db().exec(QStringLiteral("UPDATE transactions SET saved = 1, parentID = %1, sortNum = 1 WHERE trnID = %1").arg(copy));
    // The default read lists both sets: the stored split (summary plus 2 parts) and the copy,
    // which is its own one-part split (summary plus part). That makes 5 rows.
    QCOMPARE(BuildRegisterRows(h.f.data(), h.acc, 0).size(), size_t(5));
    // Read as if the edit had been cancelled: the stored split only.
    QCOMPARE(describe(BuildRegisterRows(h.f.data(), h.acc, 0, PendingRows::Settled)),
             (QStringList{QStringLiteral("split 03-01 - - 15.00 -"), QStringLiteral("part 03-01 Food - 10.00 -10.00"),
                          QStringLiteral("part 03-01 Fuel - 5.00 -15.00")}));
    // What the register page does first gives the same rows.
    FinishPendingEdits(h.f.data(), false);
    QCOMPARE(describe(BuildRegisterRows(h.f.data(), h.acc, 0)),
             describe(BuildRegisterRows(h.f.data(), h.acc, 0, PendingRows::Settled)));
    QCOMPARE(h.f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE trnID IN (%1, %2)")
                                 .arg(split[0]).arg(split[1])),
             qint64(2));
  }

  // Read a few rows at a time, either way, the register is the same as read
  // whole: rows without a date first, a split's rows never divided between two
  // blocks, the balance carried over from block to block.
  void readInBlocks_data() {
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("forward");
    // Block sizes from 1 up to 5 are each run forward and backward over 13 rows.
    for (int block : {1, 2, 3, 5}) {
      QTest::addRow("%d forward", block) << block << true;
      QTest::addRow("%d back", block) << block << false;
    }
  }
  void readInBlocks() {
    QFETCH(int, block);
    QFETCH(bool, forward);
    Household h;
    const int gone = h.f.addItem(QStringLiteral("Gone"), 3);
    h.f.addTransaction(h.acc, h.food, 1, kMar2);
    addSplit(h.f, h.acc, {{h.food, 2}, {h.fuel, 3}, {h.salary, 4}}, kMar2);
    addSplit(h.f, h.acc, {{h.salary, 5}, {h.salary, 6}}, kMar1);
    // This item is deleted below, so its transaction is not listed and its 100 never enters the
    // balance.
    h.f.addTransaction(h.acc, gone, 100, kMar1);  // its item goes: not listed
    h.f.addTransaction(h.acc, h.fuel, 7, kMar3);
    const QList<int> undated = addSplit(h.f, h.acc, {{h.food, 8}, {h.fuel, 9}}, kMar3);
    h.f.addTransaction(h.acc, h.salary, 10, kMar3);
    h.f.addTransaction(h.other, h.food, 11, kMar1);
    // undated[1] + 1 relies on keys being handed out in order: it is the Salary 10 row added right
    // after the split.
    h.f.db().exec(QStringLiteral("UPDATE transactions SET trnDate = NULL WHERE trnID IN (%1, %2, %3)")
                      .arg(undated[0]).arg(undated[1]).arg(undated[1] + 1));
    h.f.db().exec(QStringLiteral("DELETE FROM items WHERE itemID = %1").arg(gone));

    // Rows without a date come first. From 100: 8 and 9 give 92 and 83, and Salary gives 93. The 1
    // March income split gives 98 and 104. Food gives 103. The mixed split gives 101, 98 and 102,
    // and its summary shows the net 2 + 3 − 4 = 1 withdrawal. Fuel ends at 95.
    const QStringList whole{
        QStringLiteral("split 12-30 - - 17.00 -"),  // without a date
        QStringLiteral("part 12-30 Food - 8.00 92.00"),
        QStringLiteral("part 12-30 Fuel - 9.00 83.00"),
        QStringLiteral("plain 12-30 Salary 10.00 - 93.00"),
        QStringLiteral("split 03-01 - 11.00 - -"),
        QStringLiteral("part 03-01 Salary 5.00 - 98.00"),
        QStringLiteral("part 03-01 Salary 6.00 - 104.00"),
        QStringLiteral("plain 03-02 Food - 1.00 103.00"),
        QStringLiteral("split 03-02 - - 1.00 -"),
        QStringLiteral("part 03-02 Food - 2.00 101.00"),
        QStringLiteral("part 03-02 Fuel - 3.00 98.00"),
        QStringLiteral("part 03-02 Salary 4.00 - 102.00"),
        QStringLiteral("plain 03-03 Fuel - 7.00 95.00"),
    };
    QCOMPARE(describe(BuildRegisterRows(h.f.data(), h.acc, 100)), whole);

    const RegisterOpening opening = OpenAccountRegister(h.f.data(), h.acc);
    QCOMPARE(opening.rowCount, int(whole.size()));
    // Forward reading starts from the opening balance. Backward reading starts from the closing
    // value that OpenAccountRegister returned, and works toward the start.
    RegisterReader reader(h.f.data(), h.acc, forward ? RegisterReader::Direction::Forward : RegisterReader::Direction::Backward,
                          forward ? toTenThousandths(100) : opening.closing);
    QStringList read;
    int blocks = 0;
    while (!reader.atEnd()) {
      const QStringList rows = describe(reader.next(block));
      // An empty block adds nothing and is not counted.
      if (rows.isEmpty()) continue;
      ++blocks;
      // A block begins where a split begins, or with a row of no split.
      QVERIFY2(!rows.first().startsWith(QLatin1String("part")), qPrintable(rows.join(u'/')));
      // Backward blocks come last rows first, so each one goes in front of what has been read so
      // far.
      if (forward) read += rows; else read = rows + read;
    }
    QCOMPARE(read, whole);
    QVERIFY(blocks > 1);
    // When reading ends, the reader's balance is the other end of the register: the closing value
    // going forward, the opening balance going backward.
    QCOMPARE(reader.balance(), forward ? opening.closing : toTenThousandths(100));
  }

  void groupsAreRunsOfOneSplit() {
    Household h;
    h.f.addTransaction(h.acc, h.food, 1, kMar1);
    addSplit(h.f, h.acc, {{h.food, 1}, {h.fuel, 2}, {h.food, 3}}, kMar2);
    addSplit(h.f, h.acc, {{h.food, 4}, {h.fuel, 5}}, kMar2 + kTime);
    h.f.addTransaction(h.acc, h.food, 1, kMar3);
    // Row 0 is plain, rows 1–4 are the three-part split, rows 5–7 are the two-part split and row 8
    // is plain. Each group runs from a summary to its last part, both ends included, and plain
    // rows form no group.
    const std::vector<RowSpan> groups = RegisterGroups(BuildRegisterRows(h.f.data(), h.acc, 0));
    QCOMPARE(int(groups.size()), 2);
    QCOMPARE(groups[0].first, 1);
    QCOMPARE(groups[0].last, 4);
    QCOMPARE(groups[1].first, 5);
    QCOMPARE(groups[1].last, 7);
  }

  // Deleting rows: (rows checked, by index into the register) -> transactions left.
  void deletion_data() {
    QTest::addColumn<QList<int>>("picked");
    QTest::addColumn<QStringList>("left");
    // Register rows: 0 plain Food 1; 1 split; 2 Food 2; 3 Fuel 3; 4 plain Fuel 4.
    QTest::newRow("a plain row and a summary") << QList<int>{0, 1} << QStringList{QStringLiteral("4.00")};
    // Checking one part deletes its whole split, leaving 1 and 4.
    QTest::newRow("a part takes its split") << QList<int>{3} << QStringList{QStringLiteral("1.00"), QStringLiteral("4.00")};
    QTest::newRow("one plain row") << QList<int>{4} << QStringList{QStringLiteral("1.00"), QStringLiteral("2.00"), QStringLiteral("3.00")};
    // A summary and a part of the same split delete that split once.
    QTest::newRow("the same split twice") << QList<int>{1, 2} << QStringList{QStringLiteral("1.00"), QStringLiteral("4.00")};
    QTest::newRow("nothing") << QList<int>{} << QStringList{QStringLiteral("1.00"), QStringLiteral("2.00"),
                                                               QStringLiteral("3.00"), QStringLiteral("4.00")};
  }
  void deletion() {
    QFETCH(QList<int>, picked);
    QFETCH(QStringList, left);
    Household h;
    h.f.addTransaction(h.acc, h.food, 1, kMar1);
    addSplit(h.f, h.acc, {{h.food, 2}, {h.fuel, 3}}, kMar2);
    h.f.addTransaction(h.acc, h.fuel, 4, kMar3);
    const std::vector<RegisterRow> rows = BuildRegisterRows(h.f.data(), h.acc, 0);
    std::vector<RegisterRowKey> keys;
    // A key is the pair (trnID, parentID). A nonzero parent key marks a row that belongs to a
    // split.
    for (int i : picked) keys.push_back({rows[size_t(i)].trnID, rows[size_t(i)].parentID});
    DeleteRegisterRows(h.f.data(), keys);
    QStringList amounts;
    for (const RegisterRow& r : BuildRegisterRows(h.f.data(), h.acc, 0)) {
      // Every item used here is outgoing, so each amount is read from the withdrawal column.
      if (r.kind != RegisterRowKind::Summary) amounts << QString::number(r.withdrawal.value_or(0), 'f', 2);
    }
    QCOMPARE(amounts, left);
  }

  void deletionIsAllOrNothing() {
    Household h;
    const int a = h.f.addTransaction(h.acc, h.food, 1, kMar1);
    const int b = h.f.addTransaction(h.acc, h.food, 2, kMar1);
    h.f.db().exec(QStringLiteral("CREATE TRIGGER keep_b BEFORE DELETE ON transactions WHEN old.trnID = %1 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(b));
    // The trigger stops the deletion of b. DeleteRegisterRows throws DbError, a is kept as well,
    // and no transaction is left open.
    QVERIFY_THROWS_EXCEPTION(DbError, DeleteRegisterRows(h.f.data(), {{a, 0}, {b, 0}}));
    QCOMPARE(h.f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions")), qint64(2));
    QVERIFY(!h.f.db().inTransaction());
    // A key no longer stored is skipped.
    DeleteRegisterRows(h.f.data(), {{a, 0}, {a, 0}, {987654, 0}});
    QCOMPARE(h.f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions")), qint64(1));
  }

  void csvShowsTheGrid() {
    Household h;
    h.f.db().exec(QStringLiteral("UPDATE items SET name = 'Food, drink' WHERE itemID = %1").arg(h.food));
    addSplit(h.f, h.acc, {{h.food, 10}, {h.fuel, 15.5}}, kMar1 + kTime);
    const int pay = h.f.addTransaction(h.acc, h.salary, 1234.5, kMar2);
    h.f.db().exec(QStringLiteral("UPDATE transactions SET description = 'March \"pay\"' WHERE trnID = %1").arg(pay));
    h.f.addTransaction(h.acc, h.fuel, 2000, kMar3);
    const QString path = h.f.dir() + QStringLiteral("/register.csv");
    QString error;
    // On failure the call returns false and fills in the error text, which QVERIFY2 then shows.
    QVERIFY2(WriteRegisterCsvFile(h.f.data(), h.acc, path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines end in CR LF. A field with a comma is quoted, and a quote inside a field is doubled.
    // Parts have no date and summaries no balance. From 100: −25.50 gives 74.50, +1234.50 gives
    // 1309.00, and −2000 gives −691.00.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("kind,date,item,description,deposit,withdrawal,balance\r\n"
                            "split,2010-03-01,,,,25.50,\r\n"
                            "part,,\"Food, drink\",,,10.00,90.00\r\n"
                            "part,,Fuel,,,15.50,74.50\r\n"
                            "plain,2010-03-02,Salary,\"March \"\"pay\"\"\",1234.50,,1309.00\r\n"
                            "plain,2010-03-03,Fuel,,,2000.00,-691.00\r\n"));
  }

  void accountsByName_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found");
    QTest::newRow("exact") << "Cheque" << "Cheque";
    QTest::newRow("other case") << "SAVINGS" << "Savings";
    QTest::newRow("unknown") << "Wallet" << "";
    // Only a whole name matches, in any letter case; a leading part of a name finds nothing.
    QTest::newRow("part of a name") << "Cheq" << "";
  }
  void accountsByName() {
    QFETCH(QString, asked);
    QFETCH(QString, found);
    Household h;
    QString error;
    const bool ok = SelectAccountByName(h.f.data(), asked, &error);
    QCOMPARE(ok, !found.isEmpty());
    if (ok) {
      // A match selects the account and stores its name as it is spelled in the store, not as it
      // was asked.
      QCOMPARE(h.f.data().CurrentAccountName, found);
      QCOMPARE(h.f.data().CurrentAccountID, found == QLatin1String("Cheque") ? h.acc : h.other);
    } else {
      // When nothing matches, the error lists every account name in order, joined by commas, and
      // no account is selected.
      QCOMPARE(error, QStringLiteral("There is no account \"%1\". Accounts: Cheque, Savings").arg(asked));
      QCOMPARE(h.f.data().CurrentAccountID, 0);
    }
  }
};

QTEST_GUILESS_MAIN(TestRegister)
#include "test_register.moc"
