// The award dialog: the award and the user's text centred in italics where the description's
// statics lie, the statics themselves hidden, in the settings' face or else Arial.
#include "app/playwindow/quarndialogs/awarddialog.h"

#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/draw/font.h"
#include "framework/window/zwinit.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The framework's windows inside the dialog paint through the program's message router.
class AwardDialogTest : public QuarnDialogTest {
protected:
    void SetUp() override {
        QuarnDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        ZWExit();
        QuarnDialogTest::TearDown();
    }
};

// The pixels of the painted window that differ from its corner, the background.
int InkPixels(Window& window) {
    const plat::HWND hwnd = window.GetHWND();
    plat::RECT client{};
    plat::GetClientRect(hwnd, &client);
    const plat::HDC dc = plat::GetDC(hwnd);
    const plat::COLORREF background = plat::GetPixel(dc, 0, 0);
    int ink = 0;
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom; ++y)
            ink += plat::GetPixel(dc, x, y) != background;
    plat::ReleaseDC(hwnd, dc);
    return ink;
}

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
        // Both texts are painted where their statics lay.
        EXPECT_GT(InkPixels(*award.GetAwardWindow()), 50);
        EXPECT_GT(InkPixels(*award.GetUserWindow()), 50);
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

// The texts take the frame settings' sans-serif face; without settings or without a face
// there, "Arial".
TEST_F(AwardDialogTest, TheTextsTakeTheSettingsFaceElseArial) {
    FrameParams frame;
    FrameParams* const kept = GetFrameSettings();
    for (const auto& [face, shown] : std::vector<std::pair<const char*, std::string>>{
             {nullptr, "Arial"}, {"", "Arial"}, {"DejaVu Sans", "DejaVu Sans"}}) {
        frame.sansSerifFace = SString(face ? face : "");
        BindFrameSettings(face ? &frame : nullptr);
        CAwardDia dialog(nullptr, SString("Maja Lindqvist"), SString("Expert"));
        std::vector<std::string> faces;
        driver.Arm([&](plat::HWND window) {
            for (Window* text : {dialog.GetAwardWindow(), dialog.GetUserWindow()})
                if (auto* centred = dynamic_cast<CenteredText*>(text))
                    faces.emplace_back(Font(centred->GetTextFont()).GetName().GetStr());
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        dialog.DoModal();
        EXPECT_EQ(faces, (std::vector<std::string>{shown, shown})) << (face ? face : "no settings");
    }
    BindFrameSettings(kept);
}

} // namespace
