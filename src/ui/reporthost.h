#pragma once
// Printing a prepared report from a page or dialog: to the context's print
// target when one is set (tests, scripted runs), else through the print dialog.
class QWidget;

namespace pk {

struct AppContext;
namespace report { class Document; }

// True when the pages went to the printer.
bool PrintDocument(AppContext& ctx, const report::Document& document, QWidget* parent);

}  // namespace pk
