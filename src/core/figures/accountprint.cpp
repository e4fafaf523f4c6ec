/*
 * Reads one account's transactions for a range of whole days into groups by item type, totals
 * them, and writes the result as CSV. The query sorts by type first, so a new group starts
 * whenever the type changes. The raw ten-thousandth sums are kept in a vector beside the groups
 * and rounded to the cent once per subtotal.
 */
#include "core/figures/accountprint.h"

#include <cmath>

#include "core/format/csv.h"
#include "core/money.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

// A sum of stored ten-thousandths to the cent, as the report shows it.
double toCents(qint64 tenThousandths) { return double(std::llround(double(tenThousandths) / 100.0)) / 100.0; }

}  // namespace

AccountPrint BuildAccountPrint(TdmData& data, int accID, const QString& accountName, DayNumber from, DayNumber to) {
  AccountPrint print;
  print.accountName = accountName;
  print.from = wholeDay(from);
  // Both ends are cut to midnight, so the range covers whole days whatever times of day were
  // chosen.
  print.to = wholeDay(to);
  print.today = data.clock().todayNumber();
  // A reversed range returns the name and dates with no groups and zero totals.
  if (print.from > print.to) return print;

  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT transactions.trnID, transactions.trnDate, items.name, transactions.description, transactions.amount, "
      "items.type FROM transactions, items WHERE items.itemID = transactions.itemID "
      "AND transactions.accID = :accID AND transactions.trnDate >= :from AND transactions.trnDate < :after "
      "ORDER BY items.type, transactions.trnDate, transactions.trnID"));
  // :after is midnight of the day after `to`; the strict < leaves a transaction stamped at that
  // midnight out.
  s.bind(":accID", accID).bind(":from", print.from).bind(":after", print.to + 1);
  std::vector<qint64> sums;
  while (s.next()) {
    const int type = int(s.integer(5));
    // sums grows with groups, so sums[i] always belongs to groups[i].
    if (print.groups.empty() || print.groups.back().type != type) {
      AccountPrintGroup g;
      g.type = type;
      g.title = type == 2 ? QStringLiteral("Income") : QStringLiteral("Outgoing");
      print.groups.push_back(std::move(g));
      sums.push_back(0);
    }
    AccountPrintRow row;
    row.trnID = int(s.integer(0));
    row.date = s.real(1);
    row.item = s.text(2);
    row.description = s.text(3);
    row.amount = fromTenThousandths(s.integer(4));
    // Summing the stored integers keeps the subtotal free of double rounding until the single
    // rounding in toCents.
    sums.back() += s.integer(4);
    print.groups.back().rows.push_back(std::move(row));
  }
  for (size_t i = 0; i < print.groups.size(); ++i) {
    AccountPrintGroup& g = print.groups[i];
    // toCents divides by 100 and rounds: 123456 ten-thousandths become 1234.56, then 1235 cents,
    // then 12.35.
    g.subtotal = toCents(sums[i]);
    // Amounts are positive either way, so income adds and any other type subtracts.
    print.grandTotal += g.income() ? g.subtotal : -g.subtotal;
  }
  return print;
}

CsvWriter AccountPrintCsv(const AccountPrint& print) {
  CsvWriter csv({QStringLiteral("kind"), QStringLiteral("group"), QStringLiteral("date"), QStringLiteral("item"),
                 QStringLiteral("description"), QStringLiteral("amount")});
  for (const AccountPrintGroup& g : print.groups) {
    for (const AccountPrintRow& r : g.rows) {
      csv.addRow({QStringLiteral("row"), g.title, CsvDate(r.date), r.item, r.description, CsvAmount(r.amount)});
    }
    // Each group's rows come before its subtotal line, and the grand total line comes last.
    csv.addRow({QStringLiteral("subtotal"), g.title, QString(), QString(), QString(), CsvAmount(g.subtotal)});
  }
  csv.addRow({QStringLiteral("grand"), QString(), QString(), QString(), QString(), CsvAmount(print.grandTotal)});
  return csv;
}

}  // namespace pk
