// The EPD file chooser: what it offers and what the user's choice in the file dialog gives.
#include "app/dialogs/selectepdfiledialog.h"

#include "app/dialogs/tests/modaldialogdriver.h"
#include "platform/dialogs/filedialog.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SelectEpdFileDialogTest, OffersEpdFilesInTheFolder) {
    SelectEpdFileDialog chooser(nullptr, SString("/data/positions"));
    EXPECT_EQ(std::string(chooser.GetFileName().GetStr()), "/data/positions/*.epd");
    EXPECT_EQ(std::string(chooser.GetDefaultExtension().GetStr()), "epd");
    ASSERT_EQ(chooser.GetFilters().size(), 1u);
    EXPECT_EQ(std::string(chooser.GetFilters()[0].second.GetStr()), "*.epd");
    SelectEpdFileDialog inFolderWithSlash(nullptr, SString("/data/"));
    EXPECT_EQ(std::string(inFolderWithSlash.GetFileName().GetStr()), "/data/*.epd");
    SelectEpdFileDialog noFolder(nullptr, SString());
    EXPECT_EQ(std::string(noFolder.GetFileName().GetStr()), "*.epd");
}

TEST(SelectEpdFileDialogTest, ChoiceAndCancel) {
    plat::EnsureGuiApplication();
    ModalDialogDriver driver;
    SelectEpdFileDialog chooser(nullptr, SString("/tmp"));
    // DoModal does not return until the dialog is closed, so the action that fills in and closes
    // it has to be armed first.
    driver.Arm([](plat::HWND dialog) {
        // The typed name has neither folder nor extension. The result "/tmp/tests.epd" takes the
        // folder from the constructor and the ending from the default extension.
        plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), "tests");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(chooser.DoModal());
    EXPECT_EQ(std::string(chooser.GetFileName().GetStr()), "/tmp/tests.epd");
    SelectEpdFileDialog cancelled(nullptr, SString("/tmp"));
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(cancelled.DoModal());
}

} // namespace
