#include "app/dialogs/rzframedialog.h"

#include "platform/dialogs/dialogtemplate.h"
#include <gtest/gtest.h>

#include <cstdlib>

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

} // namespace
