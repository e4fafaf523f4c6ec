#include "app/tfrmmain.h"

#include <QCoreApplication>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include "app/aboutbox.h"
#include "app/helpwindow.h"
#include "app/pagetable.h"
#include "core/store/pendingedits.h"
#include "entry/tfraenterinfoaccountdetails.h"
#include "ui/look.h"
#include "ui/tfrabasframe.h"

namespace pk {

// The pages' view of the main window.
class TfrmMain::PageNavigator : public Navigator {
 public:
  explicit PageNavigator(TfrmMain& main) : main_(main) {}
  void show(PageId page) override { main_.ShowPage(page); }
  void showAccount(const NamedAccount& account) override { main_.ShowAccount(account); }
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

// The pages' prompter. What a page says while it opens (a message, an error)
// is held and said once the page has been drawn, so that it never stands over an
// empty window. Questions are asked at once: the page needs the answer.
class TfrmMain::PagePrompter : public Prompter {
 public:
  explicit PagePrompter(Prompter& inner) : inner_(inner) {}
  void hold(bool on) { holding_ = on; }
  bool hasHeld() const { return !held_.empty(); }
  void sayHeld() {
    std::vector<Held> said;
    said.swap(held_);
    for (const Held& h : said) inner_.message(h.kind, h.text, h.caption);
  }

  void message(MessageKind kind, const QString& text, const QString& caption = {}) override {
    if (holding_) {
      held_.push_back({kind, text, caption});
    } else {
      inner_.message(kind, text, caption);
    }
  }
  Answer ask(MessageKind kind, const QString& text, Buttons buttons, const QString& caption = {}) override {
    return inner_.ask(kind, text, buttons, caption);
  }
  QString openFileName(const QString& caption, const QString& folder, const QString& filter,
                       const QString& selectedFilter = {}) override {
    return inner_.openFileName(caption, folder, filter, selectedFilter);
  }
  QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override {
    return inner_.saveFileName(caption, folder, filter);
  }
  QString folderName(const QString& caption, const QString& folder) override {
    return inner_.folderName(caption, folder);
  }
  std::optional<QString> password(const QString& text, const QString& caption = {}) override {
    return inner_.password(text, caption);
  }

 private:
  struct Held {
    MessageKind kind;
    QString text, caption;
  };
  Prompter& inner_;
  bool holding_ = false;
  std::vector<Held> held_;
};

TfrmMain::TfrmMain(const Clock& clock, Prompter& prompter, const ProgramFolder& folder, FolderLock* lock,
                   std::unique_ptr<TdmData> opened)
    : pagePrompter_(std::make_unique<PagePrompter>(prompter)) {
  setWindowTitle(QStringLiteral("Pursekeep  v0814"));
  setMinimumSize(kMinWidth, kMinHeight);
  resize(kMinWidth, kMinHeight);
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
  ctx_.reset(new AppContext{*dmData_, clock, *pagePrompter_, folder, navigator_.get()});
  ctx_->folderLock = lock;
  // Pages are made when first shown: the start-up builds the first page alone.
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
  // What the page shown before still had to say is said now.
  sayHeldMessages();
  TfraBasFrame* p = EnsurePage(n);
  if (auto* reg = qobject_cast<TfraEnterInfoAccountDetails*>(p)) reg->setAccount(registerAccount_);
  // A window on the screen draws the page before the page's messages are said;
  // a window not shown (yet) says them at once.
  pagePrompter_->hold(isVisible());
  // A page whose data cannot be read says why and is shown as far as it got.
  try {
    p->InitPage();
  } catch (const AppError& e) {
    ctx_->prompter.message(MessageKind::Error, e.text());
  } catch (const std::exception& e) {
    ctx_->prompter.message(MessageKind::Error, QString::fromLocal8Bit(e.what()));
  }
  pagePrompter_->hold(false);
  p->setGeometry(rect());
  p->show();
  p->raise();
  p->setFocus();
  ResizeCurrentPage();
  if (pagePrompter_->hasHeld()) {
    sayAfterDrawing_ = p;
    p->installEventFilter(this);
    p->update();
  }
}

void TfrmMain::sayHeldMessages() {
  if (sayAfterDrawing_) sayAfterDrawing_->removeEventFilter(this);
  sayAfterDrawing_ = nullptr;
  pagePrompter_->sayHeld();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sayAfterDrawing_ && event->type() == QEvent::Paint) {
    sayAfterDrawing_->removeEventFilter(this);
    sayAfterDrawing_ = nullptr;
    // Once this drawing (the page and everything on it) has reached the screen.
    QTimer::singleShot(0, this, [this] { sayHeldMessages(); });
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmMain::ShowPage(PageId page) { ShowPage(pageNumber(page)); }

void TfrmMain::ShowPage(int n) {
  CurrentPage = n;
  for (TfraBasFrame* p : slots_) {
    if (p) p->hide();
  }
  if (!PageOfNumber(n)) return;
  ActivatePage(n);
}

void TfrmMain::ShowAccount(const NamedAccount& account) {
  registerAccount_ = account;
  ShowPage(PageId::Register);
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

WindowPlacement ReadWindowPlacement(QSettings& settings) {
  return {settings.value(QStringLiteral("main/size")).toSize(), settings.value(QStringLiteral("main/maximized")).toBool()};
}

void WriteWindowPlacement(QSettings& settings, const WindowPlacement& placement) {
  settings.setValue(QStringLiteral("main/size"), placement.size);
  settings.setValue(QStringLiteral("main/maximized"), placement.maximized);
  settings.sync();
}

WindowPlacement TfrmMain::placement() const {
  const bool maximized = isMaximized() || (!isVisible() && maximizeOnShow_);
  const QSize normal = maximized && normalGeometry().isValid() ? normalGeometry().size() : size();
  return {normal, maximized};
}

void TfrmMain::restorePlacement(const WindowPlacement& placement) {
  if (placement.size.isValid()) {
    resize(std::max(placement.size.width(), kMinWidth), std::max(placement.size.height(), kMinHeight));
  }
  maximizeOnShow_ = placement.maximized;
}

void TfrmMain::showPlaced() {
  if (maximizeOnShow_) {
    showMaximized();
  } else {
    show();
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
