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

  EntryStrip* Panel3;        // the strip at the top: Back and the page's banner
  ImageButton* imgBack;      // Back to the page above this one (on Panel3)
  IconListView* lvAccounts;  // one picture per account; a click opens its register
  IconListModel* accounts;

 public slots:
  void lvAccountsClick();
  void imgBackClick();
};

}  // namespace pk
