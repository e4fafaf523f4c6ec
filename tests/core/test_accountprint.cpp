// An account's printed statement: which transactions a date range takes (the end
// day at any time of day, not the next midnight, nothing when the range is
// reversed), income before outgoings with subtotals to the cent, the grand total,
// split parts as rows, and the CSV export.
#include <QtTest>

#include "core/figures/accountprint.h"
#include "core/format/csv.h"
#include "fixture.h"

using namespace pk;
using pk::test::csvLines;
using pk::test::Fixture;

namespace {

// Converts a calendar date to the program's day number. The whole part counts days and the
// fraction is the time of day, which the boundary rows below rely on.
DayNumber day(int y, int m, int d) { return dayNumber(QDate(y, m, d)); }

// Flattens every group's rows into one list of descriptions, with the groups in the statement's
// order, so a comparison checks both which rows appear and where they sit.
QStringList descriptions(const AccountPrint& p) {
  QStringList d;
  for (const auto& g : p.groups) {
    for (const auto& r : g.rows) d << r.description;
  }
  return d;
}

// Two accounts and three items on a fresh fixture. The expectations below show item type 2 landing
// under Income and type 3 under Outgoing.
struct Household {
  Fixture f;
  int bank = 0, other = 0, wages = 0, food = 0, fuel = 0;
  Household() {
    bank = f.addAccount(QStringLiteral("Bank"));
    other = f.addAccount(QStringLiteral("Other"));
    wages = f.addItem(QStringLiteral("Wages"), 2);
    food = f.addItem(QStringLiteral("Food"), 3);
    fuel = f.addItem(QStringLiteral("Fuel"), 3);
  }
  // addTransaction takes no description, so the new row's description is set by id afterwards. The
  // tests tell rows apart by it.
  void add(int acc, int item, double amount, DayNumber date, const QString& description) {
    const int id = f.addTransaction(acc, item, amount, date);
    f.db().prepare(QStringLiteral("UPDATE transactions SET description = :d WHERE trnID = :id"))
        .bind(":d", description).bind(":id", id).execute();
  }
};

}  // namespace

class TestAccountPrint : public QObject {
  Q_OBJECT
 private slots:
  // Each row places one transaction relative to the range 1 March to 10 March at the picker's time
  // of day, and says whether the statement lists it. A step of 0.001 of a day is about 86 seconds.
  void rangeBoundaries_data() {
    QTest::addColumn<double>("date");
    QTest::addColumn<bool>("listed");
    // The range is 1 to 10 March 2010.
    QTest::newRow("first day, midnight") << day(2010, 3, 1) << true;
    QTest::newRow("the day before, late") << day(2010, 3, 1) - 0.001 << false;
    QTest::newRow("end day, editor's time of day") << day(2010, 3, 10) + kPickerTimeOfDay << true;
    // The end passed in is 10 March at the picker's time, yet a later time that day still counts,
    // so the end day is taken whole.
    QTest::newRow("end day, a second before midnight") << day(2010, 3, 11) - 1.0 / 86400 << true;
    QTest::newRow("next day, midnight") << day(2010, 3, 11) << false;
    QTest::newRow("next day, a second later") << day(2010, 3, 11) + 1.0 / 86400 << false;
  }
  void rangeBoundaries() {
    QFETCH(double, date);
    QFETCH(bool, listed);
    Household h;
    h.add(h.bank, h.food, 12.5, date, QStringLiteral("probe"));
    const AccountPrint p = BuildAccountPrint(h.f.data(), h.bank, QStringLiteral("Bank"), day(2010, 3, 1),
                                             day(2010, 3, 10) + kPickerTimeOfDay);
    QCOMPARE(descriptions(p), listed ? QStringList{QStringLiteral("probe")} : QStringList{});
    // Food is an outgoing, so a listed 12.5 gives a grand total of -12.5, and an unlisted one
    // leaves 0.
    QCOMPARE(p.grandTotal, listed ? -12.5 : 0.0);
  }

