#pragma once
// The strip across the top of the enter-info pages: the area's banner with the
// back picture at its left; on the register also the account's picture and name
// in white on the dark banner.
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "ui/appcontext.h"

namespace pk {

class ImageButton;

class EntryStrip : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 77;
  enum class Look { Hub, Account };
  EntryStrip(const ProgramFolder& folder, Look look, QWidget* parent);

  ImageButton* imgBack;
  QLabel* topImage;    // the account's picture (register only)
  QLabel* labelTitle;  // the account's name (register only)

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap banner_;
};

}  // namespace pk
