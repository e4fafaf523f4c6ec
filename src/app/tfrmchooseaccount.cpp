/*
 * Builds a modal dialog that asks which account a statement file goes into. The question shows the
 * file's name, HTML-escaped and in bold, with the full path as its tooltip. The list shows the
 * given accounts' names in their given order. Import is enabled only while a row is current.
 * Import or a double-click accepts, and Cancel rejects. Afterwards, chosen() maps the current row
 * back into the dialog's copy of the accounts.
 */
#include "app/tfrmchooseaccount.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/look.h"

namespace pk {

TfrmChooseAccount::TfrmChooseAccount(const std::vector<NamedAccount>& accounts, const QString& fileName,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), accounts_(accounts) {
  setWindowTitle(QStringLiteral("Import a statement"));
  setModal(true);
  PaintWhite(this);

  lbQuestion = new QLabel(QStringLiteral("Which account is the statement <b>%1</b> for?")
                              .arg(QFileInfo(fileName).fileName().toHtmlEscaped()),
                          this);
  lbQuestion->setWordWrap(true);
  lbQuestion->setToolTip(QDir::toNativeSeparators(fileName));
  SetTextColour(lbQuestion, kGreen);

  lvAccounts = new QListWidget(this);
  for (const NamedAccount& a : accounts_) lvAccounts->addItem(a.name);
  // The first row is preselected so Import starts enabled; with no accounts, no row is current and
  // Import stays disabled.
  if (!accounts_.empty()) lvAccounts->setCurrentRow(0);

  btnOK = new QPushButton(QStringLiteral("Import"), this);
  btnOK->setDefault(true);
  btnOK->setMinimumWidth(88);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  // Cancel never becomes the default when focused, so Enter keeps meaning Import.
  btnCancel->setAutoDefault(false);
  btnCancel->setMinimumWidth(88);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lvAccounts, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(lvAccounts, &QListWidget::currentRowChanged, this, [this](int row) { btnOK->setEnabled(row >= 0); });
  btnOK->setEnabled(lvAccounts->currentRow() >= 0);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(16, 16, 16, 12);
  v->setSpacing(12);
  v->addWidget(lbQuestion);
  v->addWidget(lvAccounts, 1);
  v->addLayout(buttons);
  resize(420, 320);
}

std::optional<NamedAccount> TfrmChooseAccount::chosen() const {
  const int row = lvAccounts->currentRow();
  // currentRow() is -1 with no current row; both bounds are checked before indexing the copy.
  if (row < 0 || size_t(row) >= accounts_.size()) return std::nullopt;
  return accounts_[size_t(row)];
}

}  // namespace pk
