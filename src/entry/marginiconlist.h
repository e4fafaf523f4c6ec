#pragma once
// A picture list whose margins around its entries the page chooses.
#include "ui/iconlist.h"

namespace pk {

class MarginIconList : public IconListView {
  Q_OBJECT
 public:
  using IconListView::IconListView;
  using IconListView::setViewportMargins;
};

}  // namespace pk
