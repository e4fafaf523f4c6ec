/*
 * Shows the manual in a text browser inside a top-level window with an About button below it. The
 * constructor fixes the manual's URL once, either to a file on disk or to the built-in resource
 * copy. showContext opens that URL at the anchor of a help context, records the context and brings
 * the window to the front.
 */
#include "app/helpwindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/look.h"

namespace pk {

HelpWindow::HelpWindow(const QString& manualFile, QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Pursekeep Manual"));
  resize(720, 560);
  PaintWhite(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  browser_ = new QTextBrowser(this);
  // Links are not handed to the system's browser.
  browser_->setOpenExternalLinks(false);
  if (!manualFile.isEmpty()) {
    manual_ = QUrl::fromLocalFile(QFileInfo(manualFile).absoluteFilePath());
    // The manual's own folder is searched, so relative links and pictures resolve beside the file
    // on disk, just as ":/manual" does for the built-in copy.
    browser_->setSearchPaths({QFileInfo(manualFile).absolutePath()});
  } else {
    manual_ = QUrl(QStringLiteral("qrc:/manual/manual.html"));
    browser_->setSearchPaths({QStringLiteral(":/manual")});
  }
  layout->addWidget(browser_);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(8, 6, 8, 6);
  bar->addStretch();
  about_ = new QPushButton(QStringLiteral("About Pursekeep"), this);
  connect(about_, &QPushButton::clicked, this, &HelpWindow::aboutRequested);
  bar->addWidget(about_);
  layout->addLayout(bar);
}

// Context 1004 gives the anchor "c1004".
QString HelpWindow::anchorOf(int context) { return QStringLiteral("c%1").arg(context); }

void HelpWindow::showContext(int context) {
  lastContext_ = context;
  QUrl url = manual_;
  url.setFragment(anchorOf(context));
  browser_->setSource(url);
  browser_->scrollToAnchor(anchorOf(context));
  show();
  raise();
  activateWindow();
}

}  // namespace pk
