// The camera control of the perspective board: the steps of held buttons with the preview
// that leaves the pieces out until the nav timer (driven by hand here) fires, the right click
// that brings a new control, closing, and its screenshot (screenshots/board3d_navcontrol.png).
#include "app/boards/board3d/navcontrol.h"

#include "app/boards/board3d/c3dsettingdia.h"
#include "app/boards/board3d/tests/board3dtesthelpers.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/window/button.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace {

using board3dtest::D3BoardTest;
using board3dtest::Sq;
using board3dtest::StartingPieces;

double Azimuth(D3Vector v) {
    v.ToSpherical();
    return v.z * 180 / std::numbers::pi;
}

class NavControlTest : public D3BoardTest {
protected:
    NavControl& Control() { return *board->GetNavControl(); }
};

TEST_F(NavControlTest, EveryBoardComesWithItsControl) {
    ASSERT_NE(board->GetNavControl(), nullptr);
    EXPECT_EQ(Control().GetOutputSizePixel(), Size(NavControl::kWidth, NavControl::kHeight));
    EXPECT_EQ(Control().GetButton(NavControl::Higher).GetOutputSizePixel(), Size(25, 36));
}

TEST_F(NavControlTest, HeldButtonsPreviewWithoutPiecesUntilTheTimerFires) {
    board->ShowBoard(StartingPieces());
    const D3Solid& king = *board->FindPiece(Sq("e1"));
    const Point onKing = king.screenRect.Center();
    const double before = Azimuth(Settings().observer);
    Control().OnNavButton(NavControl::TurnRight, false);
    EXPECT_NEAR(Azimuth(Settings().observer) - before, 1.2, 1e-6);
    EXPECT_FALSE(Settings().preview);
    EXPECT_FALSE(board->GetNavTimer().IsActive());
    for (int repeat = 0; repeat < 4; ++repeat)
        Control().OnNavButton(NavControl::TurnRight, true);
    EXPECT_NEAR(Azimuth(Settings().observer) - before, 1.2 * 3 + 3.6 * 2, 1e-6);
    EXPECT_TRUE(Settings().preview);
    EXPECT_TRUE(board->GetNavTimer().IsActive());
    EXPECT_EQ(ShadowPixels(), 0); // no pieces, no shadows while previewing
    // The buttons rest: the timer brings the pieces back.
    board->OnNavTimer();
    EXPECT_FALSE(Settings().preview);
    EXPECT_FALSE(board->GetNavTimer().IsActive());
    EXPECT_GT(ShadowPixels(), 100);
    EXPECT_NE(PixelAt(onKing), Settings().ColBG);
}

TEST_F(NavControlTest, ZoomAndDistanceButtonsTakeTheSmallStep) {
    const double zoom = Settings().zoomAngle;
    Control().OnNavButton(NavControl::ZoomIn, false);
    EXPECT_NEAR(Settings().zoomAngle, zoom + 0.02, 1e-12);
    const double distance = Settings().observer.Length();
    Control().OnNavButton(NavControl::Closer, false);
    EXPECT_NEAR(Settings().observer.Length(), distance * 0.8, 1e-9);
}

// A click on a button takes that button's step: the first (Farther) and the last (Zoom out).
TEST_F(NavControlTest, AClickOnAButtonTakesItsOwnStep) {
    const double distance = Settings().observer.Length();
    Control().GetButton(NavControl::Farther).Click();
    EXPECT_NEAR(Settings().observer.Length(), distance * 1.2, 1e-9);
    const double zoom = Settings().zoomAngle;
    Control().GetButton(NavControl::ZoomOut).Click();
    EXPECT_NEAR(Settings().zoomAngle, zoom - 0.02, 1e-12);
    EXPECT_NEAR(Settings().observer.Length(), distance * 1.2, 1e-9);
}

class NavControlSettingsTest : public NavControlTest {
protected:
    void SetUp() override {
        NavControlTest::SetUp();
        plat::EnsureGuiApplication();
    }
    // Opens the settings from the control and ends the dialog with OK.
    void OpenAndConfirm() {
        driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
        Control().OpenSettings();
    }

