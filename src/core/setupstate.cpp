/*
 * Builds the start page's setup reminder from count queries run through Db::scalar. Missing
 * accounts or items are checked first, then items lacking a budget.
 */
#include "core/setupstate.h"

#include "core/store/db.h"

namespace pk {

QString SetupReminderText() {
  return QStringLiteral(
      "Setup is not complete yet. Please click to Setup icon in order to manage categories, incoming and "
      "outgoing items and various other settings.");
}

QString SetupReminderReason(Db& db) {
  QString reason;
  const QString missing = QStringLiteral("You have to setup at least one account, income and outgoing item.");
  for (const char* sql : {"SELECT count(*) as total FROM accounts",
                          "SELECT count(*) as total FROM items WHERE type = 2",
                          "SELECT count(*) as total FROM items WHERE type = 3"}) {
    // Any of the three empty tables gives the same text, so the loop can keep running without
    // changing the result.
    if (db.scalar(QString::fromLatin1(sql)) <= 0) reason = missing;
  }
  // Items of the system categories and import items have no budget of their own
  // and are left out here.
  const qint64 incomplete = db.scalar(QStringLiteral(
      "SELECT count(*) as total FROM items, categories WHERE ((budgetFrequency IS NULL) OR "
      "(budgetStartDate IS NULL) OR (budgetAmount IS NULL) OR (budgetAmount = 0)) AND "
      "(items.catID = categories.catID AND categories.catSystem = 0) AND NOT %1").arg(BudgetFreeItemSql()));
  // This check runs after the counts, so its text replaces the missing-setup text when both apply.
  if (incomplete > 0) reason = QStringLiteral("Budget Annual Setup is not complete.");
  return reason;
}

QString BudgetFreeItemSql() {
  // The inner table is aliased own so it does not clash with the categories table of the query
  // this is pasted into. It refers to items by that name, so it works only where that table is
  // called items.
  return QStringLiteral(
      "(items.isImport <> 0 OR EXISTS (SELECT 1 FROM categories AS own WHERE own.catID = items.catID AND "
      "(own.catSystem <> 0 OR own.isImport <> 0)))");
}

}  // namespace pk
