/*
 * Asks for the open password before the program goes on. Login hands the typed text to the matches
 * callback, which decides and, per its declaration, opens the data file. A match keeps the text
 * for password() and accepts the dialog. Anything else is told through the prompter, and the
 * dialog stays open for another try. Cancel rejects, and each showing starts from an empty,
 * focused field.
 */
#include "app/tfrmopenpassword.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "ui/look.h"

namespace pk {

TfrmOpenPassword::TfrmOpenPassword(Check matches, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      matches_(std::move(matches)),
      prompter_(prompter) {
  setWindowTitle(QStringLiteral("VORN-Password Protect"));
  PaintWhite(this);

  Label1 = new QLabel(QStringLiteral("Password Protection is enabled\nPlease enter your password"), this);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label2 = new QLabel(QStringLiteral("Password"), this);
  JvImage1 = new QLabel(this);
  JvImage1->setPixmap(artPixmap(QStringLiteral("gate.png"), QSize(96, 96)));
  edtpassword = new QLineEdit(this);
  edtpassword->setEchoMode(QLineEdit::Password);
  edtpassword->setMinimumWidth(200);
  BitBtn1 = new QPushButton(QStringLiteral("Login"), this);
  // Login is the default button, so Enter in the field logs in; Cancel never becomes the default
  // by taking focus.
  BitBtn1->setDefault(true);
  BitBtn1->setAutoDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
  BitBtn2->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(18, 18, 18, 18);
  grid->setHorizontalSpacing(16);
  grid->addWidget(JvImage1, 0, 0, 3, 1, Qt::AlignTop);
  grid->addWidget(Label1, 0, 1, 1, 2);
  grid->addWidget(Label2, 1, 1);
  grid->addWidget(edtpassword, 1, 2);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  grid->addLayout(buttons, 2, 1, 1, 2);
  // Fixed at the size the finished layout asks for.
  setFixedSize(sizeHint());

  connect(BitBtn1, &QPushButton::clicked, this, &TfrmOpenPassword::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmOpenPassword::~TfrmOpenPassword() = default;

void TfrmOpenPassword::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  edtpassword->clear();
  edtpassword->setFocus();
}

void TfrmOpenPassword::BitBtn1Click() {
  const QString typed = edtpassword->text();
  // An empty callback counts as no match, so a dialog made with one never accepts.
  if (matches_ && matches_(typed)) {
    accepted_ = typed;
    accept();
    return;
  }
  prompter_.message(MessageKind::Plain, QStringLiteral("Password not Correct"));
}

}  // namespace pk
