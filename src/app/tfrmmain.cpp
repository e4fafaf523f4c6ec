#include "app/tfrmmain.h"

#include <QCoreApplication>
#include <QShowEvent>

#include "app/aboutbox.h"
#include "app/helpwindow.h"
#include "app/pagetable.h"
#include "core/store/pendingedits.h"
#include "ui/look.h"
#include "ui/tfrabasframe.h"

namespace pk {

// The pages' view of the main window.
class TfrmMain::PageNavigator : public Navigator {
 public:
  explicit PageNavigator(TfrmMain& main) : main_(main) {}
  void show(PageId page) override { main_.ShowPage(page); }
  void up() override { main_.GoUp(); }
  void forward() override { main_.GoForward(); }
  bool canGoUp() const override { return main_.CanGoUp(); }
  bool canGoForward() const override { return main_.CanGoForward(); }
  PageId current() const override { return PageOfNumber(main_.CurrentPage).value_or(PageId::Start); }
  void showHelp(int context) override {
    if (context == 0) context = PageEntryOf(current()).helpContext;
    if (context != 0) main_.ShowHelp(context);
  }
  void showAbout() override { main_.ShowAbout(); }

 private:
  TfrmMain& main_;
};

TfrmMain::TfrmMain(const Clock& clock, Prompter& prompter, const ProgramFolder& folder, FolderLock* lock,
                   std::unique_ptr<TdmData> opened) {
  setWindowTitle(QStringLiteral("Pursekeep  v0814"));
  setFixedSize(944, 615);
  PaintWhite(this);

  DataFile = folder.dataFile();
  ImagesDir = folder.imagesDir();
  if (opened && opened->isOpen() && opened->DatabasePath == DataFile) {
    dmData_ = std::move(opened);
  } else {
    dmData_ = std::make_unique<TdmData>(prompter, clock);
    dmData_->OpenDatabase(DataFile);
  }
  // Split lines left pending by a program that was stopped in the middle of an
  // edit would be counted next to the lines they copy: settle them before any
  // page reads a figure.
  SettleUnfinishedEditsWhenAlone(*dmData_, lock);
  navigator_ = std::make_unique<PageNavigator>(*this);
  ctx_.reset(new AppContext{*dmData_, clock, prompter, folder, navigator_.get()});
  ctx_->folderLock = lock;

  FreePages();
  CreatePages();
}

TfrmMain::~TfrmMain() {
  FreePages();
  if (help_) delete help_;
}

TfraBasFrame* TfrmMain::page(int n) const {
  if (n < 0 || n >= kPageCount) return nullptr;
  return slots_[size_t(n)];
}

void TfrmMain::FreePages() {
  for (auto& slot : slots_) {
    delete slot;
    slot = nullptr;
  }
}

void TfrmMain::CreatePages() {
  // Every page is made here, hidden, in the order of the page classes (the set-up
  // hub, the start page, the two entry pages, the set-up pages, then the views),
  // not in the order of their numbers. No page uses another while it is made, and
  // each reads its data only in InitPage when it is shown, so the order decides
  // nothing but which constructor runs first; a new page may go anywhere in it.
  using P = PageId;
  static const PageId order[] = {P::Setup, P::Start, P::EnterInfo, P::Register, P::SetupAccounts,
                                 P::SetupBudget, P::SetupIncome, P::SetupOutgoings, P::Views,
                                 P::AnnualBudget, P::Forecast, P::PieBudget, P::PieYearToDate,
                                 P::YearToDateTable, P::YearToDateGraphs};
  for (PageId p : order) EnsurePage(pageNumber(p));
}

TfraBasFrame* TfrmMain::EnsurePage(int n) {
  TfraBasFrame*& slot = slots_[size_t(n)];
  if (!slot) {
    slot = PageTable()[size_t(n)].make(*ctx_, this);
    slot->setAttribute(Qt::WA_OpaquePaintEvent, false);
    slot->hide();
  }
  return slot;
}

void TfrmMain::ActivatePage(int n) {
  TfraBasFrame* p = EnsurePage(n);
  // A page whose data cannot be read says why and is shown as far as it got.
  try {
    p->InitPage();
  } catch (const AppError& e) {
    ctx_->prompter.message(MessageKind::Error, e.text());
  } catch (const std::exception& e) {
    ctx_->prompter.message(MessageKind::Error, QString::fromLocal8Bit(e.what()));
  }
  p->setGeometry(rect());
  p->show();
  p->raise();
  p->setFocus();
  ResizeCurrentPage();
}

void TfrmMain::ShowPage(PageId page) { ShowPage(pageNumber(page)); }

void TfrmMain::ShowPage(int n) {
  CurrentPage = n;
  for (TfraBasFrame* p : slots_) {
    if (p) p->hide();
  }
  if (!PageOfNumber(n)) return;
  TfraBasFrame*& slot = slots_[size_t(n)];
  // Every visit works on a brand-new page that reads its data afresh. The old
  // page may be the one whose button asked for this, so it goes later.
  if (slot) slot->deleteLater();
  slot = nullptr;
  ActivatePage(n);
}

void TfrmMain::GoUp() {
  const std::optional<PageId> shown = PageOfNumber(CurrentPage);
  ShowPage(shown ? PageEntryOf(*shown).up : PageId::Start);
}

void TfrmMain::GoForward() { ShowPage(CurrentPage + 1); }

void TfrmMain::ResizeCurrentPage() {
  if (TfraBasFrame* p = currentPage()) {
    p->setGeometry(rect());
    QResizeEvent e(p->size(), p->size());
    QCoreApplication::sendEvent(p, &e);
  }
}

void TfrmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    ShowPage(CurrentPage);
  }
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ResizeCurrentPage();
}

void TfrmMain::ShowHelp(int context) {
  if (!help_) {
    help_ = new HelpWindow(ctx_->folder.manualFile(), nullptr);
    connect(help_, &HelpWindow::aboutRequested, this, &TfrmMain::ShowAbout);
  }
  help_->showContext(context);
}

void TfrmMain::ShowAbout() { ShowAboutBox(ctx_->prompter, ctx_->folder); }

}  // namespace pk