    RZFrameWinMgr frames;
    ModalDialogDriver driver;
};

// The settings dialog ended with OK while a button was held keeps the preview and its timer:
// the board stays without pieces until the buttons rest. After a click that left no timer
// the board is drawn whole at once.
TEST_F(NavControlSettingsTest, TheDialogKeepsAHeldButtonsPreviewAndDrawsAClickedBoardWhole) {
    board->ShowBoard(StartingPieces());
    Control().OnNavButton(NavControl::TurnRight, true);
    ASSERT_TRUE(Settings().preview);
    OpenAndConfirm();
    EXPECT_TRUE(Settings().preview);
    EXPECT_TRUE(board->GetNavTimer().IsActive());
    EXPECT_EQ(ShadowPixels(), 0);
    board->OnNavTimer();
    EXPECT_FALSE(Settings().preview);
    EXPECT_GT(ShadowPixels(), 100);

    Control().OnNavButton(NavControl::TurnRight, false);
    ASSERT_FALSE(board->GetNavTimer().IsActive());
    OpenAndConfirm();
    EXPECT_FALSE(Settings().preview);
    EXPECT_FALSE(board->GetNavTimer().IsActive());
    EXPECT_GT(ShadowPixels(), 100);
}

TEST_F(NavControlTest, ARightClickBringsANewControlAndClosingLetsItGo) {
    plat::RECT first;
    plat::GetWindowRect(Control().GetHWND(), &first);
    board->GetInlay().MouseButtonDown([&] {
        MouseEvent event(&board->GetInlay(), Point(300, 200));
        event.SetButtonsAndKeys(MouseRight);
        return event;
    }());
    ASSERT_NE(board->GetNavControl(), nullptr);
    plat::RECT placed;
    plat::GetWindowRect(Control().GetHWND(), &placed);
    const Point click = board->GetInlay().OutputToScreenPixel(Point(300, 200));
    EXPECT_NE(placed.left, first.left);
    EXPECT_NEAR(placed.left, click.X() - NavControl::kWidth / 2 + 15, 10);
    EXPECT_FALSE(board->GetInlay().dragInProgress);

    Control().OnNavButton(NavControl::Higher, true);
    EXPECT_TRUE(Settings().preview);
    EXPECT_TRUE(Control().Close());
    EXPECT_EQ(board->GetNavControl(), nullptr);
    EXPECT_FALSE(Settings().preview);
    PumpFor(30); // the closed control goes after 10 ms
}

TEST_F(NavControlTest, Screenshot) {
    Pump();
    Control().Update();
    for (int i = 0; i < NavControl::kCount; ++i)
        Control().GetButton(i).Update();
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(
        plat::SaveWindowImage(Control().GetHWND(), (shots / "board3d_navcontrol.png").string()));

    // Every button shows its own picture, centred: each pixel of the picture inside the
    // button's edges at its place; no two buttons look alike.
    std::set<std::vector<plat::COLORREF>> faces;
    for (int i = 0; i < NavControl::kCount; ++i) {
        BitmapButton& button = Control().GetButton(i);
        const Bitmap picture = button.GetBitmap();
        const Size size = picture.GetSizePixel();
        const Size face = button.GetOutputSizePixel();
        const Point offset((face.Width() - size.Width()) / 2, (face.Height() - size.Height()) / 2);
        const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
        plat::SelectObject(dc, picture.GetHBitmap());
        int differing = 0;
        std::vector<plat::COLORREF> shown;
        const int edge = 3;
        for (int y = edge; y < size.Height() - edge; ++y)
            for (int x = edge; x < size.Width() - edge; ++x) {
                shown.push_back(Pixel(button.GetHWND(), offset.X() + x, offset.Y() + y));
                differing += plat::GetPixel(dc, x, y) != shown.back();
            }
        plat::DeleteDC(dc);
        EXPECT_GT(shown.size(), 50u) << "button " << i;
        EXPECT_EQ(differing, 0) << "button " << i;
        EXPECT_TRUE(faces.insert(shown).second) << "button " << i << " looks like another";
    }
}

} // namespace
