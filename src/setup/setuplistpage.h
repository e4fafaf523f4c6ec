#pragma once
// The design the accounts, income and outgoing pages share: the setup navigation
// strip, a catalogue on the left, the user's own entries on the right, a drop
// hint over them and the recycle bin on the toolbar.
#include <QLabel>
#include <QSplitter>

#include "ui/tfrabasframe.h"
#include "ui/iconlist.h"

namespace pk {

class TfraSetupListPage : public TfraBasFrame {
  Q_OBJECT
 public:
  struct Texts {
    PageId page;
    QString leftTitle;
    QString rightTitle;
    QString deleteHint;  // the hint of the footer delete button
  };
  TfraSetupListPage(AppContext& ctx, QWidget* parent, const Texts& texts);

  QWidget* navStrip;  // the setup pages' strip of picture buttons
  QLabel* lbLeftTitle;
  QLabel* lbRightTitle;
  IconListView* lvLeft;
  IconListView* lvRight;
  IconListModel* leftList;
  IconListModel* rightList;
  QSplitter* splMain;
  QLabel* imgdrop;
  ImageButton* btnDelete;  // hidden footer button with the same handlers as the recycle bin

  // Handlers, public so that people who do not drag can reach them too.
  virtual void lvRightDragDrop(const pk::DraggedEntry& entry) = 0;
  // Right-click and double-click on the right list edit the selected entry.
  virtual void lvRightDblClick() = 0;
  virtual void btnDeleteDragDrop(const pk::DraggedEntry& entry) = 0;
  void btnDeleteClick(ImageButton* clicked);
  // Shapes the drop hint to its picture and places it over the lists.
  void RegionFromBitmap();

 protected:
  // The entry that a drop onto the recycle bin means: the dragged one, else the selection.
  int rowOfDropped(const DraggedEntry& entry) const;
  // Shows an entry's picture anew after its dialog may have changed it.
  void refreshEntryPicture(int row, const QString& icon);
  void FrameResize() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchDeleteButton(ImageButton* button);
};

}  // namespace pk
