/*
 * The CSV import dialog. It keeps the file's bytes and a working CsvMapping, reads the bytes again
 * with that mapping after every change, and shows the result in a raw table, a preview table, the
 * labels of the automatic choices and a status line. The option controls feed optionChanged, and
 * each column's role box feeds roleChosen; both go through reread, which reads the file and then
 * calls showReading. While showReading rewrites the controls it sets filling_, so the signals
 * those writes raise do not start another reading. Import is enabled only when the reading has no
 * failure and its roles are decided; pressing it hands the reading and mapping to the session,
 * stores the lines and closes the dialog.
 */
#include "import/tfrmimportcsv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QStringDecoder>

#include "core/import/csvimport.h"
#include "core/import/importsession.h"
#include "import/csvpreviewmodel.h"
#include "ui/appcontext.h"
#include "ui/look.h"

namespace pk {

namespace {

// How many of the file's first records the raw table shows.
constexpr int kRawRecords = 60;

// A bold caption in the program's green, used as the heading above each table.
QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  SetTextColour(label, kGreen);
  return label;
}

// Any character other than a comma or a semicolon is named tab.
QString separatorName(QChar c) {
  if (c == u',') return QStringLiteral("comma");
  if (c == u';') return QStringLiteral("semicolon");
  return QStringLiteral("tab");
}

// Both tables are read-only and select whole rows. With Tab key navigation off, Tab leaves the
// table instead of moving from cell to cell.
QTableView* table(QWidget* parent, const QString& name) {
  auto* view = new QTableView(parent);
  view->setAccessibleName(name);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  view->verticalHeader()->setDefaultSectionSize(22);
  view->horizontalHeader()->setHighlightSections(false);
  view->setTabKeyNavigation(false);
  return view;
}

}  // namespace

