#pragma once
// The "Edit Category" dialog that renames a category, and the routine that asks
// for the new name and checks it against the categories of the same type.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "core/itemtype.h"

namespace pk {

struct AppContext;

class Tfeditcategory : public QDialog {
  Q_OBJECT
 public:
  explicit Tfeditcategory(QWidget* parent = nullptr);

  QLineEdit* Edit1;      // the name
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel

  // The name: the dialog shows it in the field, and closing copies the field back.
  void setName(const QString& value);
  QString name;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
};

// How the renaming of a category ended.
enum class CategoryEdit {
  Free,       // confirmed, and no category of the type has that name
  Taken,      // confirmed, but a category of the type already has it
  Cancelled,
};

// Asks for a category's new name; on Free and Taken name holds the confirmed text.
CategoryEdit EditCategoryName(AppContext& ctx, QString& name, ItemType type, QWidget* parent = nullptr);

}  // namespace pk
