#pragma once
// Each account's totals per item counted straight from the rows of a data file,
// as "account|item|amount|rows|first lines of splits" in the engine's own text
// for each value (the item as a real number: "2.0"); -1 for a missing account
// or item. For comparing with the totals the program keeps.
#include <QMap>
#include <QStringList>

#include "core/store/db.h"

namespace pk::test {

inline QStringList totalsFromRows(Db& db) {
  struct Total {
    qint64 amount = 0;
    int lines = 0, splits = 0;
  };
  QMap<QPair<qint64, double>, Total> totals;
  Stmt s = db.prepare(QStringLiteral("SELECT accID, itemID, amount, sortNum FROM transactions"));
  while (s.next()) {
    Total& t = totals[{s.isNull(0) ? -1 : s.integer(0), s.isNull(1) ? -1.0 : s.real(1)}];
    t.amount += s.integer(2);
    ++t.lines;
    t.splits += !s.isNull(3) && s.integer(3) == 1 ? 1 : 0;
  }
  QStringList out;
  for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
    out << QStringLiteral("%1|%2|%3|%4|%5")
               .arg(it.key().first)
               .arg(QString::number(it.key().second, 'f', 1))
               .arg(it->amount)
               .arg(it->lines)
               .arg(it->splits);
  }
  return out;
}

}  // namespace pk::test
