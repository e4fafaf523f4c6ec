/*
 * Lists every page once, in the order of the PageId numbers, so PageEntryOf can index the array by
 * a page's number. Each row gives the caption that --help prints, the page Back leads to, the
 * manual's help context and a factory for the page's frame. The make template turns each page
 * class into such a factory.
 */
#include "app/pagetable.h"

#include "entry/tfraenterinfo.h"
#include "entry/tfraenterinfoaccountdetails.h"
#include "setup/tfrasetup.h"
#include "setup/tfrasetupaccounts.h"
#include "setup/tfrasetupbudget.h"
#include "setup/tfrasetupincome.h"
#include "setup/tfrasetupoutgoings.h"
#include "start/tfrastart.h"
#include "views/tfraview.h"
#include "views/tfraviewbudgetannual.h"
#include "views/tfraviewforecastyearend.h"
#include "views/tfraviewpiechart1.h"
#include "views/tfraviewpiechart2.h"
#include "views/tfraviewyear1.h"
#include "views/tfraviewyear2.h"

namespace pk {

namespace {
// Page must be constructible from (AppContext&, QWidget*) and convert to TfraBasFrame*.
template <class Page>
TfraBasFrame* make(AppContext& ctx, QWidget* parent) {
  return new Page(ctx, parent);
}
}  // namespace

const std::array<PageEntry, kPageCount>& PageTable() {
  using P = PageId;
  // The position of a row must equal its page's number, because PageEntryOf indexes by that
  // number. From the annual budget onwards, Back leads each view page to the one before it rather
  // than to Views. The budget pie's context 0 means it has no manual section.
  static const std::array<PageEntry, kPageCount> table = {{
      {P::Start, "start", P::Start, 1004, make<TfraStart>},
      {P::Setup, "set-up", P::Start, 1005, make<TfraSetup>},
      {P::SetupAccounts, "accounts", P::Setup, 1007, make<TfraSetupAccounts>},
      {P::SetupIncome, "income items", P::Setup, 1008, make<TfraSetupIncome>},
      {P::SetupOutgoings, "outgoing items", P::Setup, 1009, make<TfraSetupOutgoings>},
      {P::SetupBudget, "budget", P::Setup, 1010, make<TfraSetupBudget>},
      {P::EnterInfo, "enter info", P::Start, 1013, make<TfraEnterInfo>},
      {P::Register, "register", P::EnterInfo, 1014, make<TfraEnterInfoAccountDetails>},
      {P::Views, "views", P::Start, 1017, make<TfraView>},
      {P::AnnualBudget, "annual budget", P::Views, 1019, make<TfraViewBudgetAnnual>},
      {P::Forecast, "forecast", P::AnnualBudget, 1023, make<TfraViewForecastYearEnd>},
      {P::PieBudget, "budget pie", P::Forecast, 0, make<TfraViewPieChart1>},
      {P::PieYearToDate, "year-to-date pies", P::PieBudget, 1022, make<TfraViewPieChart2>},
      {P::YearToDateTable, "year-to-date table", P::PieYearToDate, 1020, make<TfraViewYear1>},
      {P::YearToDateGraphs, "year-to-date graphs", P::YearToDateTable, 1021, make<TfraViewYear2>},
  }};
  return table;
}

// This relies on the row order above; a row out of place would give another page's entry.
const PageEntry& PageEntryOf(PageId page) { return PageTable()[size_t(pageNumber(page))]; }

std::optional<PageId> PageOfNumber(int number) {
  // Numbers -1 and 15 give nothing; 14 gives YearToDateGraphs, the last row.
  if (number < 0 || number >= kPageCount) return std::nullopt;
  return PageId(number);
}

}  // namespace pk
