// Print setup: File > Page Setup opens the print setup sheet and File > Printer Setup the
// printer dialog of the PDF printer, each painted over the play frame and closed by Escape.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using PrintSetupPath = DesktopTest;

// The two halves share one play frame and run in order; a failed ASSERT ends the test, so the
// printer half runs only once the sheet has closed.
TEST_F(PrintSetupPath, PageSetupAndPrinterSetupOpenTheirDialogs) {
    WindowId portal = StartToPortal();
    // The shot streamed into an assertion is taken only when that assertion fails.
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Page Setup", kWait))
        << desk.Shot("no-file-menu");
    WindowId sheet = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sheet, 0u) << "File > Page Setup showed nothing; " << desk.Shot("no-sheet");
    // A wrong title is recorded without ending the test, so the sheet is still painted, shot and
    // closed.
    EXPECT_NE(desk.WindowTitle(sheet).find("Page Setup"), std::string::npos)
        << desk.WindowTitle(sheet) << "; " << desk.Shot("not-the-sheet");
    const Rect sheetArea = desk.WindowRect(sheet);
    // The wait's result is not checked: a sheet still unpainted after kWait fails nothing here and
    // shows only in the shot.
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, sheetArea); },
                       kWait);
    desk.Shot("page-setup");
    desk.Key("Escape");
    // The sheet has to be gone first, since the next search excludes only the portal and the frame
    // and could take a lingering sheet for the printer dialog.
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("sheet-stays");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Printer Setup", kWait))
        << desk.Shot("no-file-menu-again");
    WindowId printer = WaitForOtherWindow({portal, frame});
    ASSERT_NE(printer, 0u) << "File > Printer Setup showed nothing; " << desk.Shot("no-printer");
    EXPECT_NE(desk.WindowTitle(printer).find("Printer"), std::string::npos)
        << desk.WindowTitle(printer) << "; " << desk.Shot("not-the-printer-dialog");
    const Rect printerArea = desk.WindowRect(printer);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, printerArea); },
                       kWait);
    desk.Shot("printer-setup");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(printer, kWait)) << desk.Shot("printer-dialog-stays");
}

} // namespace
} // namespace desktoptest