  void incomeThenOutgoingsWithTotals() {
    Household h;
    const DayNumber d = day(2010, 3, 5);
    h.add(h.bank, h.food, 40.25, d + 0.5, QStringLiteral("market"));
    h.add(h.bank, h.wages, 1000, d + 1, QStringLiteral("march pay"));
    // A split: one row per part, each under its own item's group.
    h.add(h.bank, h.fuel, 30, d, QStringLiteral("station part 1"));
    // 5.0051 shows as 5.01 in both the statement and the CSV, so the Income subtotal is 1000 +
    // 5.01 = 1005.01.
    h.add(h.bank, h.wages, 5.0051, d, QStringLiteral("station part 2"));
    // This one is on the other account but inside the dates, so its 999 must appear nowhere in the
    // Bank statement.
    h.add(h.other, h.wages, 999, d, QStringLiteral("other account"));

    // The range runs from 5 March midnight to 8 March midnight, which takes every Bank transaction
    // above.
    const AccountPrint p = BuildAccountPrint(h.f.data(), h.bank, QStringLiteral("Bank"), d, d + 3);
    QCOMPARE(p.groups.size(), size_t(2));
    QCOMPARE(p.groups[0].title, QStringLiteral("Income"));
    QCOMPARE(p.groups[1].title, QStringLiteral("Outgoing"));
    // Within each group the rows run by date. Station part 2 (5 March) comes before march pay (6
    // March), and station part 1 (5 March, midnight) comes before market (midday).
    QCOMPARE(descriptions(p), (QStringList{QStringLiteral("station part 2"), QStringLiteral("march pay"),
                                           QStringLiteral("station part 1"), QStringLiteral("market")}));
    QCOMPARE(p.groups[0].rows[1].item, QStringLiteral("Wages"));
    // Subtotals to the cent; the grand total is their difference.
    QCOMPARE(p.groups[0].subtotal, 1005.01);
    QCOMPARE(p.groups[1].subtotal, 70.25);
    // 1005.01 - 70.25 = 934.76, the figure on the CSV's grand line.
    QCOMPARE(p.grandTotal, 1005.01 - 70.25);

    // Subtotal and grand lines leave date, item and description empty, and every amount shows two
    // decimals.
    QCOMPARE(csvLines(AccountPrintCsv(p)),
             (QStringList{QStringLiteral("kind,group,date,item,description,amount"),
                          QStringLiteral("row,Income,2010-03-05,Wages,station part 2,5.01"),
                          QStringLiteral("row,Income,2010-03-06,Wages,march pay,1000.00"),
                          QStringLiteral("subtotal,Income,,,,1005.01"),
                          QStringLiteral("row,Outgoing,2010-03-05,Fuel,station part 1,30.00"),
                          QStringLiteral("row,Outgoing,2010-03-05,Food,market,40.25"),
                          QStringLiteral("subtotal,Outgoing,,,,70.25"),
                          QStringLiteral("grand,,,,,934.76")}));
  }

  void emptyOrReversedRangeListsNothing_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("no transactions in range") << day(2010, 4, 1) << day(2010, 4, 30);
    // The start is the day after the end: even a transaction at that midnight stays out.
    QTest::newRow("start after end") << day(2010, 3, 11) << day(2010, 3, 10);
  }
  void emptyOrReversedRangeListsNothing() {
    QFETCH(double, from);
    QFETCH(double, to);
    Household h;
    // The transaction sits exactly on 11 March midnight. It is outside the April range and equal
    // to the start of the reversed one.
    h.add(h.bank, h.food, 10, day(2010, 3, 11), QStringLiteral("midnight"));
    const AccountPrint p = BuildAccountPrint(h.f.data(), h.bank, QStringLiteral("Bank"), from, to);
    QVERIFY(p.groups.empty());
    QCOMPARE(p.grandTotal, 0.0);
    // Even with no rows, the CSV keeps its header and a zero grand line.
    QCOMPARE(csvLines(AccountPrintCsv(p)),
             (QStringList{QStringLiteral("kind,group,date,item,description,amount"), QStringLiteral("grand,,,,,0.00")}));
  }

  void outgoingsOnlyGiveANegativeGrandTotal() {
    Household h;
    h.add(h.bank, h.food, 25, day(2010, 3, 2), QStringLiteral("a"));
    // The 2 March midnight transaction falls on the end day. Only an Outgoing group is made, with
    // none for the empty Income side.
    const AccountPrint p = BuildAccountPrint(h.f.data(), h.bank, QStringLiteral("Bank"), day(2010, 3, 1), day(2010, 3, 2));
    QCOMPARE(p.groups.size(), size_t(1));
    QCOMPARE(p.groups[0].title, QStringLiteral("Outgoing"));
    QCOMPARE(p.grandTotal, -25.0);
  }

};

QTEST_GUILESS_MAIN(TestAccountPrint)
#include "test_accountprint.moc"
