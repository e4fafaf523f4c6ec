/*
 * Wait-cursor holding: active_ makes repeated hold() or release() calls harmless, keeping Qt's
 * override-cursor stack balanced.
 */
#include "ui/guard.h"

#include <QApplication>
#include <QCursor>

namespace pk {

void BusyCursor::hold() {
  if (!active_) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  active_ = true;
}

void BusyCursor::release() {
  if (active_) QApplication::restoreOverrideCursor();
  active_ = false;
}

}  // namespace pk
