// Lays out a program folder and fills its data file with a large, realistic
// household: accounts, income and outgoing items in categories with budgets of
// every frequency, and years of transactions ending at a given today, split
// transactions and imported statement lines among them.
//
//   generate_household DIR [--items N] [--transactions N] [--years N] [--today YYYY-MM-DD]
//
// --transactions is the number in ten years (60 000); --years the years of
// history (10), at the same number a year. The history is made ten years at a
// time from today backwards, each ten years from a seed of its own, so the same
// arguments always give the same household and a household with more years has
// the same last ten years as one with fewer.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/programlayout.h"
#include "core/budget/budgettotals.h"
#include "core/budget/calendar.h"
#include "core/budget/frequency.h"
#include "core/clock.h"
#include "core/money.h"
#include "core/programfolder.h"
#include "core/prompter.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

using namespace pk;

namespace {

// Shared by the usage message and the database errors below, so that only the summary line goes to
// standard output.
QTextStream& err() {
  static QTextStream s(stderr);
  return s;
}

// Defaults used for any option not given; transactions counts lines per ten years, scaled in
// addTransactions by the number of years.
struct Options {
  QString dir;
  int items = 150;
  int transactions = 60000;  // in ten years
  int years = 10;
  QDate today = QDate(2010, 3, 10);
};

// Each option consumes the next argument, and the first bare argument becomes the folder. An
// option missing its value, an unknown option or a second bare argument fails. The limits are
// items at least 4, transactions at least 0, years at least 1 and a valid ISO today. For example,
// today 2010-03-10 with 110 years reaches back to 1900-03-10 and passes, while 111 years fails.
bool parse(const QStringList& args, Options& o) {
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
    const bool hasValue = i + 1 < args.size();
    bool ok = true;
    if (a == QLatin1String("--items") && hasValue) {
      o.items = args.at(++i).toInt(&ok);
      ok = ok && o.items >= 4;
    } else if (a == QLatin1String("--transactions") && hasValue) {
      o.transactions = args.at(++i).toInt(&ok);
      ok = ok && o.transactions >= 0;
    } else if (a == QLatin1String("--years") && hasValue) {
      o.years = args.at(++i).toInt(&ok);
      ok = ok && o.years >= 1;
    } else if (a == QLatin1String("--today") && hasValue) {
      o.today = QDate::fromString(args.at(++i), Qt::ISODate);
      ok = o.today.isValid();
    } else if (!a.startsWith(QLatin1String("--")) && o.dir.isEmpty()) {
      o.dir = a;
    } else {
      ok = false;
    }
    if (!ok) return false;
  }
  // Day numbers start at the end of 1899.
  return !o.dir.isEmpty() && o.today.addYears(-o.years) > QDate(1900, 1, 1);
}

struct Preset {
  QString name, icon;
  int type = 0;
};

// The caller's condition is placed verbatim into the query, and rows come back ordered by type and
// then sortNum.
std::vector<Preset> presets(Db& db, const QString& where) {
  std::vector<Preset> list;
  Stmt s = db.prepare(QStringLiteral("SELECT name, icon, type FROM defaults WHERE %1 ORDER BY type, sortNum").arg(where));
  while (s.next()) list.push_back({s.text(0), s.text(1), int(s.integer(2))});
  return list;
}

// typical is the centre of each transaction amount, drawn later at 0.5 to 1.5 times it; weight, at
// most 3, is this item's acceptance chance in thirds in pickItem.
struct GenItem {
  int itemID = 0;
  int type = 0;
  double typical = 0;  // a usual amount of one transaction
  double weight = 1;   // how often it is used
};

// weight is the account's share of the total weight in pickAccount.
struct Account {
  int accID = 0;
  double weight = 1;
};

class Household {
 public:
  // This fixed seed drives accounts and items; addTransactions reseeds for each block of history.
  Household(TdmData& data, const Options& o) : data_(data), db_(data.db()), o_(o), rng_(20100310) {}

  // The order matters. addItem reads budgetStart_, addAccounts reads begin_, and transactions draw
  // from the accounts and items already made. The budget start comes from a clock set 180 days
  // before today.
  void build() {
    end_ = dayNumber(o_.today);
    begin_ = dayNumber(o_.today.addYears(-o_.years));
    budgetStart_ = DefaultBudgetStart(Clock(o_.today.addDays(-180)));
    db_.prepare(QStringLiteral("UPDATE options SET startBudget = :d, selectdate = 1")).bind(":d", budgetStart_).execute();
    addAccounts();
    addItems();
    addTransactions();
  }

