#pragma once
// The year-to-date graphs (two A4 landscape pages): income on the first, outgoings
// on the second, each with its heading, the current week and its Sunday, the
// verdict on a green or red banner and the running budget against the running
// actual week by week.
#include <QLocale>

#include "core/figures/ytdgraph.h"
#include "core/prompter.h"
#include "report/document.h"

namespace pk {

report::Report BuildYearToDateGraphReport(const YearToDateGraph& graph, const QLocale& locale = QLocale());

// Reads the figures, says "Please Fill all budget data in budget setup page" when an
// item lacks its frequency or dates, and prepares the report's pages.
report::Document PrepareYearToDateGraphDocument(TdmData& data, Prompter& prompter);

// The export command's writers (the message goes to the prompter as on the page).
bool WriteYearToDateGraphPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error);
bool WriteYearToDateGraphCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error);

}  // namespace pk
