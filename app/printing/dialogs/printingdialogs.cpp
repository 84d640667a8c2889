/*
 * Hands the printing dialogs to the commands, print views and selection output that call them
 * later, and registers one listener for failed print jobs.
 */
#include "app/printing/dialogs/printingdialogs.h"

#include "app/db/playerbase/clistdialog.h"
#include "app/dbwindow/selectionoutput.h"
#include "app/printing/dialogs/listchoicedialog.h"
#include "app/printing/dialogs/printerdialog.h"
#include "app/printing/dialogs/printjobreporter.h"
#include "app/printing/dialogs/printsetupsheet.h"
#include "app/printing/printmanager.h"
#include "app/printing/printpreviewwindow.h"
#include "app/printing/rzview.h"
#include "app/printing/textexportdialogs/textexportsheet.h"
#include "app/shell/rzframewndcommandmgr.h"

void InstallPrintingDialogs() {
    // Printouts a system printer did not get are told to the user for the program's run.
    static PrintJobReporter reporter;
    // The hook takes a pointer, so the reporter must outlive this call. As a function-local static
    // it does, and a later call would pass the same object.
    plat::SetPrintJobListener(&reporter);
    PageSetupCmd::Bind(RunPrintSetupSheet);
    PrinterSetupCmd::Bind(RunPrinterSetup);
    PrintManager::BindPrintDialog(AskPrinterChoice);
    CListDialog::SetAnswerer(RunListChoice);
    RZView::BindPreview(ShowPrintPreview);
    SelectionOutput::BindPreview(RZView::PreviewSelection);
    SelectionOutput::BindFileChoice(ChooseTextExportFile);
}