  // Run by main after the write transaction commits. It recomputes the budget totals from the
  // budget start and then each account's balance from its transactions.
  void finish() {
    RecalcBudgetTotals(data_, budgetStart_);
    for (const Account& a : accounts_) RecalcAccountBalance(data_, a.accID);
  }

  int splits = 0, imported = 0, rows = 0;

 private:
  // generateDouble is in [0, 1), so uniform never returns hi; bounded returns 0 to n-1.
  double uniform(double lo, double hi) { return lo + (hi - lo) * rng_.generateDouble(); }
  int bounded(int n) { return int(rng_.bounded(n)); }
  // Rounds to two decimals: 3.14159 becomes 314.159, rounds to 314, then 3.14.
  static double cents(double v) { return std::round(v * 100.0) / 100.0; }

  // Each item gets a category of its own with the same name and type; returns the new row's id.
  int addCategory(const QString& name, int type, const QString& icon, bool isImport, bool system) {
    db_.prepare(QStringLiteral("INSERT INTO categories (name, type, icon, isImport, catSystem) VALUES (:n, :t, :i, :m, :s)"))
        .bind(":n", name).bind(":t", type).bind(":i", icon).bind(":m", isImport ? 1 : 0).bind(":s", system ? 1 : 0)
        .execute();
    return int(db_.lastInsertId());
  }

  // A frequency of 0 leaves frequency, dates and amount all null. The index decides the
  // variations: index 38 has 38 % 7 == 3, so it starts 10 + 18 = 28 weeks after the budget start.
  // It also has 38 % 11 == 5, so it ends 20 weeks later. Since 38 % 13 is 12, it keeps both dates.
  // When index % 13 == 7, the dates are null but frequency and amount stay.
  int addItem(const QString& name, int type, const QString& icon, bool isImport, bool system, int frequency,
              double amount, int index) {
    const int catID = addCategory(name, type, icon, isImport, system);
    Stmt s = db_.prepare(QStringLiteral(
        "INSERT INTO items (name, type, catID, icon, budgetFrequency, budgetStartDate, budgetLastDate, "
        "budgetAmount, budgetTotal, isImport) VALUES (:n, :t, :c, :i, :f, :s, :l, :a, 0, :m)"));
    s.bind(":n", name).bind(":t", type).bind(":c", catID).bind(":i", icon).bind(":m", isImport ? 1 : 0);
    if (frequency > 0) {
      // Most budgets run over the budget year; some start later, end sooner, or
      // have no dates at all.
      DayNumber start = budgetStart_;
      if (index % 7 == 3) start = AddWeeks(budgetStart_, 10 + index % 20);
      DayNumber last = AddDays(start, 364);
      if (index % 11 == 5) last = AddWeeks(start, 20);
      s.bind(":f", frequency).bind(":a", amount);
      if (index % 13 == 7) {
        s.bindNull(":s").bindNull(":l");
      } else {
        s.bind(":s", start).bind(":l", last);
      }
    } else {
      s.bindNull(":f").bindNull(":s").bindNull(":l").bindNull(":a");
    }
    s.execute();
    return int(db_.lastInsertId());
  }

  // Always makes eight accounts, cycling through the type 1 presets. With five presets, the sixth
  // account reuses the first preset's name with " 6" added. The weights add to 100, so each is a
  // percentage. The opening balance fills both initialBalance and currentBalance.
  void addAccounts() {
    const std::vector<Preset> list = presets(db_, QStringLiteral("type = 1"));
    const double weights[] = {40, 8, 25, 15, 2, 4, 2, 4};
    for (int i = 0; i < 8; ++i) {
      const Preset& p = list.at(std::size_t(i) % list.size());
      const QString name = i < int(list.size()) ? p.name : QStringLiteral("%1 %2").arg(p.name).arg(i + 1);
      db_.prepare(QStringLiteral("INSERT INTO accounts (name, bankNum, initialBalance, balanceDate, currentBalance, icon) "
                                 "VALUES (:n, :b, :ib, :d, :ib, :i)"))
          .bind(":n", name)
          .bind(":b", QStringLiteral("%1-%2").arg(100 + bounded(900)).arg(100000 + bounded(900000)))
          .bind(":ib", cents(uniform(-500, 6000)))
          .bind(":d", begin_ + kPickerTimeOfDay)
          .bind(":i", p.icon)
          .execute();
      accounts_.push_back({int(db_.lastInsertId()), weights[i]});
    }
  }

