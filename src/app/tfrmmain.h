#pragma once
// The main window: a fixed 944 by 615 client area that shows one page at a time.
// It is the navigator of every page (ui/navigator.h) and builds pages from the
// page table (app/pagetable.h).
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "ui/appcontext.h"

namespace pk {

class TfraBasFrame;
class HelpWindow;

class TfrmMain : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPageCount = pk::kPageCount;

  // Creates the working data module and opens the program folder's data file;
  // throws DbError with the engine's text when it cannot be opened. The folder
  // lock is the program's hold on its folder (a restore needs it).
  // opened: a connection to the folder's data file made already (the start-up
  // gate's), taken over instead of opening the file again.
  TfrmMain(const Clock& clock, Prompter& prompter, const ProgramFolder& folder, FolderLock* lock = nullptr,
           std::unique_ptr<TdmData> opened = {});
  ~TfrmMain() override;

  // Shows a fresh instance of the page. A number outside 0..14 shows no page.
  void ShowPage(PageId page);
  void ShowPage(int n);
  void GoUp();
  void GoForward();
  bool CanGoUp() const { return CurrentPage != pageNumber(PageId::Start); }
  bool CanGoForward() const { return CurrentPage != kPageCount - 1; }
  void ResizeCurrentPage();
  void CreatePages();
  void FreePages();

  // Opens the manual at a help context.
  void ShowHelp(int context);
  // The About box: the version and the folders in use.
  void ShowAbout();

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

 private:
  class PageNavigator;
  TfraBasFrame* EnsurePage(int n);
  void ActivatePage(int n);

  std::unique_ptr<TdmData> dmData_;
  std::unique_ptr<Navigator> navigator_;
  std::unique_ptr<AppContext> ctx_;
  std::array<TfraBasFrame*, kPageCount> slots_{};
  QPointer<HelpWindow> help_;
  bool shownOnce_ = false;
};

}  // namespace pk
