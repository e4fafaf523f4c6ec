#pragma once
// Items with a budget, put straight into a fixture's data file.
#include <QVariant>

#include "core/dates.h"
#include "core/figures/budgetweeks.h"
#include "fixture.h"

namespace pk::test {

struct Budget {
  QVariant frequency;  // null for none
  double amount = 0;
  QVariant start, last;  // null for none
  QVariant total = {};   // the stored annual amount; null for none
};

inline int addBudgetItem(Fixture& f, const QString& name, int type, const Budget& b = {}) {
  const int id = f.addItem(name, type);
  f.db().prepare(QStringLiteral("UPDATE items SET budgetFrequency = :f, budgetAmount = :a, budgetStartDate = :s, "
                                "budgetLastDate = :l, budgetTotal = :t WHERE itemID = :id"))
      .bind(":f", b.frequency).bind(":a", b.amount).bind(":s", b.start).bind(":l", b.last).bind(":t", b.total)
      .bind(":id", id).execute();
  return id;
}

// A budget that is not stored: for the functions that work on one item.
inline BudgetItem budgetItem(int frequency, double amount, std::optional<DayNumber> start,
                             std::optional<DayNumber> last) {
  BudgetItem item;
  item.frequency = frequency;
  item.amount = amount;
  item.start = start;
  item.last = last;
  return item;
}

}  // namespace pk::test

namespace pk::test {

// The filled week weeks as "slot:amount" words, for comparing in one line.
inline QString slotText(const WeekSlots& weeks) {
  QStringList words;
  for (size_t i = 0; i < weeks.size(); ++i) {
    if (weeks[i] != 0) words << QStringLiteral("%1:%2").arg(i).arg(weeks[i]);
  }
  return words.join(QLatin1Char(' '));
}

}  // namespace pk::test
