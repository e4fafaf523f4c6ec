#pragma once
// The forecast report (US Letter, portrait): a summary page of every item's
// forecast to the year's end against its annual budget, then eleven weekly pages
// that lay the 52 weeks out five at a time, the weeks that began before today
// with their actual figures in blue on a blue ground.
#include <QImage>
#include <QLocale>
#include <functional>

#include "core/figures/forecast.h"
#include "core/programfolder.h"
#include "core/prompter.h"
#include "report/document.h"

namespace pk {

class TdmData;

// The picture of a stored icon value; a null image when there is none.
using IconLookup = std::function<QImage(const QString& icon)>;

// Reads icons from the folder's images/; a picture is decoded again only when its file changes.
IconLookup FolderIcons(const ProgramFolder& folder);

report::Report BuildForecastReport(const Forecast& figures, const IconLookup& icons = {},
                                   const QLocale& locale = QLocale());

// Computes the figures, says "Please fill all your budget." when an item has no
// frequency, and prepares the report's pages.
report::Document PrepareForecastDocument(TdmData& data, Prompter& prompter, const ProgramFolder& folder);

// The export command's writers: the report as PDF (icons from the data file's
// folder), the summary and the weeks as CSV.
bool WriteForecastPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error);
bool WriteForecastCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error);
bool WriteForecastWeeksCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error);

// The program folder that holds the open data file.
ProgramFolder DataFileFolder(const TdmData& data);

}  // namespace pk
