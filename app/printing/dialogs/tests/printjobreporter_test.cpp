// The message of a printout a system printer did not get: the document's title, why, and the
// printer with the print service's own words where the reason names the printer; shown as an
// error box titled "Printing".
#include "app/printing/dialogs/printjobreporter.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/system/uiservice.h"

#include <ostream>
#include <string>

namespace {

// The printer name and the document title are fixed in the test body, so a row varies just the
// reason, the service's words and the expected text.
struct FailureCase {
    const char* name;
    plat::PrintJobFailure failure;
    const char* detail;
    const char* message;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name and not a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

class PrintJobMessage : public EntryDialogTest,
                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintJobMessage, NamesTheDocumentAndWhy) {
    const FailureCase& c = GetParam();
    // The printer comes first and the document second; both are plain strings, so swapping them
    // would still compile.
    EXPECT_EQ(PrintJobReporter::MessageOf("Aardvark", "Fischer - Tal", c.failure, c.detail),
              c.message);
}

// Where the printer is named, a detail follows a colon and takes the place of the full stop:
// Refused with "paper jam" ends in "(Aardvark): paper jam", with an empty detail in "(Aardvark).".
// NoService drops even a detail that is given. The names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Failures, PrintJobMessage,
    ::testing::Values(
        FailureCase{"NoService", plat::PrintJobFailure::NoService, "",
                    "\"Fischer - Tal\" was not printed: the print service does not answer."},
        FailureCase{"NoServiceLeavesTheDetailOut", plat::PrintJobFailure::NoService, "refused",
                    "\"Fischer - Tal\" was not printed: the print service does not answer."},
        FailureCase{"PrinterGone", plat::PrintJobFailure::PrinterGone, "",
                    "\"Fischer - Tal\" was not printed: the printer is no longer there "
                    "(Aardvark)."},
        FailureCase{"PrinterGoneWithDetail", plat::PrintJobFailure::PrinterGone, "not found",
                    "\"Fischer - Tal\" was not printed: the printer is no longer there "
                    "(Aardvark): not found"},
        FailureCase{"Refused", plat::PrintJobFailure::Refused, "",
                    "\"Fischer - Tal\" was not printed: the printer refused it (Aardvark)."},
        FailureCase{"RefusedWithDetail", plat::PrintJobFailure::Refused, "paper jam",
                    "\"Fischer - Tal\" was not printed: the printer refused it (Aardvark): "
                    "paper jam"},
        FailureCase{"FileUnreadable", plat::PrintJobFailure::FileUnreadable, "",
                    "\"Fischer - Tal\" was not printed: its file could not be read."}),
    [](const auto& info) { return std::string(info.param.name); });

// The listener shows the message in an error box with the printing caption.
TEST_F(EntryDialogTest, AFailedJobShowsAnErrorBox) {
    plat::RecordingUiService ui;
    // The service is global and ui lives on this stack frame, so the previous one is kept to be
    // put back.
    plat::UiService* previous = plat::SetUiService(&ui);
    PrintJobReporter reporter;
    reporter.OnPrintJobFailed("Aardvark", "Fischer - Tal", plat::PrintJobFailure::Refused, "");
    // Restored before the checks, because a failing ASSERT leaves the function at once and would
    // keep a pointer to the dead ui installed.
    plat::SetUiService(previous);
    // An ASSERT and not an EXPECT, since the lines below index the first box.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "\"Fischer - Tal\" was not printed: the printer refused it (Aardvark).");
    EXPECT_EQ(ui.boxes[0].caption, "Printing");
    EXPECT_EQ(ui.boxes[0].type, plat::MB_OK | plat::MB_ICONERROR);
}

} // namespace