  // The first items/6 items (at least one) are income: 150 items give 25 income and 125 outgoing.
  // Names repeat with a round number once a pool runs out. Every twentieth item has no budget. The
  // amount is typical × perPeriod[frequency]: frequency 3 with typical 50 gives 50 × 2 = 100.00.
  // Income is quartered, so typical 1000 at frequency 2 gives 250.00.
  void addItems() {
    const std::vector<Preset> list = presets(db_, QStringLiteral("type IN (2, 3) AND defaultID < 100"));
    std::vector<Preset> income, outgoing;
    for (const Preset& p : list) (p.type == 2 ? income : outgoing).push_back(p);
    const int incomeCount = std::max(1, o_.items / 6);
    // Budget per period by frequency, for an item whose usual weekly amount is 1.
    const double perPeriod[] = {0, 1.0 / 7, 1, 2, 3, 4.35, 8.7, 13, 26, 52};
    for (int i = 0; i < o_.items; ++i) {
      const bool isIncome = i < incomeCount;
      const std::vector<Preset>& pool = isIncome ? income : outgoing;
      const int k = isIncome ? i : i - incomeCount;
      const Preset& p = pool.at(std::size_t(k) % pool.size());
      const int round = k / int(pool.size());
      const QString name = round == 0 ? p.name : QStringLiteral("%1 %2").arg(p.name).arg(round + 1);
      GenItem g;
      g.type = isIncome ? 2 : 3;
      g.typical = isIncome ? uniform(280, 2150) : uniform(8, 220);
      g.weight = isIncome ? uniform(0.5, 1.5) : uniform(0.2, 3.0);
      const int frequency = (i % 20 == 19) ? 0 : kFirstFrequency + i % kLastFrequency;
      const double amount = cents(g.typical * perPeriod[std::max(frequency, 0)] * (isIncome ? 0.25 : 1.0));
      g.itemID = addItem(name, g.type, p.icon, false, false, frequency, amount, i);
      items_.push_back(g);
    }
    // The items imports and splits fall back on.
    const std::vector<Preset> imports = presets(db_, QStringLiteral("defaultID IN (100, 101)"));
    for (const Preset& p : imports) {
      // Preset 100 names the income import item, 101 the outgoing one.
      const int type = p.name == imports.front().name ? 2 : 3;
      const int id = addItem(p.name, type, p.icon, true, false, 0, 0, 0);
      (type == 2 ? importIncome_ : importOutgoing_) = id;
    }
    // A system item that split lines fall back on in addEvents.
    unallocated_ = addItem(QStringLiteral("Unallocated Split Outgoing"), 3, QStringLiteral("SplitTransaction.png"),
                           false, true, 0, 0, 0);
  }

  // Rejection sampling picks a uniformly random item and accepts it with chance weight/3, so the
  // weight sets the odds within the type. Type 0 accepts either type.
  const GenItem& pickItem(int type) {
    // Income is drawn one time in eight; within a type by weight.
    for (;;) {
      const GenItem& g = items_.at(std::size_t(bounded(int(items_.size()))));
      if ((type == 0 || g.type == type) && uniform(0, 3.0) < g.weight) return g;
    }
  }

  // Roulette selection: with r = 45, the first account's 40 leaves 5, and the second's 8 takes it
  // to -3, so the second account is chosen. The final return covers rounding that leaves r just
  // above zero.
  int pickAccount() {
    double total = 0;
    for (const Account& a : accounts_) total += a.weight;
    double r = uniform(0, total);
    for (const Account& a : accounts_) {
      if ((r -= a.weight) <= 0) return a.accID;
    }
    return accounts_.back().accID;
  }

  struct Line {
    int itemID;
    double amount;
  };
  // Each line becomes one transaction row. The fitid here is a base to which insertEvents appends
  // the line index.
  struct Event {
    DayNumber date = 0;
    int accID = 0;
    std::vector<Line> lines;
    bool imported = false;
    QString description, reference, fitid;
  };

