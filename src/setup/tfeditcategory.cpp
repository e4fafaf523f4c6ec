/*
 * Shows a small modal dialog that asks for a category name, with a helper that runs it and checks
 * the result against the stored categories. OK stays disabled while the trimmed text is empty.
 * done() copies the edit into name on every close, and EditCategoryName writes it back to the
 * caller only after OK.
 */
#include "setup/tfeditcategory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/store/catalogue.h"
#include "ui/appcontext.h"

namespace pk {

Tfeditcategory::Tfeditcategory(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("feditcategory"));
  setWindowTitle(QStringLiteral("Edit Category"));
  // A fixed dialog with a title but no close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(14);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Name :"), this));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Names are capped at 32 characters as they are typed.
  Edit1->setMaxLength(32);
  Edit1->setMinimumWidth(240);
  row->addWidget(Edit1, 1);
  layout->addLayout(row);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setAutoDefault(false);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  // setName's setText fires textChanged, so a non-empty name passed in enables OK at once.
  Button1->setEnabled(false);
  // Fixed to the laid-out size, so the dialog cannot be resized.
  setFixedSize(sizeHint());

  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // A category needs a name: OK waits for one.
  connect(Edit1, &QLineEdit::textChanged, this,
          [this](const QString& text) { Button1->setEnabled(!text.trimmed().isEmpty()); });
}

void Tfeditcategory::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // All text is selected so that typing replaces the name passed in.
  Edit1->selectAll();
  Edit1->setFocus();
}

void Tfeditcategory::setName(const QString& value) {
  name = value;
  Edit1->setText(value);
}

void Tfeditcategory::done(int result) {
  // The text is stored on Cancel too; EditCategoryName ignores it in that case.
  name = Edit1->text();
  QDialog::done(result);
}

CategoryEdit EditCategoryName(AppContext& ctx, QString& name, ItemType type, QWidget* parent) {
  Tfeditcategory dialog(parent);
  dialog.setName(name);
  if (ctx.execDialog(dialog) != QDialog::Accepted) return CategoryEdit::Cancelled;
  name = dialog.name;
  // The name goes back untrimmed; after OK, Taken or Free reports whether CategoryNameTaken finds
  // it for this item type.
  return CategoryNameTaken(ctx.data, name, type) ? CategoryEdit::Taken : CategoryEdit::Free;
}

}  // namespace pk
