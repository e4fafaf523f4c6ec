// The budget page's row rules without a window: annual amounts of one row, what
// an entry stores in the item, which entries are refused, and the totals.
#include <QtTest>

#include "core/budget/budgetrow.h"
#include "core/budget/frequency.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {

// A day number at midnight of the given date.
DayNumber day(int y, int m, int d) { return dayNumber(QDate(y, m, d)); }
// The budget year starts on Monday 5 January 2009 and ends on Monday 4 January 2010.
DayNumber yearStart() { return day(2009, 1, 5); }

// Raw budget columns of one item row, read straight from the table. frequencyNull records whether
// the frequency column is NULL, since the int alone cannot show that.
struct StoredBudget {
  bool frequencyNull;
  int frequency;
  double amount, total, start, last;
};

StoredBudget stored(Fixture& f, int itemID) {
  Stmt q = f.db().prepare(QStringLiteral("SELECT * FROM items WHERE itemID = :id"));
  q.bind(":id", itemID);
  // A missing item reads as a NULL frequency with all figures 0.
  if (!q.next()) return {true, 0, 0, 0, 0, 0};
  return {q.isNull("budgetFrequency"), int(q.integer("budgetFrequency")), q.real("budgetAmount"),
          q.real("budgetTotal"), q.real("budgetStartDate"), q.real("budgetLastDate")};
}

}  // namespace

class TestBudgetRow : public QObject {
  Q_OBJECT
 private slots:
  void annualAmountOfOneRow_data() {
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QDate>("start");
    // When last is invalid, RecalcBudgetRow is asked to derive it, which the final check expects
    // to be start + 364 days.
    QTest::addColumn<QDate>("last");  // invalid: the last date follows from the start
    QTest::addColumn<double>("annual");

    // The whole year, as a first entry leaves a row: 5 January 2009 to 5 January 2010.
    const double fullYear[] = {36500, 5200, 2600, 1800, 1200, 600, 400, 200, 100};
    // From Monday 6 July 2009, the last date 364 days later.
    const double halfYear[] = {18300, 2600, 1300, 900, 600, 300, 200, 100, 100};
    for (int code = 1; code <= 9; ++code) {
      const QByteArray name = FrequencyName(code).toUtf8();
      QTest::newRow(("full year, " + name).constData())
          << code << QDate(2009, 1, 5) << QDate(2010, 1, 5) << fullYear[code - 1];
      QTest::newRow(("from July, " + name).constData())
          << code << QDate(2009, 7, 6) << QDate() << halfYear[code - 1];
    }
    // A weekly row ending on 4 January 2009, the day before the year, contributes 0.
    QTest::newRow("ends before the year") << 2 << QDate(2008, 1, 1) << QDate(2009, 1, 4) << 0.0;
    QTest::newRow("starts on the year's end") << 9 << QDate(2010, 1, 4) << QDate(2010, 6, 1) << 0.0;
    QTest::newRow("one day, one-off") << 9 << QDate(2009, 3, 2) << QDate(2009, 3, 2) << 0.0;
    // Equal start and last dates give 0 even for a daily frequency.
    QTest::newRow("one day, daily") << 1 << QDate(2009, 3, 2) << QDate(2009, 3, 2) << 0.0;
    // Frequency -1 means none, and the annual amount is 0.
    QTest::newRow("no frequency") << -1 << QDate(2009, 1, 5) << QDate(2010, 1, 5) << 0.0;
    // A monthly row that starts before the year yields 200 here.
    QTest::newRow("starts before the year") << 5 << QDate(2008, 6, 1) << QDate(2009, 3, 5) << 200.0;
  }
  void annualAmountOfOneRow() {
    QFETCH(int, frequency);
    QFETCH(QDate, start);
    QFETCH(QDate, last);
    QFETCH(double, annual);
    BudgetRow row;
    row.frequency = frequency;
    row.amount = 100;
    row.start = dayNumber(start);
    if (last.isValid()) row.last = dayNumber(last);
    // The call returns true when the row has a start date and so gets an annual amount.
    QVERIFY(RecalcBudgetRow(row, yearStart(), !last.isValid()));
    // value_or(-1) makes a missing annual amount fail the compare instead of throwing.
    QCOMPARE(row.annual.value_or(-1), annual);
    // The last date cell keeps the unclipped date.
    QCOMPARE(dateOf(*row.last), last.isValid() ? last : start.addDays(364));
  }

