#include "app/dialogs/rzframedialog.h"

#include "app/core/system/systeminfo.h"
#include "platform/dialogs/dialogtemplate.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using namespace plat;

// The frame's resource library is the resource folder (here the test data); another folder
// is set before each dialog.
class RZFrameDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_TEST_DATA, 1);
        SetDialogResourceFolder("/elsewhere");
    }
    void TearDown() override {
        SetDialogResourceFolder("");
        unsetenv("ARDENIX_RESOURCES");
    }
};

TEST_F(RZFrameDialogTest, DescriptionComesFromTheFrameLibraryUntilInitialised) {
    RZFrameDialog dialog(510, nullptr);
    EXPECT_EQ(GetDialogResourceFolder(), ARDENIX_TEST_DATA);
    ASSERT_TRUE(dialog.Create(510, nullptr)); // found only in the frame library
    EXPECT_EQ(GetDialogResourceFolder(), "/elsewhere");
    DestroyWindow(dialog.m_hWnd);
}

// A dialog that goes before its initialisation puts the previous folder back as well.
TEST_F(RZFrameDialogTest, DialogDestroyedUninitialisedRestoresTheFolder) {
    {
        RZFrameDialog dialog(510, nullptr);
        EXPECT_EQ(GetDialogResourceFolder(), ARDENIX_TEST_DATA);
    }
    EXPECT_EQ(GetDialogResourceFolder(), "/elsewhere");
}

TEST_F(RZFrameDialogTest, ChessDialogsReadTheDialogLibrary) {
    RZChessDialog dialog(510, nullptr);
    EXPECT_EQ(GetDialogResourceFolder(), ARDENIX_TEST_DATA);
    ASSERT_TRUE(dialog.Create(510, nullptr));
    EXPECT_EQ(GetDialogResourceFolder(), "/elsewhere");
    DestroyWindow(dialog.m_hWnd);
}

// A chess dialog whose own initialisation notes the folder it would load from.
template <class Base> class FolderNotingDialog : public Base {
public:
    FolderNotingDialog() : Base(510, nullptr) {}
    plat::BOOL OnInitDialog() override {
        Base::OnInitDialog();
        folderAfterBase = GetDialogResourceFolder();
        this->EndDialog(IDOK);
        return 1;
    }
    std::string folderAfterBase;
};

// What a subclass loads after its base's initialisation comes from the program again.
TEST_F(RZFrameDialogTest, SubclassInitialisationReadsTheProgramFolder) {
    FolderNotingDialog<RZChessDialog> plain;
    EXPECT_EQ(plain.DoModal(), IDOK);
    EXPECT_EQ(plain.folderAfterBase, "/elsewhere");
    FolderNotingDialog<RZChessTabbedDialog> tabbed;
    EXPECT_EQ(GetDialogResourceFolder(), ARDENIX_TEST_DATA);
    EXPECT_EQ(tabbed.DoModal(), IDOK);
    EXPECT_EQ(tabbed.folderAfterBase, "/elsewhere");
    EXPECT_EQ(GetDialogResourceFolder(), "/elsewhere");
}

// A DoModal refused in the quiet state never initialises the dialog; the folder is back all
// the same once the dialog goes.
TEST_F(RZFrameDialogTest, RefusedDoModalRestoresTheFolderOnDestruction) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("rzframedialog_quiet_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(root / "home");
    const char* savedHome = std::getenv("HOME");
    const std::string oldHome = savedHome ? savedHome : "";
    setenv("HOME", (root / "home").c_str(), 1);
    {
        SystemInfo info((root / "Ardenix11").string().c_str());
        info.SetQuiet(true);
        {
            FolderNotingDialog<RZChessDialog> plain;
            EXPECT_EQ(plain.DoModal(), IDCANCEL);
            EXPECT_TRUE(plain.folderAfterBase.empty());
        }
        EXPECT_EQ(GetDialogResourceFolder(), "/elsewhere");
        {
            FolderNotingDialog<RZChessTabbedDialog> tabbed;
            EXPECT_EQ(tabbed.DoModal(), IDCANCEL);
            EXPECT_FALSE(tabbed.IsInitialised());
        }
        EXPECT_EQ(GetDialogResourceFolder(), "/elsewhere");
        info.SetQuiet(false);
    }
    if (savedHome)
        setenv("HOME", oldHome.c_str(), 1);
    std::filesystem::remove_all(root);
}

} // namespace
