#pragma once
// The base of every page: a white page with the toolbar along its bottom edge.
#include <QFrame>
#include <QLabel>

#include "ui/appcontext.h"
#include "ui/guard.h"
#include "ui/imagebutton.h"

namespace pk {

class TfraBasFrame : public QFrame {
  Q_OBJECT
 public:
  explicit TfraBasFrame(AppContext& ctx, QWidget* parent = nullptr);

  // Called each time the page is shown, before it becomes visible.
  virtual void InitPage() {}

  // The area above the toolbar where a page puts its content.
  QWidget* content() const { return content_; }
  AppContext& context() const { return ctx; }

  // Places the toolbar's picture buttons; a hidden button takes no room.
  void layoutToolbar();

  QWidget* pnTop;           // the toolbar along the bottom edge
  QFrame* TopLine;          // the green line along the toolbar's top
  QLabel* ImgLogo;          // the logo at the toolbar's left
  QLabel* lbTitle;          // the page title, never shown
  ImageButton* btnBack;     // Back (Navigator::up)
  ImageButton* btnNext;     // Forward
  ImageButton* btnHelp2;    // a second help button, hidden
  ImageButton* btnInfo;
  ImageButton* btnHelp;
  ImageButton* btnTrash;    // the recycle bin of the setup list pages
  ImageButton* btnUnlock;   // the open password (setup hub)
  ImageButton* btnBackup;   // backup and restore (start page)
  QWidget* JvImgBtn4;       // an empty 30-pixel gap among the right-hand buttons, hidden
  ImageButton* btnPrint;
  ImageButton* btnImport;
  ImageButton* btnGlass;    // the register's search
  QWidget* pnTopContent4;   // the centred group of the four area buttons below
  ImageButton* btnHome;
  ImageButton* btnSmallSetup;
  ImageButton* btnSmallEnter;
  ImageButton* btnSmallView;

 public slots:
  void btnHomeClick();
  void btnSmallSetupClick();
  void btnSmallEnterClick();
  void btnSmallViewClick();
  void btnBackClick();
  void btnNextClick();
  void btnHelp2Click();
  void btnInfoClick();  // the About box

 protected:
  // Lays the page out for its size and enables Back and Forward.
  virtual void FrameResize();
  void resizeEvent(QResizeEvent* event) override;
  // A kept page shows the password option as it is now.
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void refreshUnlockPicture();
  // Shows another page (nothing while the page lives outside the main window).
  void go(PageId page) { if (ctx.navigator) ctx.navigator->show(page); }
  // Runs a handler that goes on after an error: the error is shown, the rest of
  // the handler is skipped, and what follows the call still runs.
  template <typename F>
  bool guarded(F&& handler) { return Guarded(ctx.prompter, handler); }

  AppContext& ctx;

 private:
  ImageButton* makeToolButton(int normal, int hover, const QString& hint);
  QWidget* content_;
  bool built_ = false;
};

}  // namespace pk
