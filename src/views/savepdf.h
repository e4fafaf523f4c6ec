#pragma once
// "Save as PDF": a prepared report written to a PDF file the user chooses.
#include <QString>

#include "core/prompter.h"
#include "report/document.h"

namespace pk {

// Asks for the file (suggesting `suggestedName` in the documents folder), adds
// ".pdf" when the name has no such ending, asks before replacing a file and
// writes the pages. True when written; a failure is told with its reason.
bool SaveDocumentAsPdf(const report::Document& document, Prompter& prompter, const QString& suggestedName);

}  // namespace pk
