#pragma once
#include <QLabel>

#include "ui/tfrabasframe.h"

namespace pk {

// Page 0: three tiles to the areas of the program and, while the setup is
// incomplete, a reminder of what is missing.
class TfraStart : public TfraBasFrame {
  Q_OBJECT
 public:
  explicit TfraStart(AppContext& ctx, QWidget* parent = nullptr);
  void InitPage() override;
  void ShowSetupReminder();

  QWidget* Panel3;        // the banner across the top, made of the four pictures below
  QLabel* Image4;         // its left part
  QLabel* Image5;         // its second part
  QLabel* Image6;         // its third part
  QLabel* Image7;         // its plain right end, stretched to the page's width
  ImageButton* btnSetup;  // the Set-up tile
  ImageButton* btnEnterInfo;
  ImageButton* btnView;
  QLabel* Label1;         // the Set-up tile's caption
  QLabel* Label2;         // the Update accounts tile's caption
  QLabel* Label3;         // the View tile's caption
  QLabel* starthere;      // the pointer to the Set-up tile, while the setup is incomplete
  QLabel* imgReminder;    // the reminder's picture
  QLabel* lbReminder1;    // the reminder's fixed text
  QLabel* lbReminder2;    // what the setup still lacks
  QWidget* Panel1;        // the decoration at the bottom left
  QLabel* Image1;         // its picture

 public slots:
  void btnSetupClick();
  void btnEnterInfoClick();
  void btnViewClick();
  void btnBackupClick();

 protected:
  void FrameResize() override;
};

}  // namespace pk
