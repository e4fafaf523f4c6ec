/*
 * Shows the program's prompts as modal Qt dialogs. Each prompt either builds a message box or
 * calls a static file or input dialog, on the window that parent() picks: the set window while it
 * lives, otherwise the active window. Message and question boxes take their icon and a fallback
 * caption from the message kind, and fitCaption widens them so the caption fits. ask maps the
 * button set into Qt buttons and maps the pressed button back to an Answer.
 */
#include "ui/qtprompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>

namespace pk {

namespace {
// Maps each message kind to its box icon, and Plain gets none. The return after the switch covers
// a value outside the enumeration.
QMessageBox::Icon iconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Plain: return QMessageBox::NoIcon;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// A caption from the caller always wins. An empty one falls back to the kind's name, and Plain
// falls back to the program's name.
QString captionOf(MessageKind kind, const QString& caption) {
  if (!caption.isEmpty()) return caption;
  switch (kind) {
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Error: return QStringLiteral("Error");
    case MessageKind::Confirmation: return QStringLiteral("Confirm");
    case MessageKind::Information: return QStringLiteral("Information");
    default: return QStringLiteral("Pursekeep");
  }
}
// A message box sizes itself to its text only, so a short text cut its caption
// ("Infor…tion"). A spacer across the box makes it wide enough for the caption
// and the title bar's buttons.
void fitCaption(QMessageBox& box) {
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 120;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
}
}  // namespace

QWidget* QtPrompter::parent() const {
  // parent_ is a QPointer, so it reads null once the set window is destroyed, and the active
  // window is used instead. With neither, the dialog has no parent.
  if (parent_) return parent_;
  return QApplication::activeWindow();
}

void QtPrompter::message(MessageKind kind, const QString& text, const QString& caption) {
  QMessageBox box(iconOf(kind), captionOf(kind, caption), text, QMessageBox::Ok, parent());
  fitCaption(box);
  box.exec();
}

Answer QtPrompter::ask(MessageKind kind, const QString& text, Buttons buttons, const QString& caption) {
  QMessageBox::StandardButtons set;
  switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::YesNoDefaultNo: set = QMessageBox::Yes | QMessageBox::No; break;
  }
  QMessageBox box(iconOf(kind), captionOf(kind, caption), text, set, parent());
  // YesNoDefaultNo shows the same two buttons as YesNo; the only difference is that Enter presses
  // No.
  if (buttons == Buttons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
  fitCaption(box);
  switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

QString QtPrompter::openFileName(const QString& caption, const QString& folder, const QString& filter,
                                 const QString& selectedFilter) {
  QString chosen = selectedFilter;
  // The dialog opens on selectedFilter only when one is given. The filter the user ends on is
  // written into the local copy and is not returned.
  return QFileDialog::getOpenFileName(parent(), caption, folder, filter, chosen.isEmpty() ? nullptr : &chosen);
}

QString QtPrompter::saveFileName(const QString& caption, const QString& folder, const QString& filter) {
  // With DontConfirmOverwrite, the dialog itself does not ask before an existing file is chosen.
  return QFileDialog::getSaveFileName(parent(), caption, folder, filter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QString QtPrompter::folderName(const QString& caption, const QString& folder) {
  return QFileDialog::getExistingDirectory(parent(), caption, folder);
}

std::optional<QString> QtPrompter::password(const QString& text, const QString& caption) {
  bool ok = false;
  const QString typed = QInputDialog::getText(parent(), caption.isEmpty() ? QStringLiteral("Password") : caption, text,
                                              QLineEdit::Password, QString(), &ok);
  // A cancelled dialog gives nullopt, while OK on an empty field gives an empty string, so the two
  // cases stay apart.
  if (!ok) return std::nullopt;
  return typed;
}

}  // namespace pk