  // With 25 years, block 0 and block 1 cover ten years each and block 2 covers five years with
  // 60000 × 5 / 10 = 30000 lines. Blocks are appended newest first, so the stable sort puts
  // everything in date order. Events on the same date keep the order they were generated in.
  void addTransactions() {
    std::vector<Event> events;
    // Ten years at a time from today backwards, each from its own seed: the last
    // ten years are the same whatever lies before them.
    for (int block = 0; 10 * block < o_.years; ++block) {
      const int years = std::min(10, o_.years - 10 * block);
      const DayNumber last = dayNumber(o_.today.addYears(-10 * block));
      const DayNumber first = dayNumber(o_.today.addYears(-10 * block - years));
      rng_ = QRandomGenerator(20100310u + 7919u * quint32(block));
      // The newest block ends on today itself; older ones end the day before the next begins.
      addEvents(events, block, first, block == 0 ? last + 1 : last,
                int(std::llround(double(o_.transactions) * years / 10.0)));
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.date < b.date; });
    insertEvents(events);
  }

  // Events on the days from first up to, not including, end, until they hold `target` lines.
  void addEvents(std::vector<Event>& events, int block, DayNumber first, DayNumber end, int target) {
    static const char* const payees[] = {
        "Greengate Market", "Northside Fuel",  "City Power",      "Harbour Water",  "Corner Pharmacy",
        "Bluebell Bakery",  "Metro Transport", "Oakwood School",  "Riverside Cafe", "Home & Garden",
        "Pet Supplies Co",  "Cinema Royal",    "Bookworm Books",  "Fresh Butcher",  "Linen House",
        "Phone Company",    "Insurance Mutual", "Dental Practice", "Hardware Barn",  "Employer Payroll"};
    const double span = end - first;
    int lines = 0;
    // Stops once target is reached. A split can overshoot it by up to two lines: with 2 left, n
    // can be 4.
    while (lines < target) {
      Event e;
      // One event in ten is imported; imported dates are whole days, and the others carry
      // kPickerTimeOfDay.
      e.imported = bounded(10) == 0;
      // A whole day from first up to, not including, end.
      const DayNumber day = std::floor(first + uniform(0, span));
      e.date = e.imported ? day : day + kPickerTimeOfDay;
      e.accID = pickAccount();
      // Splits are never imported. One in twenty other events is a split, and only when at least
      // two lines remain. It has 2 to 4 lines, all outgoing.
      const bool split = !e.imported && bounded(20) == 0 && target - lines >= 2;
      const int n = split ? 2 + bounded(3) : 1;
      // Income is chosen for one single-line event in eight.
      const int type = bounded(8) == 0 ? 2 : 3;
      for (int k = 0; k < n; ++k) {
        const GenItem& g = pickItem(split ? 3 : type);
        e.lines.push_back({g.itemID, cents(g.typical * uniform(0.5, 1.5))});
      }
      // One split in four puts its last line on the unallocated item.
      if (split && bounded(4) == 0) e.lines.back().itemID = unallocated_;
      const QString payee = QString::fromLatin1(payees[bounded(int(std::size(payees)))]);
      if (e.imported) {
        e.description = payee.toUpper() + QStringLiteral(" %1").arg(1000 + bounded(9000));
        // The fitid joins the date, the block in two digits and the lines count so far in seven.
        // An event on 2010-03-10 in block 0 after 123 lines gets 20100310000000123.
        e.fitid = QStringLiteral("%1%2%3")
                      .arg(dateOf(e.date).toString(QStringLiteral("yyyyMMdd")))
                      .arg(block, 2, 10, QLatin1Char('0'))
                      .arg(lines, 7, 10, QLatin1Char('0'));
        // Imports use the generic import item unless an earlier one was learned.
        if (bounded(3) != 0) e.lines.front().itemID = type == 2 ? importIncome_ : importOutgoing_;
      } else {
        e.description = payee;
        if (bounded(6) == 0) e.reference = QStringLiteral("CHQ %1").arg(100000 + bounded(900000));
      }
      lines += n;
      events.push_back(std::move(e));
    }
  }

  // The two prepared statements are reused, with reset before each bind. Rows go in date order, so
  // row ids follow dates.
  void insertEvents(const std::vector<Event>& events) {

    Stmt insert = db_.prepare(QStringLiteral(
        "INSERT INTO transactions (accID, itemID, amount, trnDate, description, reference, parentID, sortNum, "
        "saved, isImport, FITID) VALUES (:acc, :item, :amount, :date, :desc, :ref, :parent, :sort, 0, :imp, :fitid)"));
    Stmt setParent = db_.prepare(QStringLiteral("UPDATE transactions SET parentID = trnID WHERE trnID = :id"));
    for (const Event& e : events) {
      int parent = 0;
      for (std::size_t k = 0; k < e.lines.size(); ++k) {
        const bool split = e.lines.size() > 1;
        insert.reset();
        // Amounts are stored in ten-thousandths by toTenThousandths.
        insert.bind(":acc", e.accID).bind(":item", double(e.lines[k].itemID));
        insert.bind(":amount", toTenThousandths(e.lines[k].amount)).bind(":date", e.date);
        insert.bind(":desc", e.description).bind(":ref", e.reference);
        // Split lines after the first point at the first line's row. A single line has null parent
        // and sortNum, while split lines are numbered from 1.
        if (split && k > 0) insert.bind(":parent", parent); else insert.bindNull(":parent");
        if (split) insert.bind(":sort", int(k + 1)); else insert.bindNull(":sort");
        insert.bind(":imp", e.imported ? 1 : 0);
        if (e.imported) {
          // The line index makes each row's fitid distinct from the other lines of the same event.
          insert.bind(":fitid", e.fitid + QString::number(k));
        } else {
          insert.bindNull(":fitid");
        }
        insert.execute();
        ++rows;
        // The id is read straight after the first insert, before the next insert replaces
        // lastInsertId. The first line is then made its own parent.
        if (split && k == 0) {
          parent = int(db_.lastInsertId());
          setParent.reset();
          setParent.bind(":id", parent).execute();
        }
      }
      if (e.lines.size() > 1) ++splits;
      if (e.imported) ++imported;
    }
  }

  TdmData& data_;
  Db& db_;
  // A reference, so the Options must outlive the Household, as main's do.
  const Options& o_;
  QRandomGenerator rng_;
  DayNumber begin_ = 0, end_ = 0, budgetStart_ = 0;
  std::vector<Account> accounts_;
  std::vector<GenItem> items_;
  // The item ids that addItems records and addEvents substitutes for imports and split lines.
  int importIncome_ = 0, importOutgoing_ = 0, unallocated_ = 0;
};

}  // namespace

