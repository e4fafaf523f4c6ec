/*
 * Income items page: TfraSetupItems configured with the income texts and item type. It supplies
 * the income item dialog, which the base class runs and then deletes.
 */
#include "setup/tfrasetupincome.h"

#include "setup/tfrmitemdlg.h"

namespace pk {

TfraSetupIncome::TfraSetupIncome(AppContext& context, QWidget* parent)
    : TfraSetupItems(context, parent,
                     Texts{PageId::SetupIncome, QStringLiteral("Income Items Selection"), QStringLiteral("My Income Items"),
                           QStringLiteral("Drag and drop one of your income items here to delete it")},
                     ItemTexts{ItemType::Income, QStringLiteral("Income Items Setup"), QStringLiteral("Income item")}) {}

TfrmItemDlg* TfraSetupIncome::createDialog(ItemRecord& item, bool existing) {
  return new TfrmIncomeDlg(ctx, item, existing, this);
}

}  // namespace pk
