// The award dialog: the award and the user's text centred in italics where the description's
// statics lie, the statics themselves hidden.
#include "app/play/quarndialogs/awarddialog.h"

#include "app/play/quarndialogs/tests/quarndialogtesthelpers.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/draw/font.h"

namespace {

using AwardDialogTest = QuarnDialogTest;

TEST_F(AwardDialogTest, ShowsTheCentredTextsInsteadOfTheStatics) {
    bool shown = false;
    CAwardDia award(nullptr, SString("Maja Lindqvist"), SString("You are now a club player!"));
    driver.Arm([&](plat::HWND dialog) {
        for (Window* text : {award.GetAwardWindow(), award.GetUserWindow()})
            ASSERT_NE(text, nullptr);
        EXPECT_EQ(plat::GetWindowText(dialog), "Award");
        for (int id : {CAwardDia::kAwardStatic, CAwardDia::kUserStatic})
            EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(dialog, id))) << id;
        Screenshot(dialog, "award_dialog");
        shown = true;
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    award.DoModal();
    EXPECT_TRUE(shown);
}

// The texts go to their centred windows in italics, each where its static lies.
TEST_F(AwardDialogTest, TheTextsAreItalicAndGoToTheirPlaces) {
    CAwardDia dialog(nullptr, SString("Maja Lindqvist"), SString("Expert"));
    driver.Arm([&](plat::HWND window) {
        auto* award = dynamic_cast<CenteredText*>(dialog.GetAwardWindow());
        auto* user = dynamic_cast<CenteredText*>(dialog.GetUserWindow());
        ASSERT_NE(award, nullptr);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(std::string(award->GetText().GetStr()), "Expert");
        EXPECT_EQ(std::string(user->GetText().GetStr()), "Maja Lindqvist");
        EXPECT_TRUE(award->IsVisible());
        Font font = award->GetTextFont();
        EXPECT_TRUE(font.IsItalic());
        EXPECT_EQ(font.GetHeight(), CAwardDia::kTextHeight);
        // The award's window lies above the user's, as their statics do.
        EXPECT_LT(award->GetPosPixel().Y(), user->GetPosPixel().Y());
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    dialog.DoModal();
}

} // namespace
