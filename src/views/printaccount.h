#pragma once
// The "Print Account" dialog for the current account, as the register's Print
// button opens it.
class QWidget;

namespace pk {

struct AppContext;

void ShowPrintAccount(AppContext& ctx, QWidget* parent);

}  // namespace pk
