/*
 * Builds the fixed-size confirmation dialog shared by the OFX and QIF imports: a heading with a
 * picture, the account and file names in bold, and OK and Cancel wired to accept and reject. The
 * caller fills in the names with setAccountAndFile before showing it, and the dialog centres
 * itself on its screen when shown. The two subclasses differ only in their caption and heading
 * text.
 */
#include "import/tfrmimport.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/look.h"

namespace pk {

// The flags ask for a title bar and a close button only, with a fixed-size hint, so the window has
// no minimise or maximise buttons.
TfrmImportBase::TfrmImportBase(const QString& caption, const QString& help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(caption);
  setModal(true);
  PaintWhite(this);

  imgHelp = new QLabel(this);
  imgHelp->setPixmap(toolbarImage(4).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  lbHelp = new QLabel(help, this);
  QFont headFont = lbHelp->font();
  headFont.setBold(true);
  headFont.setPixelSize(14);
  lbHelp->setFont(headFont);
  SetTextColour(lbHelp, kGreen);

  Label1 = new QLabel(QStringLiteral("Account Name"), this);
  lbAccountName = new QLabel(this);
  Label3 = new QLabel(QStringLiteral("Transaction file"), this);
  lbFilename = new QLabel(this);
  QFont bold = lbAccountName->font();
  bold.setBold(true);
  lbAccountName->setFont(bold);
  lbFilename->setFont(bold);
  lbFilename->setWordWrap(true);
  lbFilename->setMaximumHeight(75);
  // The width is fixed so a long path wraps inside the label. Past 75 pixels of height, the rest
  // of the path is cut off on screen, while the tooltip still holds the full path.
  lbFilename->setFixedWidth(360);
  lbFilename->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbFilename->setTextInteractionFlags(Qt::TextSelectableByMouse);

  btnOK = new QPushButton(QStringLiteral("OK"), this);
  // OK is the default button, so Return confirms. With Cancel not auto-default, focus on Cancel
  // does not take Return over from OK.
  btnOK->setDefault(true);
  btnOK->setMinimumWidth(88);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setAutoDefault(false);
  btnCancel->setMinimumWidth(88);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well

  auto* head = new QHBoxLayout();
  head->addWidget(imgHelp);
  head->addWidget(lbHelp, 1);
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(10);
  grid->addWidget(Label1, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(lbAccountName, 0, 1);
  grid->addWidget(Label3, 1, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(lbFilename, 1, 1);
  // This row keeps room for a path that wraps onto several lines.
  grid->setRowMinimumHeight(1, 48);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(16, 16, 16, 12);
  v->setSpacing(14);
  v->addLayout(head);
  v->addLayout(grid);
  v->addStretch(1);
  v->addLayout(buttons);
  // Everything above must fit in 520 by 220 pixels, because the size cannot change.
  setFixedSize(520, 220);
}

void TfrmImportBase::setAccountAndFile(const QString& accountName, const QString& fileName) {
  // The name is kept as given, while the label shows the platform's separators.
  fileName_ = fileName;
  lbAccountName->setText(accountName);
  // A long path may break after any folder separator.
  QString shown = QDir::toNativeSeparators(fileName);
  // A zero-width space follows each separator as an invisible break point for word wrap, so a path
  // such as C:\Data\bank.ofx looks the same but can wrap after either backslash.
  shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
  lbFilename->setText(shown);
  lbFilename->setToolTip(QDir::toNativeSeparators(fileName));
}

void TfrmImportBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred after the base handler has run, so the dialog's own size is final. A dialog with no
  // screen is left where it is.
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

TfrmImportOFX::TfrmImportOFX(QWidget* parent)
    : TfrmImportBase(QStringLiteral("Import OFX transactions"),
                     QStringLiteral("Import OFX transactions to the current account"), parent) {}

TfrmImportQIF::TfrmImportQIF(QWidget* parent)
    : TfrmImportBase(QStringLiteral("Import QIF transactions"),
                     QStringLiteral("Import QIF transactions to the current account"), parent) {}

}  // namespace pk
