#pragma once
// The account print (US Letter, portrait): the account's name and the date range,
// an "Income" and an "Outgoing" group of transactions with a subtotal each, and
// the grand total of income minus outgoings, in red when it is negative.
#include <QLocale>

#include "core/figures/accountprint.h"
#include "core/prompter.h"
#include "report/report.h"
#include "views/exportcommand.h"

namespace pk {

report::Report BuildAccountPrintReport(const AccountPrint& figures, const QLocale& locale = QLocale());

// Money as the totals show it: the locale's currency format with two decimals,
// but always "." before the cents and "," between thousands.
QString PointMoney(double value, const QLocale& locale = QLocale());

// The export command's writers for the account named in the options (letter case
// aside) between their two days; an unknown account is refused with the list.
bool WriteAccountPrintPdf(TdmData& data, Prompter& prompter, const ExportOptions& options, const QString& file,
                          QString* error);
bool WriteAccountPrintCsv(TdmData& data, Prompter& prompter, const ExportOptions& options, const QString& file,
                          QString* error);

}  // namespace pk
