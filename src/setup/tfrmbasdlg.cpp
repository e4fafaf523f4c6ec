/*
 * Builds the base record dialog and runs its OK, Cancel and picture steps through virtual hooks
 * that the derived dialog supplies. The constructor lays out three parts: the picture box, an
 * empty main panel that the derived dialog fills, and the button row. It then wires the clicks. OK
 * saves only when hasRecord and isEditing both hold, and any save failure drops the changes
 * through cancelRecord and ends the dialog as Rejected. A picture click checks that the chosen
 * file decodes, stores it through the catalogue, hands the stored name to setRecordIcon and then
 * shows it.
 */
#include "setup/tfrmbasdlg.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/look.h"
#include "core/store/catalogue.h"

namespace pk {

// The sections are split on ;; and counted from zero, so section 1 is the graphics-files entry
// that imgIconClick passes as the initial filter.
const QString TfrmBasDlg::kPictureFilter = QStringLiteral(
    "All Files (*);;All Graphics Files (*.bmp *.jpg *.gif *.png);;Portable Network Graphics (*.png);;"
    "GIF Image (*.gif);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp)");

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A click counts only when the left button is released inside the label, so pressing and then
  // dragging off it emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

namespace {
constexpr int kIconSize = 128;

// A picture for the 128-pixel box: a large one shrinks to fit, one of the
// catalogue's sizes is shown as it is (crisp), a small one is doubled.
QPixmap fitted(const QPixmap& picture) {
  const QSize size = picture.size();
  if (size.width() > kIconSize || size.height() > kIconSize) {
    return picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  // Example: a 48×48 picture has both sides at most 64 and is shown at 96×96, while a 100×60
  // picture is kept as it is because its width exceeds 64.
  if (size.width() <= kIconSize / 2 && size.height() <= kIconSize / 2) {
    return picture.scaled(size * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return picture;
}
}  // namespace

TfrmBasDlg::TfrmBasDlg(AppContext& context, QWidget* parent) : QDialog(parent), ctx(context) {
  setModal(true);
  PaintWhite(this);

  auto* outer = new QVBoxLayout(this);
  outer->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-border dialog
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(16, 16, 16, 8);
  body->setSpacing(20);
  outer->addLayout(body, 1);

  auto* left = new QVBoxLayout;
  left->setSpacing(6);
  imgIcon = new ClickLabel(this);
  imgIcon->setObjectName(QStringLiteral("imgIcon"));
  imgIcon->setFixedSize(kIconSize, kIconSize);
  imgIcon->setAlignment(Qt::AlignCenter);
  imgIcon->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 6px; }").arg(kLine.name()));
  imgIcon->setCursor(Qt::PointingHandCursor);
  // The default picture is asked for at 48×48, so fitted doubles it to 96×96 until loadIconPicture
  // shows the record's own picture.
  imgIcon->setPixmap(fitted(artPixmap(QStringLiteral("default_icon.png"), QSize(48, 48))));
  lbChangeIcon = new ClickLabel(QStringLiteral("Change Image"), this);
  lbChangeIcon->setObjectName(QStringLiteral("lbChangeIcon"));
  lbChangeIcon->setAlignment(Qt::AlignCenter);
  lbChangeIcon->setCursor(Qt::PointingHandCursor);
  lbChangeIcon->setStyleSheet(
      QStringLiteral("color: %1; font-weight: bold; text-decoration: underline;").arg(kLinkBlue.name()));
  left->addWidget(imgIcon, 0, Qt::AlignHCenter);
  left->addWidget(lbChangeIcon, 0, Qt::AlignHCenter);
  left->addStretch(1);
  body->addLayout(left);

  mainPanel = new QWidget(this);
  mainPanel->setObjectName(QStringLiteral("mainPanel"));
  body->addWidget(mainPanel, 1);

  outer->addWidget(RuleLine(this));

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(16, 10, 16, 12);
  bottom->addStretch(1);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  // OK is the default button, so Enter in the dialog presses it; Cancel is kept from becoming the
  // default when it takes focus.
  btnOK->setDefault(true);
  btnOK->setMinimumWidth(88);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  btnCancel->setMinimumWidth(88);
  bottom->addWidget(btnOK);
  bottom->addWidget(btnCancel);
  outer->addLayout(bottom);

  connect(btnOK, &QPushButton::clicked, this, &TfrmBasDlg::acOkExecute);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmBasDlg::acCancelExecute);
  connect(imgIcon, &ClickLabel::clicked, this, &TfrmBasDlg::imgIconClick);
  connect(lbChangeIcon, &ClickLabel::clicked, this, &TfrmBasDlg::lbChangeIconClick);
}

// FormShow runs on the first show only, so hiding and showing the dialog again does not repeat the
// derived dialog's fill steps.
void TfrmBasDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

// With nothing to save, OK just accepts. A false saveRecord means the store refused and showed its
// message, so the changes are dropped and the result is Rejected.
void TfrmBasDlg::acOkExecute() {
  if (hasRecord() && isEditing()) {
    bool saved = false;
    try {
      saved = saveRecord();
    } catch (const DbError& e) {
      // The refusal is told; the changes go and the dialog ends as cancelled.
      cancelRecord();
      ctx.prompter.message(MessageKind::Error, e.text());
      done(QDialog::Rejected);
      return;
    }
    if (!saved) {
      cancelRecord();
      done(QDialog::Rejected);
      return;
    }
  }
  done(QDialog::Accepted);
}

void TfrmBasDlg::acCancelExecute() {
  if (hasRecord() && isEditing()) cancelRecord();
  done(QDialog::Rejected);
}

// Escape and the window's close both cancel.
void TfrmBasDlg::reject() { acCancelExecute(); }

void TfrmBasDlg::lbChangeIconClick() { imgIconClick(); }

void TfrmBasDlg::imgIconClick() {
  // Without a record there is nothing to attach a picture to. An empty pictureFolder falls back to
  // the shipped images folder and keeps that value for later clicks.
  if (!hasRecord()) return;
  if (pictureFolder.isEmpty()) pictureFolder = ctx.folder.shippedImagesDir();
  // The dialog opens on its second filter, the graphics files.
  const QString file = ctx.prompter.openFileName(QStringLiteral("Select picture"), pictureFolder, kPictureFilter,
                                                 kPictureFilter.section(QStringLiteral(";;"), 1, 1));
  // An empty name means the file dialog was cancelled.
  if (file.isEmpty()) return;
  // Only a file that can be shown becomes the picture: anything else would stop
  // every list that shows this record.
  QImageReader reader(file);
  // The format is judged from the file's bytes, not its extension, so a misnamed picture still
  // reads and a renamed non-picture does not.
  reader.setDecideFormatFromContent(true);
  if (!QFileInfo(file).isFile() || reader.read().isNull()) {
    ctx.prompter.message(MessageKind::Error,
                         QStringLiteral("The file %1 is not a picture that can be shown.").arg(file));
    return;
  }
  // The record gets the icon name that StoreChosenPicture answers, not the chosen path; a
  // non-empty error leaves the record's icon unchanged.
  const StoredPicture stored = StoreChosenPicture(ctx.folder.imagesDir(), file, ctx.folder.shippedImagesDir());
  if (!stored.error.isEmpty()) {
    ctx.prompter.message(MessageKind::Error, stored.error);
    return;
  }
  setRecordIcon(stored.icon);
  loadIconPicture(stored.icon);
}

// Keeps the current picture when the icon is empty, names no file, or does not decode; the file is
// read by content as in imgIconClick.
void TfrmBasDlg::loadIconPicture(const QString& icon) {
  if (icon.isEmpty()) return;
  const QString file = ctx.folder.imageFile(icon);
  if (!QFileInfo(file).isFile()) return;
  QImageReader reader(file);
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (!image.isNull()) imgIcon->setPixmap(fitted(QPixmap::fromImage(image)));
}

}  // namespace pk
