#pragma once
// The "Print Account" dialog: the current account's transactions between two
// dates, printed with subtotals and a grand total. One dialog serves the whole
// run, so the dates chosen stay for the next print.
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace pk {

struct AppContext;

class TPrintAcc : public QDialog {
  Q_OBJECT
 public:
  TPrintAcc(AppContext& ctx, QWidget* parent);

  QLabel* Label1;        // the caption "From Date:"
  QDateEdit* startdate;  // the first day printed
  QLabel* Label2;        // the caption "End Date:"
  QDateEdit* enddate;    // the last day printed
  QPushButton* btnPrint;
  QPushButton* btnSavePdf;
  QPushButton* btnCancel;

 public slots:
  // Prints through the print dialog; closes only when the pages were printed.
  void btnPrintClick();
  // Writes the same pages into a PDF file; closes when it was written.
  void btnSavePdfClick();

 private:
  AppContext& ctx;
};

// Opens the dialog for the current account, modally. The dialog is made on first
// use and kept by the parent's window (the main window), so its dates stay.
void ShowPrintAccount(AppContext& ctx, QWidget* parent);

}  // namespace pk
