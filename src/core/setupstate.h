#pragma once
// What the setup still lacks, as the start page's reminder says it.
#include <QString>

namespace pk {

class Db;

// The fixed text of the reminder.
QString SetupReminderText();
// The particular reason the setup is incomplete, or "" when nothing is missing.
// A missing account, income item or outgoing item gives one text; an item that
// should have a budget (BudgetFreeItemSql) but lacks a frequency, start date or
// amount gives another, which wins.
QString SetupReminderReason(Db& db);

// An SQL expression, true for a row of `items` (named items) that has no budget
// by design: the items the statement import makes and the items of the system
// categories (the unallocated rest of splits). The checks that ask the user to
// fill in the budget pass over them.
QString BudgetFreeItemSql();

}  // namespace pk
