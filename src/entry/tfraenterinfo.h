#pragma once
// Page 6, the enter-info hub: every account as a large picture with its name. A
// click (or Enter) makes that account the current one and opens its register.
#include "ui/tfrabasframe.h"

namespace pk {

class EntryStrip;
class IconListView;
class IconListModel;

class TfraEnterInfo : public TfraBasFrame {
  Q_OBJECT
 public:
  explicit TfraEnterInfo(AppContext& ctx, QWidget* parent = nullptr);
  void InitPage() override;

  EntryStrip* Panel3;
  ImageButton* imgBack;
  IconListView* lvAccounts;
  IconListModel* accounts;

 public slots:
  void lvAccountsClick();
  void imgBackClick();
};

}  // namespace pk
