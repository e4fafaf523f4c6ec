#pragma once
// The budget pack: every printed view of the budget year in one document, after
// a cover (program folder, budget year, today) and a contents page that gives
// the page on which each view starts.
#include <QString>
#include <functional>
#include <vector>

#include "core/programfolder.h"
#include "core/prompter.h"
#include "report/document.h"

namespace pk {

class TdmData;

// One view of the pack: its line in the contents and how its pages are prepared.
struct PackPart {
  QString title;
  std::function<report::Document(TdmData&, Prompter&, const ProgramFolder&)> prepare;
};

// The views of the pack, in the order they are printed.
const std::vector<PackPart>& PackParts();

struct PackEntry {
  QString title;
  int firstPage = 0;  // counted from the cover, which is page 1
};

// Prepares the cover, the contents and every view; `contents` receives the
// contents lines when given.
report::Document PrepareBudgetPack(TdmData& data, Prompter& prompter, const ProgramFolder& folder,
                                   std::vector<PackEntry>* contents = nullptr);

// The export command's writer (icons from the data file's folder).
bool WriteBudgetPackPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error);

}  // namespace pk
