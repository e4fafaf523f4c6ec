#pragma once
// The account print (US Letter, portrait): the account's name and the date range,
// an "Income" and an "Outgoing" group of transactions with a subtotal each, and
// the grand total of income minus outgoings, in red when it is negative.
#include <QDate>
#include <QLocale>

#include "core/figures/accountprint.h"
#include "core/prompter.h"
#include "report/report.h"

namespace pk {

report::Report BuildAccountPrintReport(const AccountPrint& figures, const QLocale& locale = QLocale());

// Money as the totals show it: the locale's currency format with two decimals,
// but always "." before the cents and "," between thousands.
QString PointMoney(double value, const QLocale& locale = QLocale());

// The export command's writers: the data module's current account (the one
// --account names) between the two days.
bool WriteAccountPrintPdf(TdmData& data, Prompter& prompter, const QDate& from, const QDate& to, const QString& file,
                          QString* error);
bool WriteAccountPrintCsv(TdmData& data, Prompter& prompter, const QDate& from, const QDate& to, const QString& file,
                          QString* error);

}  // namespace pk