// Exits with 2 on bad arguments, and with 1 when laying out the folder fails, the data file
// already holds rows or a database error is thrown.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Options o;
  if (!parse(app.arguments(), o)) {
    err() << "usage: generate_household DIR [--items N] [--transactions N] [--years N] [--today YYYY-MM-DD]\n"
             "  (--transactions: in ten years; the history must begin after 1900)\n";
    return 2;
  }
  QString error;
  if (!LayOutProgramFolder(o.dir, &error)) {
    err() << error << "\n";
    return 1;
  }
  ConsolePrompter prompter(true);  // anything said goes to stderr
  // The clock is fixed at the given today, so the program's own date logic agrees with the
  // generated history.
  const Clock clock(o.today);
  TdmData data(prompter, clock);
  try {
    data.OpenDatabase(ProgramFolder(o.dir).dataFile());
    // Refuses if any account, item or transaction already exists, adding the three counts.
    if (data.db().scalar(QStringLiteral("SELECT (SELECT count(*) FROM accounts) + (SELECT count(*) FROM items) + "
                                        "(SELECT count(*) FROM transactions)")) > 0) {
      err() << "The data file in " << o.dir << " already holds a household; give an empty folder.\n";
      return 1;
    }
    QElapsedTimer timer;
    timer.start();
    Household h(data, o);
    {
      WriteTransaction t(data.db());
      h.build();
      t.commit();
    }
    h.finish();
    // The eight accounts match the fixed count made in addAccounts; rows is the number of
    // transactions inserted.
    QTextStream(stdout) << "Wrote 8 accounts, " << o.items << " items, " << h.rows << " transactions ("
                        << h.splits << " splits, " << h.imported << " imported) ending "
                        << o.today.toString(Qt::ISODate) << " (" << o.years << " years) into " << data.DatabasePath << " in "
                        << timer.elapsed() << " ms\n";
  } catch (const DbError& e) {
    err() << e.text() << "\n";
    return 1;
  }
  return 0;
}