  // A row with no start date is not recalculated. The call returns false, the old annual amount of
  // 7 stays, and no last date is derived even though derivation was asked for.
  void rowWithoutStartIsLeftAlone() {
    BudgetRow row;
    row.frequency = 5;
    row.amount = 100;
    row.annual = 7;
    QVERIFY(!RecalcBudgetRow(row, yearStart(), true));
    QCOMPARE(*row.annual, 7.0);
    QVERIFY(!row.last);
  }

  void selectingAndEditingCells_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("hasFrequency");
    QTest::addColumn<int>("selection");  // BudgetSheet::Selection
    using S = BudgetSheet::Selection;
    // Columns: fixed, picture, name, frequency, start, last, income, outgoing,
    // annual, item key. A: always allowed; F: allowed once the row has a
    // frequency; R: refused. Each grid edits only its own amount column.
    const std::pair<int, const char*> grids[] = {{2, "RRRAFFARRR"}, {3, "RRRAFFRARR"}};
    // Types 2 and 3 differ only in which amount column is editable: 6 for type 2 and 7 for type 3.
    // Each column is tried with and without a frequency.
    for (const auto& [type, cells] : grids) {
      for (int col = 0; col < 10; ++col) {
        for (bool freq : {false, true}) {
          const char cell = cells[col];
          // An 'F' cell is allowed once the row has a frequency and otherwise reports
          // NeedsFrequency.
          const S s = cell == 'A' ? S::Allowed : cell == 'F' ? (freq ? S::Allowed : S::NeedsFrequency) : S::Refused;
          QTest::addRow("type %d col %d %s", type, col, freq ? "with frequency" : "no frequency")
              << type << col << freq << int(s);
        }
      }
    }
  }
  void selectingAndEditingCells() {
    QFETCH(int, code);
    const ItemType type = ItemType(code);
    QFETCH(int, column);
    QFETCH(bool, hasFrequency);
    QFETCH(int, selection);
    // The rules read only the cells; no data file is needed.
    ScriptedPrompter prompter;
    Clock clock(QDate(2010, 3, 10));
    TdmData data(prompter, clock);
    BudgetSheet sheet(data);
    BudgetRow row;
    // Frequency -1 is the no-frequency value.
    row.frequency = hasFrequency ? 2 : -1;
    sheet.rows(type) = {row};
    QCOMPARE(int(sheet.CanSelectCell(type, column, 0)), selection);
    QCOMPARE(sheet.CanEditCell(type, column, 0), selection == int(BudgetSheet::Selection::Allowed));
    // A row index past the end of the grid is refused, not an error.
    QCOMPARE(int(sheet.CanSelectCell(type, 3, 1)), int(BudgetSheet::Selection::Refused));  // no row 1
    // Only an allowed selection of the start date arms the new-start rule.
    sheet.recalcLastDate = true;
    sheet.SelectCell(type, column, 0);
    if (selection == int(BudgetSheet::Selection::Allowed))
      QCOMPARE(sheet.recalcLastDate, column == 4);  // the start date
    else
      QVERIFY(sheet.recalcLastDate);
  }

  void firstEntryFillsTheYearAndStoresEverything() {
    Fixture f;
    const int rent = f.addItem(QStringLiteral("Rent"), 3);
    BudgetSheet sheet(f.data());
    sheet.budgetStart = yearStart();
    sheet.LoadBudgetGrid(ItemType::Outgoing);
    const BudgetColumns c = BudgetColumnsFor(ItemType::Outgoing);

    // Choosing the first frequency fills the whole budget year. The start becomes the budget
    // start, the last date 5 January 2010, and the amount is stored as 0.
    sheet.SelectCell(ItemType::Outgoing, c.frequency, 0);
    QCOMPARE(sheet.CellValidate(ItemType::Outgoing, c.frequency, 0, QStringLiteral("Monthly")).result, BudgetEntry::Accepted);
    StoredBudget s = stored(f, rent);
    QCOMPARE(s.frequency, 5);
    QCOMPARE(s.start, yearStart());
    QCOMPARE(dateOf(s.last), QDate(2010, 1, 5));
    QCOMPARE(s.amount, 0.0);

    // Monthly 100 gives 12 × 100 = 1200, both in the stored total and in the row's annual cell.
    sheet.SelectCell(ItemType::Outgoing, c.amount, 0);
    QCOMPARE(sheet.CellValidate(ItemType::Outgoing, c.amount, 0, QStringLiteral("100")).result, BudgetEntry::Accepted);
    s = stored(f, rent);
    QCOMPARE(s.amount, 100.0);
    QCOMPARE(s.total, 1200.0);
    QCOMPARE(*sheet.rows(ItemType::Outgoing)[0].annual, 1200.0);

    // The same value again is no entry; a new start date moves the last date.
    QCOMPARE(sheet.CellValidate(ItemType::Outgoing, c.amount, 0, QStringLiteral("100.00")).result, BudgetEntry::Unchanged);
    // Selecting the start date arms the new-start rule. The entry then moves the last date to 364
    // days after 6 July 2009, which is 5 July 2010. The total halves to 600, and the rule is
    // disarmed.
    sheet.SelectCell(ItemType::Outgoing, c.startDate, 0);
    QCOMPARE(sheet.CellValidate(ItemType::Outgoing, c.startDate, 0, QDate(2009, 7, 6)).result, BudgetEntry::Accepted);
    s = stored(f, rent);
    QCOMPARE(dateOf(s.start), QDate(2009, 7, 6));
    QCOMPARE(dateOf(s.last), QDate(2010, 7, 5));
    QCOMPARE(s.total, 600.0);
    QVERIFY(!sheet.recalcLastDate);

    // A start date chosen but left as it was does not move the last date of a
    // later entry elsewhere.
    sheet.SelectCell(ItemType::Outgoing, c.lastDate, 0);
    sheet.CellValidate(ItemType::Outgoing, c.lastDate, 0, QDate(2010, 6, 30));
    sheet.SelectCell(ItemType::Outgoing, c.startDate, 0);
    // Re-entering the same start date is Unchanged, so the armed rule must not carry over to the
    // later amount entry.
    QCOMPARE(sheet.CellValidate(ItemType::Outgoing, c.startDate, 0, QDate(2009, 7, 6)).result, BudgetEntry::Unchanged);
    // Monthly 200 over the half year gives 1200, and the last date stays 30 June.
    sheet.CellValidate(ItemType::Outgoing, c.amount, 0, QStringLiteral("200"));
    QCOMPARE(dateOf(stored(f, rent).last), QDate(2010, 6, 30));
    QCOMPARE(stored(f, rent).total, 1200.0);
  }

  void firstEntryWithAnAmountAlreadyThere() {
    // A row that had an amount gets its annual amount as soon as a frequency is chosen.
    Fixture f;
    const int pay = f.addItem(QStringLiteral("Salary"), 2);
    // Every item gets an amount of 1000 before the grid loads.
    f.db().exec(QStringLiteral("UPDATE items SET budgetAmount = 1000"));
    BudgetSheet sheet(f.data());
    sheet.budgetStart = yearStart();
    sheet.LoadBudgetGrid(ItemType::Income);
    // Column 3 is the frequency column. Choosing Fortnightly gives 26 × 1000 = 26000 at once, and
    // the income subtotal follows.
    sheet.CellValidate(ItemType::Income, 3, 0, QStringLiteral("Fortnightly"));
    QCOMPARE(stored(f, pay).total, 26000.0);
    QCOMPARE(sheet.incomeSubtotal, 26000.0);
  }

  void amountEntriesStoreWhatTheyRead_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("storedFrequency");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("total");
    // The preset amount of 9 and total of 99 are always overwritten. With no frequency chosen, the
    // frequency is stored as -1 and the total as 0. Letters or empty text are stored as amount 0.
    // Currency text is read as 1234.5, and 4 quarterly payments give 4938.
    QTest::newRow("no frequency") << QString() << QStringLiteral("250") << -1 << 250.0 << 0.0;
    QTest::newRow("letters") << QStringLiteral("Weekly") << QStringLiteral("abc") << 2 << 0.0 << 0.0;
    QTest::newRow("empty") << QStringLiteral("Weekly") << QString() << 2 << 0.0 << 0.0;
    QTest::newRow("currency text") << QStringLiteral("Quarterly") << QStringLiteral("$1,234.50") << 7
                                   << 1234.5 << 4938.0;
  }
  void amountEntriesStoreWhatTheyRead() {
    QFETCH(QString, frequency);
    QFETCH(QString, text);
    QFETCH(int, storedFrequency);
    QFETCH(double, amount);
    QFETCH(double, total);
    Fixture f;
    const int item = f.addItem(QStringLiteral("Gas"), 3);
    f.db().exec(QStringLiteral("UPDATE items SET budgetAmount = 9, budgetTotal = 99"));
    BudgetSheet sheet(f.data());
    sheet.budgetStart = yearStart();
    sheet.LoadBudgetGrid(ItemType::Outgoing);
    const BudgetColumns c = BudgetColumnsFor(ItemType::Outgoing);
    if (!frequency.isEmpty()) sheet.CellValidate(ItemType::Outgoing, c.frequency, 0, frequency);
    QCOMPARE(sheet.CellValidate(ItemType::Outgoing, c.amount, 0, text).result, BudgetEntry::Accepted);
    const StoredBudget s = stored(f, item);
    // A saved amount entry never leaves the frequency column NULL.
    QVERIFY(!s.frequencyNull);
    QCOMPARE(s.frequency, storedFrequency);
    QCOMPARE(s.amount, amount);
    QCOMPARE(s.total, total);
    QCOMPARE(*sheet.rows(ItemType::Outgoing)[0].amount, amount);
  }

  void amountsInACommaLocale() {
    Fixture f;
    const int item = f.addItem(QStringLiteral("Rates"), 3);
    // In a German locale, "1.234,5" must read as 1234.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    BudgetSheet sheet(f.data());
    sheet.budgetStart = yearStart();
    sheet.LoadBudgetGrid(ItemType::Outgoing);
    sheet.CellValidate(ItemType::Outgoing, 3, 0, QStringLiteral("Monthly"));
    sheet.CellValidate(ItemType::Outgoing, 7, 0, QStringLiteral("1.234,5"));
    const StoredBudget s = stored(f, item);
    // The test locale is restored before the compares, so a failing QCOMPARE cannot leave the
    // German default in place for later tests.
    pk::test::useTestLocale();
    QCOMPARE(s.amount, 1234.5);
    // Monthly means 12 × 1234.5.
    QCOMPARE(s.total, 12 * 1234.5);
  }

  void lastDateEntries_data() {
    QTest::addColumn<bool>("hasStart");
    QTest::addColumn<QDate>("entered");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QDate>("kept");
    const QString before = QStringLiteral("Last date must bigger than start date.");
    // A last date before the start is refused with a message, and the old 31 December stays both
    // in the row and in the table. A date equal to the start is accepted. Without a start date,
    // any last date is refused with a different message.
    QTest::newRow("before the start") << true << QDate(2009, 2, 1) << before << QDate(2009, 12, 31);
    QTest::newRow("equal to the start") << true << QDate(2009, 3, 2) << QString() << QDate(2009, 3, 2);
    QTest::newRow("after the start") << true << QDate(2009, 6, 1) << QString() << QDate(2009, 6, 1);
    QTest::newRow("no start")
        << false << QDate(2009, 6, 1) << QStringLiteral("Start Date Must be Filled First.") << QDate(2009, 12, 31);
  }
  void lastDateEntries() {
    QFETCH(bool, hasStart);
    QFETCH(QDate, entered);
    QFETCH(QString, message);
    QFETCH(QDate, kept);
    Fixture f;
    const int item = f.addItem(QStringLiteral("Phone"), 3);
    // A null QVariant leaves the start column NULL for the no-start rows.
    f.db().prepare(QStringLiteral("UPDATE items SET budgetFrequency = 5, budgetAmount = 10, "
                                  "budgetStartDate = :s, budgetLastDate = :l"))
        .bind(":s", hasStart ? QVariant(day(2009, 3, 2)) : QVariant())
        .bind(":l", day(2009, 12, 31))
        .execute();
    BudgetSheet sheet(f.data());
    sheet.budgetStart = yearStart();
    sheet.LoadBudgetGrid(ItemType::Outgoing);
    // Column 5 is the last-date column.
    sheet.SelectCell(ItemType::Outgoing, 5, 0);
    const BudgetEntry e = sheet.CellValidate(ItemType::Outgoing, 5, 0, entered);
    QCOMPARE(e.message, message);
    QCOMPARE(e.result, message.isEmpty() ? BudgetEntry::Accepted : BudgetEntry::Refused);
    QCOMPARE(dateOf(*sheet.rows(ItemType::Outgoing)[0].last), kept);
    QCOMPARE(dateOf(stored(f, item).last), kept);
  }

  void gridsLeaveOutSystemItemsUntilReloaded() {
    Fixture f;
    f.addItem(QStringLiteral("Wages"), 2);
    // The third argument marks the category so that its item stays out of the loaded grid.
    f.addItem(QStringLiteral("Unallocated Split Income"), 2,
              f.addCategory(QStringLiteral("Unallocated Split Income"), 2, true));
    f.addItem(QStringLiteral("Food"), 3);
    BudgetSheet sheet(f.data());
    sheet.LoadBudgetGrid(ItemType::Income);
    // Only "Wages" loads. Food is type 3 and does not appear because the outgoing grid was never
    // loaded.
    QCOMPARE(sheet.rows(ItemType::Income).size(), 1);
    QCOMPARE(sheet.rows(ItemType::Income)[0].name, QStringLiteral("Wages"));
    QVERIFY(sheet.rows(ItemType::Outgoing).isEmpty());

    // Reloading saves every row: no frequency becomes -1 and the year is filled in.
    sheet.budgetStart = yearStart();
    // Reloading brings in the excluded item and saves every income row. A missing frequency
    // becomes -1, and start and last dates are filled in. The type 3 item is not touched and keeps
    // a NULL frequency.
    sheet.ReloadBudgetGrid(ItemType::Income);
    QCOMPARE(sheet.rows(ItemType::Income).size(), 2);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM items WHERE type = 2 AND budgetFrequency = -1 "
                                          "AND budgetStartDate IS NOT NULL AND budgetLastDate IS NOT NULL")),
             qint64(2));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM items WHERE type = 3 AND budgetFrequency IS NULL")),
             qint64(1));
  }

  void vanishedItemIsNotSaved() {
    Fixture f;
    const int item = f.addItem(QStringLiteral("Bus"), 3);
    BudgetSheet sheet(f.data());
    sheet.budgetStart = yearStart();
    sheet.LoadBudgetGrid(ItemType::Outgoing);
    // The item row is deleted after the grid has loaded its row.
    f.db().prepare(QStringLiteral("DELETE FROM items WHERE itemID = :id")).bind(":id", item).execute();
    // The entry is still accepted in the grid, but the save inserts no row for the missing item,
    // and a direct save reports ItemMissing.
    QCOMPARE(sheet.CellValidate(ItemType::Outgoing, 3, 0, QStringLiteral("Weekly")).result, BudgetEntry::Accepted);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM items")), qint64(0));
    QCOMPARE(SaveBudgetRow(f.data(), sheet.rows(ItemType::Outgoing)[0], yearStart()), BudgetSave::ItemMissing);
  }

  void totalsFollowTheAnnualAmounts() {
    Fixture f;
    f.addItem(QStringLiteral("Salary"), 2);
    f.addItem(QStringLiteral("Rent"), 3);
    f.addItem(QStringLiteral("Food"), 3);
    BudgetSheet sheet(f.data());
    sheet.budgetStart = yearStart();
    sheet.LoadBudgetGrid(ItemType::Income);
    sheet.LoadBudgetGrid(ItemType::Outgoing);
    // Each entry sets a row's frequency and then its amount, using that type's columns.
    const struct { ItemType type; int row; const char* frequency; const char* amount; } entries[] = {
        {ItemType::Income, 0, "Monthly", "1000"},
        {ItemType::Outgoing, 0, "Monthly", "800"},
        {ItemType::Outgoing, 1, "Weekly", "100"}};
    for (const auto& e : entries) {
      const BudgetColumns c = BudgetColumnsFor(e.type);
      sheet.CellValidate(e.type, c.frequency, e.row, QString::fromLatin1(e.frequency));
      sheet.CellValidate(e.type, c.amount, e.row, QString::fromLatin1(e.amount));
    }
    // The income is 12 × 1000 = 12000. The outgoings are 12 × 800 + 52 × 100 = 9600 + 5200. The
    // grand total is income minus outgoings, -2800.
    QCOMPARE(sheet.incomeSubtotal, 12000.0);
    QCOMPARE(sheet.outgoingSubtotal, 9600.0 + 5200.0);
    QCOMPARE(sheet.grandTotal, 12000.0 - 14800.0);
  }
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestBudgetRow)
#include "test_budgetrow.moc"
