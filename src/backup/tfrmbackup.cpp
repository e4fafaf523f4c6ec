/*
 * One modal dialog backs up and restores the data file, and the same helper builds both of its
 * halves. Each showing by the program resets both halves, makes the default backup folder, and
 * proposes a dated archive name and the latest backup found there. Backup and Restore check the
 * typed name and ask before overwriting. They then run the work inside Guarded, while busy_ blocks
 * a second start and any closing, and the progress callback repaints between steps. A successful
 * restore sets restored_, which ShowBackupDialog reads after the dialog ends to rebuild the page.
 */
#include "backup/tfrmbackup.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/guard.h"
#include "ui/look.h"
#include "core/backup/backup.h"

namespace pk {

namespace {
// No button made here takes Enter by gaining focus; the shared minimum width keeps Browse, Backup,
// Restore and Close alike.
QPushButton* button(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setAutoDefault(false);
  b->setMinimumWidth(88);
  return b;
}

// Builds one half and hands its field, Browse button, action button and bar back through the
// reference parameters. This is how the constructor fills its member pointers.
QGroupBox* half(const QString& title, const QString& heading, const QString& fieldLabel, QLineEdit*& field,
                QPushButton*& browse, QPushButton*& action, const QString& actionText, QProgressBar*& bar,
                QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  auto* v = new QVBoxLayout(box);
  v->setSpacing(8);
  auto* head = new QLabel(heading, box);
  QFont bold = head->font();
  bold.setBold(true);
  bold.setPixelSize(14);
  head->setFont(bold);
  SetTextColour(head, kGreen);
  v->addWidget(head);
  v->addWidget(new QLabel(fieldLabel, box));
  auto* row = new QHBoxLayout();
  field = new QLineEdit(box);
  field->setMinimumWidth(380);
  browse = button(QStringLiteral("Browse"), box);
  row->addWidget(field, 1);
  row->addWidget(browse);
  v->addLayout(row);
  auto* row2 = new QHBoxLayout();
  bar = new QProgressBar(box);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setFixedHeight(16);
  // The bar is drawn in the dialog's line and green colours.
  bar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid %1; border-radius: 3px; background: white; }"
                                    "QProgressBar::chunk { background: %2; }")
                         .arg(kLine.name(), kGreen.name()));
  action = button(actionText, box);
  row2->addWidget(bar, 1);
  row2->addWidget(action);
  v->addLayout(row2);
  return box;
}
}  // namespace

TfrmBackup::TfrmBackup(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ctx(context) {
  setWindowTitle(QStringLiteral("VORN - Backup/Restore"));
  setModal(true);
  PaintWhite(this);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(16, 16, 16, 12);
  v->setSpacing(12);
  v->addWidget(half(QStringLiteral("Backup"), QStringLiteral("Backup Pursekeep Data"),
                    QStringLiteral("Backup target file and location:"), edtbackup, BitBtn1, BitBtn2,
                    QStringLiteral("Backup"), ProgressBar1, this));
  v->addWidget(half(QStringLiteral("Restore"), QStringLiteral("Restore Pursekeep Data"),
                    QStringLiteral("Restore file Location:"), edtRestore, BitBtn3, BitBtn4,
                    QStringLiteral("Restore"), ProgressBar2, this));

  auto* bottom = new QHBoxLayout();
  btnHelp = new ImageButton(this);
  btnHelp->setPictures(toolbarImage(4), toolbarImage(5));
  btnHelp->setFixedSize(40, 40);
  btnHelp->setToolTip(QStringLiteral("Help"));
  BitBtn5 = button(QStringLiteral("Close"), this);
  bottom->addWidget(btnHelp);
  bottom->addStretch(1);
  bottom->addWidget(BitBtn5);
  v->addLayout(bottom);
  setFixedSize(sizeHint());

  // FormCreate
  edtbackup->clear();
  edtRestore->clear();

  connect(BitBtn1, &QPushButton::clicked, this, &TfrmBackup::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TfrmBackup::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TfrmBackup::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TfrmBackup::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TfrmBackup::reject);
  connect(btnHelp, &QAbstractButton::clicked, this, &TfrmBackup::btnHelpClick);
}

// Worked out from the current data file path at each call, so it follows the file the data was
// opened from.
QString TfrmBackup::backupFolder() const { return DefaultBackupFolder(ctx.data.DatabasePath); }

void TfrmBackup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only showings by the program reset the form. A show the window system sends on its own, such
  // as after minimising, keeps what was typed.
  if (!event->spontaneous()) FormShow();
}

void TfrmBackup::FormShow() {
  restored_ = false;
  edtbackup->clear();
  edtRestore->clear();
  ProgressBar1->setValue(0);
  ProgressBar2->setValue(0);
  // Made up front so the proposed archive name and the browse dialogs start in a folder that
  // exists.
  QDir().mkpath(backupFolder());
  edtbackup->setText(backupFolder() + DefaultBackupName(ctx.clock.today()));
  ProposeLatestBackup();
}

