/*
 * Turns a failed print job into a message box: OnPrintJobFailed receives the failure, and
 * MessageOf builds the text from the catalog sentence that TextOf picks.
 */
#include "app/printing/dialogs/printjobreporter.h"

#include "app/core/texts/messagecatalog.h"
#include "platform/system/uiservice.h"

namespace {

// Catalog texts.
constexpr int kPrintingText = 3011;
constexpr int kNoServiceText = 3411;
constexpr int kPrinterGoneText = 3412;
constexpr int kRefusedText = 3413;
constexpr int kUnreadableText = 3414;

int TextOf(plat::PrintJobFailure failure) {
    switch (failure) {
    case plat::PrintJobFailure::NoService:
        return kNoServiceText;
    case plat::PrintJobFailure::PrinterGone:
        return kPrinterGoneText;
    case plat::PrintJobFailure::FileUnreadable:
        return kUnreadableText;
    default:
        // Refused lands here, and so would a failure kind added later.
        return kRefusedText;
    }
}

} // namespace

std::string PrintJobReporter::MessageOf(const std::string& printer, const std::string& title,
                                        plat::PrintJobFailure failure, const std::string& detail) {
    // With printer Office and detail offline, PrinterGone gives the quoted title, the catalog
    // sentence and " (Office): offline"; without a detail it ends in " (Office).". For NoService
    // and FileUnreadable the printer and the detail are left out.
    std::string text = "\"" + title + "\" " + GetPlainMessageText(TextOf(failure)).GetStr();
    // The sentences that name the printer end with it.
    if (failure == plat::PrintJobFailure::PrinterGone || failure == plat::PrintJobFailure::Refused)
        text += " (" + printer + ")" + (detail.empty() ? "." : ": " + detail);
    return text;
}

void PrintJobReporter::OnPrintJobFailed(const std::string& printer, const std::string& title,
                                        plat::PrintJobFailure failure, const std::string& detail) {
    plat::GetUiService().MessageBox(nullptr, MessageOf(printer, title, failure, detail),
                                    GetPlainMessageText(kPrintingText).GetStr(),
                                    plat::MB_OK | plat::MB_ICONERROR);
}
