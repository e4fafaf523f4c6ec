#pragma once
// "Import a statement": which account a statement opened from outside the
// program goes into, when neither its account number nor a single account tells.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <optional>
#include <vector>

#include "core/entry/accountregister.h"

namespace pk {

class TfrmChooseAccount : public QDialog {
  Q_OBJECT
 public:
  TfrmChooseAccount(const std::vector<NamedAccount>& accounts, const QString& fileName, QWidget* parent = nullptr);

  // The account chosen in the list; none when no row is chosen.
  std::optional<NamedAccount> chosen() const;

  QLabel* lbQuestion;
  QListWidget* lvAccounts;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 private:
  std::vector<NamedAccount> accounts_;
};

}  // namespace pk
