#pragma once
// The pies: the year-to-date pies of income and of outgoings (two A4 landscape
// pages, a legend naming each slice with its amount) and the income pie of
// amounts per period (one A4 portrait page, slices labelled on the pie).
#include <QLocale>

#include "core/figures/ytdpies.h"
#include "core/prompter.h"
#include "report/document.h"

namespace pk {

report::Report BuildYearToDatePiesReport(const YearToDatePies& pies, const QLocale& locale = QLocale());
// Reads the figures, says "Please Fill all budget data in budget setup page" when an
// item lacks its frequency or dates, and prepares the report's pages.
report::Document PrepareYearToDatePiesDocument(TdmData& data, Prompter& prompter);

// printedAt: the date and time written in the page's footer.
report::Report BuildIncomePieReport(const std::vector<PieSlice>& slices, const QDateTime& printedAt,
                                    const QLocale& locale = QLocale());
report::Document PrepareIncomePieDocument(TdmData& data);

// The export command's writers (messages go to the prompter as on the page).
bool WriteYearToDatePiesPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error);
bool WriteYearToDatePiesCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error);
bool WriteIncomePiePdf(TdmData& data, Prompter& prompter, const QString& file, QString* error);
bool WriteIncomePieCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error);

}  // namespace pk
