#pragma once
// The pages of the main window and the one way a page moves between them.
// Pages and dialogs reach the navigator through their context:
//
//   ctx.navigator->show(PageId::Register);
//
// The shell's page table (app/pagetable.h) gives every page its class, its number
// on the command line, the page Back leads to and its help context.
namespace pk {

struct NamedAccount;

// In the order of their numbers 0 to 14; Forward goes to the next one.
enum class PageId {
  Start,             // 0: the start page
  Setup,             // 1: the setup hub
  SetupAccounts,     // 2
  SetupIncome,       // 3
  SetupOutgoings,    // 4
  SetupBudget,       // 5
  EnterInfo,         // 6: the enter-info hub
  Register,          // 7: an account's register
  Views,             // 8: the view hub
  AnnualBudget,      // 9
  Forecast,          // 10: forecast to year end
  PieBudget,         // 11: the budget pie (not offered on the view hub)
  PieYearToDate,     // 12: the year-to-date pies
  YearToDateTable,   // 13
  YearToDateGraphs,  // 14
};

constexpr int kPageCount = 15;
constexpr int pageNumber(PageId page) { return int(page); }

class Navigator {
 public:
  virtual ~Navigator() = default;

  // Shows the page, which reads its data anew. A page is made at its first
  // visit and kept for the later ones.
  virtual void show(PageId page) = 0;
  // Shows the register of that account: the account is the register page's
  // argument, kept by the window for the later visits of the register.
  virtual void showAccount(const NamedAccount& account) = 0;
  // Back: the page above the one shown (the hubs lead home, the setup pages to
  // the setup hub, others to the page before).
  virtual void up() = 0;
  // Forward: the next page by number.
  virtual void forward() = 0;
  virtual bool canGoUp() const = 0;
  virtual bool canGoForward() const = 0;
  virtual PageId current() const = 0;
  // The page shown reads its data afresh (after its data changed under it).
  void reshow() { show(current()); }

  // The manual at a help context; the page shown's own context when 0 is given.
  virtual void showHelp(int context = 0) = 0;
  // The About box: the program's version and the folders it works on.
  virtual void showAbout() = 0;
};

}  // namespace pk
