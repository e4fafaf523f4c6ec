/*
 * Makes the large 192-pixel picture tiles, each with a hover picture, and their captions in bold
 * green 16-pixel Arial.
 */
#include "ui/tile.h"

#include "ui/look.h"

namespace pk {

ImageButton* makeTile(QWidget* parent, const QString& set, int picture) {
  const QSize size(kTileSize, kTileSize);
  // The set fills %1 now and %2 is left for the picture number. So set x with picture 4 loads
  // tiles/x_4.png, and tiles/x_5.png for hover.
  const QString name = QStringLiteral("tiles/%1_%2.png").arg(set);
  auto* tile = new ImageButton(parent);
  tile->setPictures(artPixmap(name.arg(picture), size), artPixmap(name.arg(picture + 1), size));
  tile->setFixedSize(size);
  return tile;
}

QLabel* makeTileCaption(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(16);
  f.setBold(true);
  label->setFont(f);
  SetTextColour(label, kGreen);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace pk
