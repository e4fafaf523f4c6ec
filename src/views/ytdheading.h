#pragma once
// The title of the year-to-date graph and pie pages: a large grey heading and the
// line "To week n ending <Sunday>" under it.
#include <QLocale>

#include "core/figures/budgetweeks.h"
#include "report/report.h"

namespace pk {

report::Band YearToDateHeading(double width, const QString& heading, const BudgetYear& year, const QLocale& locale,
                               const QString& name);

}  // namespace pk
