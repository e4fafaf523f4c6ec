#pragma once
// "Import CSV transactions": the file as read, the part each column plays, how
// the file is written (separator, encoding, lines to skip, date order, decimal
// mark, flipped signs), and a live preview of the transactions with the rows that
// do not read in red. Import is offered once every row reads; it stores the
// transactions and the account's mapping in one go and shows the summary.
#include <QDialog>
#include <QList>

#include "core/import/csvmapping.h"
#include "core/import/csvreader.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace pk {

struct AppContext;
class CsvPreviewModel;
class ImportSession;
class CsvRawModel;

class TfrmImportCSV : public QDialog {
  Q_OBJECT
 public:
  // The session's file, read with the mapping the account keeps when the file
  // fits it (else everything is found, and the dialog says so); Import runs the
  // session.
  TfrmImportCSV(AppContext& ctx, ImportSession& session, QWidget* parent = nullptr);
  ~TfrmImportCSV() override;

  void setAccountAndFile(const QString& accountName, const QString& fileName);
  const CsvReading& reading() const { return reading_; }
  const CsvMapping& mapping() const { return mapping_; }
  // The role chooser of a column (from 0); none beyond the file's columns.
  QComboBox* roleChooser(int column) const;

  QLabel* lbHelp;
  QLabel* lbAccountName;
  QLabel* lbFilename;
  QComboBox* cbSeparator;
  QComboBox* cbEncoding;
  QSpinBox* seSkip;
  QComboBox* cbDateOrder;
  QComboBox* cbDecimal;
  QCheckBox* chkFlipSign;
  QTableView* grdRaw;
  QTableView* grdPreview;
  QLabel* lbStatus;
  QPushButton* btnImport;
  QPushButton* btnCancel;

 private:
  void buildOptions(QGridLayout* grid);
  // Reads the file again with the mapping; with findAgain the columns are found
  // afresh (the separator, encoding or lines to skip changed).
  void reread(bool findAgain);
  void showReading();
  void fillRoleChoosers();
  void optionChanged(bool findAgain);
  void roleChosen(int column, int index);
  void btnImportClick();

  AppContext& ctx_;
  ImportSession& session_;
  QByteArray bytes_;
  CsvMapping mapping_;
  CsvReading reading_;
  CsvRawModel* raw_;
  CsvPreviewModel* preview_;
  QWidget* roleBox_;
  QGridLayout* roleGrid_;
  QList<QComboBox*> roles_;
  bool filling_ = false;
};

}  // namespace pk
