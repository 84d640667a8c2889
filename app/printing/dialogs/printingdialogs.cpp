#include "app/dialogs/printing/printingdialogs.h"

#include "app/db/playerbase/clistdialog.h"
#include "app/dialogs/printing/listchoicedialog.h"
#include "app/dialogs/printing/printerdialog.h"
#include "app/dialogs/printing/printsetupsheet.h"
#include "app/printing/printmanager.h"
#include "app/printing/rzview.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/shell/rzpreviewview.h"

void InstallPrintingDialogs() {
    PageSetupCmd::Bind(RunPrintSetupSheet);
    PrinterSetupCmd::Bind(RunPrinterSetup);
    PrintManager::BindPrintDialog(AskPrinterChoice);
    CListDialog::SetAnswerer(RunListChoice);
    RZView::BindPreview(ShowPrintPreview);
}