// The bytes are taken from the session once and read again on every change. The mapping starts as
// the account's kept one.
TfrmImportCSV::TfrmImportCSV(AppContext& ctx, ImportSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      ctx_(ctx),
      session_(session),
      bytes_(session.bytes()),
      mapping_(session.StartingCsvMapping()) {
  setWindowTitle(QStringLiteral("Import CSV transactions"));
  setModal(true);
  PaintWhite(this);

  auto* imgHelp = new QLabel(this);
  imgHelp->setPixmap(toolbarImage(4).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  lbHelp = new QLabel(QStringLiteral("Import CSV transactions to the current account"), this);
  QFont headFont = lbHelp->font();
  headFont.setBold(true);
  headFont.setPixelSize(14);
  lbHelp->setFont(headFont);
  SetTextColour(lbHelp, kGreen);
  auto* head = new QHBoxLayout();
  head->addWidget(imgHelp);
  head->addWidget(lbHelp, 1);

  lbAccountName = new QLabel(this);
  lbFilename = new QLabel(this);
  QFont bold = lbAccountName->font();
  bold.setBold(true);
  lbAccountName->setFont(bold);
  lbFilename->setFont(bold);
  lbFilename->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* names = new QGridLayout();
  names->setHorizontalSpacing(16);
  names->addWidget(new QLabel(QStringLiteral("Account Name"), this), 0, 0);
  names->addWidget(lbAccountName, 0, 1);
  names->addWidget(new QLabel(QStringLiteral("Transaction file"), this), 1, 0);
  names->addWidget(lbFilename, 1, 1);
  names->setColumnStretch(1, 1);

  // Left: how the file is read, and the part of each column.
  auto* options = new QGroupBox(QStringLiteral("How the file is read"), this);
  auto* optionGrid = new QGridLayout(options);
  // The option controls are filled from mapping_ here, before any of their signals are connected,
  // so filling them starts no reading.
  buildOptions(optionGrid);
  auto* columns = new QGroupBox(QStringLiteral("Columns"), this);
  auto* scroll = new QScrollArea(columns);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  roleBox_ = new QWidget(scroll);
  roleGrid_ = new QGridLayout(roleBox_);
  roleGrid_->setContentsMargins(0, 0, 0, 0);
  roleGrid_->setVerticalSpacing(4);
  scroll->setWidget(roleBox_);
  auto* columnsLayout = new QVBoxLayout(columns);
  columnsLayout->addWidget(scroll);
  auto* left = new QVBoxLayout();
  left->addWidget(options);
  left->addWidget(columns, 1);

  // Right: the file as read and the transactions it gives.
  raw_ = new CsvRawModel(this);
  preview_ = new CsvPreviewModel(this);
  grdRaw = table(this, QStringLiteral("The file as read"));
  grdRaw->setModel(raw_);
  grdPreview = table(this, QStringLiteral("Transactions"));
  grdPreview->setModel(preview_);
  grdPreview->verticalHeader()->hide();
  auto* splitter = new QSplitter(Qt::Vertical, this);
  auto* rawPane = new QWidget(splitter);
  auto* rawLayout = new QVBoxLayout(rawPane);
  rawLayout->setContentsMargins(0, 0, 0, 0);
  rawLayout->addWidget(caption(QStringLiteral("The file as read"), rawPane));
  rawLayout->addWidget(grdRaw);
  auto* previewPane = new QWidget(splitter);
  auto* previewLayout = new QVBoxLayout(previewPane);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  previewLayout->addWidget(caption(QStringLiteral("Transactions"), previewPane));
  previewLayout->addWidget(grdPreview);
  grdRaw->setParent(rawPane);
  grdPreview->setParent(previewPane);
  splitter->addWidget(rawPane);
  splitter->addWidget(previewPane);
  // The preview gets three parts of the height for the raw table's two.
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);

  auto* middle = new QHBoxLayout();
  middle->addLayout(left, 0);
  middle->addWidget(splitter, 1);

  lbStatus = new QLabel(this);
  lbStatus->setWordWrap(true);
  lbStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lbStatus->setMinimumHeight(36);
  lbStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  btnImport = new QPushButton(QStringLiteral("&Import"), this);
  btnImport->setDefault(true);
  btnImport->setMinimumWidth(88);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setAutoDefault(false);
  btnCancel->setMinimumWidth(88);
  connect(btnImport, &QPushButton::clicked, this, &TfrmImportCSV::btnImportClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(lbStatus, 1);
  bottom->addWidget(btnImport, 0, Qt::AlignTop);
  bottom->addWidget(btnCancel, 0, Qt::AlignTop);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(14, 12, 14, 12);
  v->setSpacing(10);
  v->addLayout(head);
  v->addLayout(names);
  v->addLayout(middle, 1);
  v->addLayout(bottom);
  setMinimumSize(880, 600);
  resize(1020, 700);

  // A kept mapping that names columns the file lacks gives way to what the file shows.
  reading_ = ReadCSVKept(bytes_, mapping_, kRawRecords);
  // Only when roles are to be found and the file has at least two columns do the roles found
  // become the mapping's own, so the role boxes start from them. Otherwise the mapping stays as it
  // was.
  if (mapping_.findRoles && reading_.columnCount >= 2) mapping_ = CsvMappingToKeep(mapping_, reading_);
  showReading();
}

TfrmImportCSV::~TfrmImportCSV() = default;

void TfrmImportCSV::buildOptions(QGridLayout* grid) {
  QWidget* box = grid->parentWidget();
  cbSeparator = new QComboBox(box);
  cbSeparator->addItem(QStringLiteral("Automatic"), QString());
  cbSeparator->addItem(QStringLiteral("Comma"), QStringLiteral(","));
  cbSeparator->addItem(QStringLiteral("Semicolon"), QStringLiteral(";"));
  cbSeparator->addItem(QStringLiteral("Tab"), QStringLiteral("\t"));
  cbEncoding = new QComboBox(box);
  // Each choice holds the name the mapping keeps: empty for Automatic.
  cbEncoding->addItem(QStringLiteral("Automatic"), QString());
  cbEncoding->addItem(QStringLiteral("UTF-8"), QStringLiteral("utf-8"));
  cbEncoding->addItem(QStringLiteral("Windows-1252"), QStringLiteral("windows-1252"));
  // The code pages banks of other countries write, where the system can read them.
  for (const char* name : {"windows-1250", "windows-1251", "windows-1253", "windows-1254", "windows-1257",
                           "ISO-8859-1", "ISO-8859-2", "ISO-8859-15", "KOI8-R", "IBM850", "UTF-16LE", "UTF-16BE",
                           "Shift_JIS", "GBK", "Big5", "EUC-KR"}) {
    if (QStringDecoder(name).isValid()) cbEncoding->addItem(QString::fromLatin1(name), QString::fromLatin1(name));
  }
  seSkip = new QSpinBox(box);
  // The minimum, -1, shows the special text "Automatic" and reaches the mapping as -1. Values from
  // 0 up count the lines to skip.
  seSkip->setRange(-1, 9999);
  seSkip->setSpecialValueText(QStringLiteral("Automatic"));
  cbDateOrder = new QComboBox(box);
  // The data -1 stands for Automatic and is read back in optionChanged as no date order.
  cbDateOrder->addItem(QStringLiteral("Automatic"), -1);
  cbDateOrder->addItem(QStringLiteral("Day-month-year"), int(DateOrder::DayMonthYear));
  cbDateOrder->addItem(QStringLiteral("Month-day-year"), int(DateOrder::MonthDayYear));
  cbDateOrder->addItem(QStringLiteral("Year-month-day"), int(DateOrder::YearMonthDay));
  cbDecimal = new QComboBox(box);
  cbDecimal->addItem(QStringLiteral("Automatic"), QString());
  cbDecimal->addItem(QStringLiteral("Point (.)"), QStringLiteral("."));
  cbDecimal->addItem(QStringLiteral("Comma (,)"), QStringLiteral(","));
  chkFlipSign = new QCheckBox(QStringLiteral("&Flip sign (spending is written as positive numbers)"), box);

  // The kept mapping's settings.
  cbSeparator->setCurrentIndex(qMax(0, cbSeparator->findData(mapping_.separator.isNull() ? QString() : QString(mapping_.separator))));
  // A kept encoding name wins over the enum. For example, "ISO-8859-2" selects that entry; Utf8
  // with no name gives "utf-8", Windows1252 with no name gives "windows-1252", and anything else
  // gives the empty data of Automatic.
  const QString encoding = !mapping_.encodingName.trimmed().isEmpty()
                               ? QString::fromLatin1(mapping_.encodingName.trimmed())
                           : mapping_.encoding == CsvEncoding::Utf8        ? QStringLiteral("utf-8")
                           : mapping_.encoding == CsvEncoding::Windows1252 ? QStringLiteral("windows-1252")
                                                                           : QString();
  // MatchFixedString compares without regard to case, so a kept "UTF-8" finds the "utf-8" entry.
  int encodingIndex = cbEncoding->findData(encoding, Qt::UserRole, Qt::MatchFixedString);
  if (encodingIndex < 0) {  // a name given on the command line that the list does not hold
    cbEncoding->addItem(encoding, encoding);
    encodingIndex = cbEncoding->count() - 1;
  }
  cbEncoding->setCurrentIndex(encodingIndex);
  seSkip->setValue(mapping_.skipLines < 0 ? -1 : mapping_.skipLines);
  // With no date order kept, the first entry, Automatic, is chosen.
  cbDateOrder->setCurrentIndex(mapping_.dateOrder ? cbDateOrder->findData(int(*mapping_.dateOrder)) : 0);
  cbDecimal->setCurrentIndex(qMax(0, cbDecimal->findData(mapping_.decimalMark.isNull() ? QString() : QString(mapping_.decimalMark))));
  chkFlipSign->setChecked(mapping_.flipSign);

  const auto row = [&](int r, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, box);
    label->setBuddy(field);
    grid->addWidget(label, r, 0);
    grid->addWidget(field, r, 1);
  };
  row(0, QStringLiteral("&Separator"), cbSeparator);
  row(1, QStringLiteral("&Encoding"), cbEncoding);
  row(2, QStringLiteral("&Lines to skip"), seSkip);
  row(3, QStringLiteral("&Date order"), cbDateOrder);
  row(4, QStringLiteral("Decimal &mark"), cbDecimal);
  grid->addWidget(chkFlipSign, 5, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  for (QComboBox* c : {cbSeparator, cbEncoding, cbDateOrder, cbDecimal}) c->setMinimumWidth(210);

  // The separator, the encoding and the lines to skip change how the file splits into columns, so
  // they find the roles again. The date order, the decimal mark and the sign flip only change how
  // values read, so the chosen roles stay.
  connect(cbSeparator, &QComboBox::currentIndexChanged, this, [this] { optionChanged(true); });
  connect(cbEncoding, &QComboBox::currentIndexChanged, this, [this] { optionChanged(true); });
  connect(seSkip, &QSpinBox::valueChanged, this, [this] { optionChanged(true); });
  connect(cbDateOrder, &QComboBox::currentIndexChanged, this, [this] { optionChanged(false); });
  connect(cbDecimal, &QComboBox::currentIndexChanged, this, [this] { optionChanged(false); });
  connect(chkFlipSign, &QCheckBox::toggled, this, [this] { optionChanged(false); });
}

void TfrmImportCSV::setAccountAndFile(const QString& accountName, const QString& fileName) {
  lbAccountName->setText(accountName);
  lbFilename->setText(QDir::toNativeSeparators(fileName));
  lbFilename->setToolTip(QDir::toNativeSeparators(fileName));
}

QComboBox* TfrmImportCSV::roleChooser(int column) const { return roles_.value(column); }

// Rebuilds every option of the mapping from the controls, whichever control changed. Changes made
// while showReading fills the controls are ignored.
void TfrmImportCSV::optionChanged(bool findAgain) {
  if (filling_) return;
  const QString separator = cbSeparator->currentData().toString();
  mapping_.separator = separator.isEmpty() ? QChar() : separator.at(0);
  const QString encoding = cbEncoding->currentData().toString();
  // "utf-8" and "windows-1252" become enum values with no name. Any other listed name becomes
  // Detect and keeps the name, so "KOI8-R" gives Detect with "KOI8-R". Automatic gives Detect with
  // an empty name.
  mapping_.encoding = encoding == QLatin1String("utf-8")          ? CsvEncoding::Utf8
                      : encoding == QLatin1String("windows-1252") ? CsvEncoding::Windows1252
                                                                  : CsvEncoding::Detect;
  mapping_.encodingName = mapping_.encoding == CsvEncoding::Detect ? encoding.toLatin1() : QByteArray();
  mapping_.skipLines = seSkip->value();
  const int order = cbDateOrder->currentData().toInt();
  mapping_.dateOrder = order < 0 ? std::nullopt : std::optional<DateOrder>(DateOrder(order));
  const QString mark = cbDecimal->currentData().toString();
  mapping_.decimalMark = mark.isEmpty() ? QChar() : mark.at(0);
  mapping_.flipSign = chkFlipSign->isChecked();
  reread(findAgain);
}

void TfrmImportCSV::roleChosen(int column, int index) {
  // An index outside the role list, such as the -1 a box sends when it is emptied, is ignored.
  if (filling_ || index < 0 || index >= kCsvRoleCount) return;
  // Only this column's role changes, and reread(false) keeps the other roles as they are.
  mapping_ = CsvMappingWithRole(mapping_, reading_, column, kCsvRoles[size_t(index)]);
  reread(false);
}

void TfrmImportCSV::reread(bool findAgain) {
  if (findAgain) {
    // Every role's column is cleared and findRoles is set, so the next reading works out all the
    // roles afresh.
    for (const CsvRole role : kCsvRoles) mapping_.column(role) = CsvColumn();
    mapping_.findRoles = true;
  }
  reading_ = ReadCSV(bytes_, mapping_, kRawRecords);
  // What was found is what the user sees and changes from now on.
  if (mapping_.findRoles && reading_.columnCount >= 2) mapping_ = CsvMappingToKeep(mapping_, reading_);
  showReading();
}

void TfrmImportCSV::showReading() {
  // filling_ covers the model resets, the relabelling and the role boxes. It is cleared before the
  // status is worked out, which sets no control that raises a signal.
  filling_ = true;
  raw_->setReading(&reading_);
  preview_->setReading(&reading_);
  grdRaw->resizeColumnsToContents();
  // Columns are sized to their contents, then capped at 220 pixels in the raw table and 300 for
  // the description, so one long cell cannot push the other columns out of view.
  for (int c = 0; c < raw_->columnCount(); ++c) grdRaw->setColumnWidth(c, qMin(grdRaw->columnWidth(c), 220));
  grdPreview->resizeColumnsToContents();
  grdPreview->setColumnWidth(CsvPreviewModel::Description, qMin(grdPreview->columnWidth(CsvPreviewModel::Description), 300));
  grdPreview->horizontalHeader()->setStretchLastSection(true);

  // The automatic choices say what they found.
  cbSeparator->setItemText(0, QStringLiteral("Automatic (%1)").arg(separatorName(reading_.separator)));
  // An encoding that is empty or "windows-1252" is labelled by the utf8 flag as UTF-8 or
  // Windows-1252. Any other encoding is shown by its name.
  cbEncoding->setItemText(0, QStringLiteral("Automatic (%1)").arg(reading_.encoding.isEmpty() || reading_.encoding == "windows-1252"
                                                                      ? (reading_.utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252"))
                                                                      : QString::fromLatin1(reading_.encoding)));
  seSkip->setSpecialValueText(QStringLiteral("Automatic (%1)").arg(reading_.skipLines));
  // The open case is checked first. A date order learned from an earlier file is labelled as such,
  // and any other order is shown plainly.
  cbDateOrder->setItemText(0, reading_.dateOrderOpen ? QStringLiteral("Automatic (day first: either way)")
                              : reading_.dateOrderLearned
                                  ? QStringLiteral("Automatic (%1, as the last file)").arg(dateOrderName(reading_.dateOrder))
                                  : QStringLiteral("Automatic (%1)").arg(dateOrderName(reading_.dateOrder)));
  cbDecimal->setItemText(0, QStringLiteral("Automatic (%1)").arg(reading_.decimalMark));
  fillRoleChoosers();
  filling_ = false;

  int left = 0;
  // Counts the rows that were left out, for the status line.
  for (const CsvRow& row : reading_.rows) left += row.state == CsvRow::State::Ignored ? 1 : 0;
  // The same condition guards btnImportClick, so Import cannot run on a reading that this check
  // would refuse.
  const bool ready = reading_.failure.isEmpty() && reading_.rolesDecided;
  btnImport->setEnabled(ready);
  QString status;
  if (!ready) {
    if (session_.columnsDiffer()) status += CsvColumnsDifferText() + u'\n';
    status += reading_.failure;
    // With at least two columns and undecided roles, the user is pointed at the role boxes.
    // Otherwise the text points at the failing rows.
    if (!reading_.rolesDecided && reading_.columnCount >= 2) {
      status += QStringLiteral("\nChoose the part each column plays under Columns.");
    } else {
      status += QStringLiteral("\nThe rows in red do not read; Import is offered once every row reads.");
    }
  } else {
    const int n = int(reading_.statement.lines.size());
    if (session_.columnsDiffer()) status += CsvColumnsDifferText() + u' ';
    // For example, 12 lines with 2 rows left out give "12 transactions read; 2 lines without a
    // transaction (balance, total or repeated header) left out.", and a single line gives "1
    // transaction read.".
    status += n == 0 ? QStringLiteral("The file holds no transactions.")
                    : QStringLiteral("%1 %2 read").arg(n).arg(n == 1 ? QStringLiteral("transaction")
                                                                      : QStringLiteral("transactions"));
    if (left > 0) status += QStringLiteral("; %1 %2 without a transaction (balance, total or repeated header) left out").arg(left).arg(
                               left == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
    status += u'.';
    // The note appears only while the date order is Automatic. It names month first when that is
    // one of the other possible orders, and year first otherwise.
    if (reading_.dateOrderOpen && !mapping_.dateOrder) {
      status += reading_.otherDateOrders.contains(DateOrder::MonthDayYear)
                    ? QStringLiteral(" Every date reads day first or month first: they are read day first. "
                                     "Choose the date order if they are month first.")
                    : QStringLiteral(" Every date reads day first or year first: they are read day first. "
                                     "Choose the date order if the year comes first.");
    }
  }
  lbStatus->setText(status);
  SetTextColour(lbStatus, ready ? QColor(Qt::black) : kAlertText);
}

// With fewer than two columns, no role boxes are shown. Each box is labelled by the column's
// header cell, or by its first-row cell in parentheses when the file has no header.
void TfrmImportCSV::fillRoleChoosers() {
  const int count = reading_.columnCount >= 2 ? reading_.columnCount : 0;
  const QStringList& labels = reading_.hasHeader ? reading_.headers : reading_.firstRow;
  bool same = roles_.size() == count;
  // The boxes are rebuilt only when the column count or a label changes. A reading after a role
  // choice or a value option therefore keeps the same boxes, their focus and the tab order.
  for (int c = 0; same && c < count; ++c) same = roles_.at(c)->property("label").toString() == labels.value(c);
  if (!same) {
    // Each layout item is removed together with its widget, so no old box stays on screen or
    // connected.
    while (QLayoutItem* item = roleGrid_->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    roles_.clear();
    for (int c = 0; c < count; ++c) {
      auto* number = new QLabel(QString::number(c + 1), roleBox_);
      const QString label = labels.value(c);
      auto* name = new QLabel(reading_.hasHeader ? label : QStringLiteral("(%1)").arg(label), roleBox_);
      name->setToolTip(label);
      name->setMaximumWidth(150);
      auto* chooser = new QComboBox(roleBox_);
      for (const CsvRole role : kCsvRoles) chooser->addItem(csvRoleName(role));
      chooser->setProperty("label", label);
      chooser->setAccessibleName(QStringLiteral("Column %1 (%2)").arg(c + 1).arg(label));
      name->setBuddy(chooser);
      roleGrid_->addWidget(number, c, 0);
      roleGrid_->addWidget(name, c, 1);
      roleGrid_->addWidget(chooser, c, 2);
      // The column is captured by value, so each box reports its own column to roleChosen.
      connect(chooser, &QComboBox::currentIndexChanged, this, [this, c](int index) { roleChosen(c, index); });
      roles_.append(chooser);
    }
    roleGrid_->setColumnStretch(1, 1);
    roleGrid_->setRowStretch(count, 1);
    // Tab goes from the options through the columns to the tables and the buttons.
    QWidget* previous = chkFlipSign;
    for (QComboBox* chooser : roles_) {
      setTabOrder(previous, chooser);
      previous = chooser;
    }
    setTabOrder(previous, grdRaw);
    setTabOrder(grdRaw, grdPreview);
    setTabOrder(grdPreview, btnImport);
    setTabOrder(btnImport, btnCancel);
  }
  for (int c = 0; c < count; ++c) {
    int index = 0;
    // The box index matches a role's position in kCsvRoles, which roleChosen relies on. Index 0
    // stays when no later role reads the column, and if several roles read it, the last one wins.
    for (int r = 1; r < kCsvRoleCount; ++r) {
      if (reading_.column(kCsvRoles[size_t(r)]) == c) index = r;
    }
    // filling_ is set here, so this write does not call roleChosen.
    roles_.at(c)->setCurrentIndex(index);
  }
}

void TfrmImportCSV::btnImportClick() {
  // Repeats the condition under which the button is enabled.
  if (!reading_.failure.isEmpty() || !reading_.rolesDecided) return;
  try {
    QProgressDialog bar(QStringLiteral("Importing transactions..."), QStringLiteral("Cancel"), 0,
                        int(reading_.statement.lines.size()), this);
    bar.setWindowTitle(windowTitle());
    bar.setWindowModality(Qt::ApplicationModal);
    bar.setMinimumDuration(500);
    // The session is given this reading and mapping before Run, so it stores exactly what the
    // preview shows.
    session_.UseCsvReading(reading_, mapping_);
    session_.Run(false, [&bar](int done, int) {
      bar.setValue(done);
      if (bar.wasCanceled()) throw ImportCancelled();
    });
    bar.reset();
    ctx_.prompter.message(MessageKind::Information, session_.SummaryText());
    // The dialog closes only after a successful run. On an ImportError the message is shown and
    // the dialog stays open with its settings.
    accept();
  } catch (const ImportError& e) {
    ctx_.prompter.message(MessageKind::Error, e.text());
  }
}

}  // namespace pk
