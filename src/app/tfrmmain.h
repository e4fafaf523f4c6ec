#pragma once
// The main window: it shows one page at a time, 944 by 615 at the least and as
// large as the user makes it. It is the navigator of every page
// (ui/navigator.h) and makes each page from the page table (app/pagetable.h)
// at its first visit.
#include <QPointer>
#include <QWidget>
#include <vector>

class QSettings;
#include <array>
#include <memory>

#include "core/entry/accountregister.h"
#include "ui/appcontext.h"

namespace pk {

class TfraBasFrame;
class HelpWindow;

// Where the window's size is kept between runs: the size of the window when not
// maximised, and whether it was maximised.
struct WindowPlacement {
  QSize size;
  bool maximized = false;
};
// The placement kept in the settings; none (an invalid size) the first time.
WindowPlacement ReadWindowPlacement(QSettings& settings);
void WriteWindowPlacement(QSettings& settings, const WindowPlacement& placement);

class TfrmMain : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPageCount = pk::kPageCount;
  // The smallest size and the size of a first start.
  static constexpr int kMinWidth = 944;
  static constexpr int kMinHeight = 615;

  // Creates the working data module and opens the program folder's data file;
  // throws DbError with the engine's text when it cannot be opened. The folder
  // lock is the program's hold on its folder (a restore needs it).
  // opened: a connection to the folder's data file made already (the start-up
  // gate's), taken over instead of opening the file again.
  TfrmMain(const Clock& clock, Prompter& prompter, const ProgramFolder& folder, FolderLock* lock = nullptr,
           std::unique_ptr<TdmData> opened = {});
  ~TfrmMain() override;

  // Shows the page, made at its first visit and kept; every visit reads its data
  // anew (InitPage). A number outside 0..14 shows no page.
  void ShowPage(PageId page);
  void ShowPage(int n);
  // Shows the register of that account; later visits of the register (Back,
  // Forward, --page 7) show the same account until another is chosen.
  void ShowAccount(const NamedAccount& account);
  // The account the register shows (none chosen: accID 0).
  const NamedAccount& registerAccount() const { return registerAccount_; }
  void setRegisterAccount(const NamedAccount& account) { registerAccount_ = account; }
  void GoUp();
  void GoForward();
  bool CanGoUp() const { return CurrentPage != pageNumber(PageId::Start); }
  bool CanGoForward() const { return CurrentPage != kPageCount - 1; }
  void ResizeCurrentPage();
  void FreePages();

  // The placement to keep (the size before maximising while maximised), and
  // one kept from an earlier run put back, never smaller than the smallest size;
  // it takes effect when the window is shown.
  WindowPlacement placement() const;
  void restorePlacement(const WindowPlacement& placement);
  void showPlaced();

  // Opens the manual at a help context.
  void ShowHelp(int context);
  // The About box: the version and the folders in use.
  void ShowAbout();

  // The page of that number, or none while it has not been shown yet.
  TfraBasFrame* page(int n) const;
  TfraBasFrame* currentPage() const { return page(CurrentPage); }
  AppContext& context() { return *ctx_; }
  TdmData& dmData() { return *dmData_; }
  Navigator& navigator() { return *navigator_; }

  // The number of the page shown (or asked for).
  int CurrentPage = 0;
  QString DataFile;
  QString ImagesDir;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class PageNavigator;
  class PagePrompter;
  void sayHeldMessages();
  TfraBasFrame* EnsurePage(int n);
  void ActivatePage(int n);

  std::unique_ptr<PagePrompter> pagePrompter_;
  std::unique_ptr<TdmData> dmData_;
  std::unique_ptr<Navigator> navigator_;
  std::unique_ptr<AppContext> ctx_;
  std::array<TfraBasFrame*, kPageCount> slots_{};
  QPointer<HelpWindow> help_;
  NamedAccount registerAccount_;
  QPointer<TfraBasFrame> sayAfterDrawing_;  // the page whose messages wait for its first drawing
  bool maximizeOnShow_ = false;
  bool shownOnce_ = false;
};

}  // namespace pk