void TfrmBackup::ProposeLatestBackup() {
  // Qualified to reach the free function rather than this slot of the same name; when nothing is
  // found, the restore field stays as it was.
  if (const auto latest = pk::ProposeLatestBackup(backupFolder())) edtRestore->setText(*latest);
}

void TfrmBackup::BitBtn1Click() {
  const QString folder = ctx.prompter.folderName(QStringLiteral("Backup target folder"), backupFolder());
  if (folder.isEmpty()) return;
  edtbackup->setText(JoinBackupPath(folder, DefaultBackupName(ctx.clock.today())));
}

void TfrmBackup::ZipForge1OverallProgress(QProgressBar* bar, int percent) {
  bar->setValue(percent);
  // Let the window repaint; the user's clicks wait until the work is done.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmBackup::BitBtn2Click() {
  if (busy_) return;
  QString name = edtbackup->text();
  const ArchiveNameProblem problem = CheckArchiveName(name);
  // The field shows the name as it stands after the check unless it was empty, so what the user
  // sees matches what was checked.
  if (problem != ArchiveNameProblem::Empty) edtbackup->setText(name);
  if (problem != ArchiveNameProblem::None) {
    ctx.prompter.message(MessageKind::Plain, ArchiveNameMessage(problem));
    return;
  }
  if (QFileInfo::exists(name) &&
      ctx.prompter.ask(MessageKind::Confirmation,
                       QStringLiteral("A back up file of the same name exists, do you want to overwrite?"),
                       Buttons::YesNo) != Answer::Yes) {
    return;
  }
  busy_ = true;
  // Guarded reports failures through the prompter and returns whether the work ran through.
  const bool done =
      Guarded(ctx.prompter, [&] { BackupDatabase(ctx.data, name, [this](int p) { ZipForge1OverallProgress(ProgressBar1, p); }); });
  busy_ = false;
  if (done) ctx.prompter.message(MessageKind::Information, QStringLiteral("Backup Successfull"));
  ProgressBar1->setValue(0);
  // The new archive may now be the latest one, so the restore field is proposed again.
  if (done) ProposeLatestBackup();
}

void TfrmBackup::BitBtn3Click() {
  const QString file =
      ctx.prompter.openFileName(QStringLiteral("Restore file"), backupFolder(), QStringLiteral("*.zip (*.zip)"));
  if (!file.isEmpty()) edtRestore->setText(QFileInfo(file).absoluteFilePath());
}

void TfrmBackup::BitBtn4Click() {
  if (busy_) return;
  QString name = edtRestore->text();
  const ArchiveNameProblem problem = CheckArchiveName(name);
  if (problem != ArchiveNameProblem::Empty) edtRestore->setText(name);
  if (problem != ArchiveNameProblem::None) {
    ctx.prompter.message(MessageKind::Plain, ArchiveNameMessage(problem));
    return;
  }
  // isFile refuses a folder as well as a missing path.
  if (!QFileInfo(name).isFile()) {
    ctx.prompter.message(MessageKind::Plain, QStringLiteral("File not Exist"));
    return;
  }
  if (ctx.prompter.ask(MessageKind::Confirmation,
                       QStringLiteral("You are about to restore a backup of your data which will overwrite your "
                                      "current data \u2013 do you want to continue Y/N?"),
                       Buttons::YesNo) != Answer::Yes) {
    return;
  }
  busy_ = true;
  // An archive made with an open password asks for that password, again after a wrong one.
  const auto password = [this, &name](int attempt) {
    if (attempt > 0) ctx.prompter.message(MessageKind::Plain, QStringLiteral("Password not Correct"));
    return ctx.prompter.password(ArchivePasswordQuestion(name), QStringLiteral("VORN-Password Protect"));
  };
  // A failure (also a data file in place that could not be opened again) is told.
  const bool done = Guarded(ctx.prompter, [&] {
    RestoreDatabase(ctx.data, name, ctx.folderLock, [this](int p) { ZipForge1OverallProgress(ProgressBar2, p); },
                    password);
  });
  busy_ = false;
  if (done) {
    // Read by ShowBackupDialog once exec returns.
    restored_ = true;
    ctx.prompter.message(MessageKind::Information, QStringLiteral("Restore Successfull"));
  }
  ProgressBar2->setValue(0);
}

void TfrmBackup::btnHelpClick() {
  if (ctx.navigator) ctx.navigator->showHelp(1025);
}

void TfrmBackup::closeEvent(QCloseEvent* event) {
  // Refused while a backup or restore runs, since the progress callback keeps the event loop
  // turning under the work.
  if (busy_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TfrmBackup::reject() {
  // Close and Escape both come here, and both are ignored while busy.
  if (!busy_) QDialog::reject();
}

void ShowBackupDialog(AppContext& ctx, QWidget* parent) {
  TfrmBackup dialog(ctx, parent);
  dialog.exec();
  // The page is rebuilt only after a restore, and only when a navigator is present.
  if (dialog.restored() && ctx.navigator) ctx.navigator->reshow();
}

}  // namespace pk
