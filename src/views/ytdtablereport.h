#pragma once
// The year-to-date table (A4 portrait): the grey heading with the budget start, the
// column captions with the current week and its Sunday, an "Income" and an
// "Outgoing" group listing each item's actual, budget and difference with the
// group's total, then the net of income less outgoings and the balance of all
// accounts.
#include <QLocale>

#include "core/figures/yeartodate.h"
#include "core/programfolder.h"
#include "core/prompter.h"
#include "report/document.h"

namespace pk {

// Icons are read from the program folder's images; a missing one leaves its place empty.
report::Report BuildYearToDateTableReport(const YearToDate& figures, const ProgramFolder& folder,
                                          const QLocale& locale = QLocale());

// Reads the figures and prepares the report's pages.
report::Document PrepareYearToDateTableDocument(TdmData& data, const ProgramFolder& folder);

// The export command's writers: the report as PDF (icons from the data file's
// folder) and the figures as CSV.
bool WriteYearToDateTablePdf(TdmData& data, Prompter& prompter, const QString& file, QString* error);
bool WriteYearToDateTableCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error);

}  // namespace pk
