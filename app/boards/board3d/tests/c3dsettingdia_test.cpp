// The settings dialog of the perspective board run modally over an open board: what it stores
// on OK (numbers kept in range, a low light without shadows, smooth animation), that Defaults
// and Cancel change nothing, that Apply draws the open board again, and its screenshot
// (screenshots/board3d_settingsdialog.png).
#include "app/boards/board3d/c3dsettingdia.h"

#include "app/boards/board3d/tests/board3dtesthelpers.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/trackbarcontrol.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using board3dtest::D3BoardTest;
using board3dtest::StartingPieces;

// Each test runs the modal dialog over the fixture's open board: Run arms a script that types,
// slides and clicks in the dialog, and the test then reads the outcome from the global settings or
// from the board's image.
class C3DSettingDiaTest : public D3BoardTest {
protected:
    void SetUp() override {
        D3BoardTest::SetUp();
        plat::EnsureGuiApplication();
    }
    // Runs the dialog over the board with the script; answers whether it ended with OK.
    bool Run(const std::function<void(plat::HWND)>& script) {
        // The call below returns when the dialog has ended, so the script has to be armed before
        // it and has to finish by clicking OK or Cancel itself.
        driver.Arm(script);
        return RunD3SettingDialog(nullptr, board.get());
    }
    static void Type(plat::HWND dialog, int id, const std::string& text) {
        plat::SetWindowText(plat::GetDlgItem(dialog, id), text);
    }
    static void Slide(plat::HWND dialog, int id, int position) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::TBM_SETPOS, 1, position);
    }
    static void Check(plat::HWND dialog, int id, bool on) {
        CheckButton(plat::GetDlgItem(dialog, id), on);
    }
    // Paints the window and every window inside it, then writes screenshots/<name>.png.
    static void Screenshot(plat::HWND dialog, const std::string& name) {
        // A std::function rather than auto, because the lambda calls itself and needs a declared
        // name to capture. A parent is painted before its children.
        const std::function<void(plat::HWND)> paint = [&paint](plat::HWND window) {
            plat::UpdateWindow(window);
            for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
                 child = plat::GetWindow(child, plat::GW_HWNDNEXT))
                paint(child);
        };
        paint(dialog);
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(plat::SaveWindowImage(dialog, (shots / (name + ".png")).string()));
    }

    RZFrameWinMgr frames;
    ModalDialogDriver driver;
};

// One row of dialog input and the settings expected after OK. Square size and margin are typed in
// tenths of the stored unit: "58" is stored as 5.8 and a margin of "10" as 1.0.
struct NumberCase {
    const char* name;
    const char* rotation;
    const char* squareSize;
    const char* margin;
    const char* animation;
    std::int16_t rotationStored;
    double squareSizeStored;
    double marginStored;
    std::int16_t animationStored;
    bool smooth;
};

class C3DSettingDiaNumberTest : public C3DSettingDiaTest,
                                public ::testing::WithParamInterface<NumberCase> {};

TEST_P(C3DSettingDiaNumberTest, OkStoresNumbersInTheirRanges) {
    const NumberCase& c = GetParam();
    EXPECT_TRUE(Run([&c](plat::HWND dialog) {
        Type(dialog, C3DSettingDia::kRotation, c.rotation);
        Type(dialog, C3DSettingDia::kSquareSize, c.squareSize);
        Type(dialog, C3DSettingDia::kMargin, c.margin);
        Type(dialog, C3DSettingDia::kAnimation, c.animation);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(Settings().Rotation, c.rotationStored);
    EXPECT_EQ(Settings().SqSize, c.squareSizeStored);
    EXPECT_EQ(Settings().BoardMargin, c.marginStored);
    EXPECT_EQ(Settings().Animation, c.animationStored);
    EXPECT_EQ(Settings().SmoothAnim, c.smooth);
}

// The rows show ranges of 4 to 80 for the rotation, 2.0 to 10.0 for the square size and 0.1 to
// 20.0 for the margin. "999" means 99.9 and is cut to 10.0 or 20.0; "5" means 0.5 and is raised to
// 2.0. Text that is no number ends at the lower bounds. Speed 1 is the one row that turns
// SmoothAnim on. The names become part of the test names, so they have to be valid there, without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Entries, C3DSettingDiaNumberTest,
    ::testing::Values(
        NumberCase{"AboveTheRanges", "99", "999", "999", "9", 80, 10.0, 20.0, 9, false},
        NumberCase{"BelowTheRanges", "2", "5", "0", "0", 4, 2.0, 0.1, 0, false},
        NumberCase{"NotNumbers", "x", "", "-", "y", 4, 2.0, 0.1, 0, false},
        NumberCase{"AnimationOneIsSmooth", "26", "58", "10", "1", 26, 5.8, 1.0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(C3DSettingDiaTest, ALowLightSwitchesShadowsOff) {
    struct Case {
        int elevation;
        bool shadows;
    };
    for (const Case& c : {Case{0, false}, Case{30, true}, Case{100, true}}) {
        // The case before may have stored false, so the setting starts from true again. The box is
        // ticked as well, which leaves the slider to switch the shadows off.
        Settings().Shadows = true;
        EXPECT_TRUE(Run([&c](plat::HWND dialog) {
            Check(dialog, C3DSettingDia::kShadows, true);
            Slide(dialog, C3DSettingDia::kElevation, c.elevation);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        }));
        EXPECT_EQ(Settings().Shadows, c.shadows) << c.elevation;
        // A copy is turned to spherical form, so the stored light stays as it is. Its y falls as
        // the slider rises: 0 gives 1.57, 30 gives 1.27 and 100 gives 0.57.
        D3Vector light = Settings().light.Direction();
        light.ToSpherical();
        EXPECT_NEAR(light.y, (157 - c.elevation) / 100.0, 1e-6);
    }
}

// The piece model's buttons show the stored model, the first and the last; the one chosen
// is stored, the first one included.
TEST_F(C3DSettingDiaTest, ThePieceModelButtonsShowAndStoreTheModel) {
    for (const std::int16_t stored : {std::int16_t(2), std::int16_t(0)}) {
        Settings().Pieces = stored;
        // Each round picks the opposite end, so the change is tried from model 2 to 0 and from 0
        // to 2.
        const int chosen = stored == 0 ? 2 : 0;
        EXPECT_TRUE(Run([stored, chosen](plat::HWND dialog) {
            for (std::size_t i = 0; i < C3DSettingDia::kPieceModels.size(); ++i)
                EXPECT_EQ(IsButtonChecked(plat::GetDlgItem(dialog, C3DSettingDia::kPieceModels[i])),
                          int(i) == stored)
                    << "model " << stored << ", button " << i;
            // Every button is set, on or off, so that just the chosen one is on when OK is
            // clicked.
            for (std::size_t i = 0; i < C3DSettingDia::kPieceModels.size(); ++i)
                Check(dialog, C3DSettingDia::kPieceModels[i], int(i) == chosen);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        }));
        EXPECT_EQ(Settings().Pieces, chosen);
    }
}

TEST_F(C3DSettingDiaTest, DefaultsThenCancelChangesNothing) {
    // Values unlike the defaults make a write by the Defaults button show up: the fields change to
    // 26 and 58 while the settings must keep 12 and 7.0.
    Settings().Rotation = 12;
    Settings().SqSize = 7.0;
    Settings().observer = {10, 10, 40};
    EXPECT_FALSE(Run([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, C3DSettingDia::kDefaults);
        EXPECT_EQ(plat::GetWindowText(plat::GetDlgItem(dialog, C3DSettingDia::kRotation)), "26");
        EXPECT_EQ(plat::GetWindowText(plat::GetDlgItem(dialog, C3DSettingDia::kSquareSize)), "58");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    }));
    EXPECT_EQ(Settings().Rotation, 12);
    EXPECT_EQ(Settings().SqSize, 7.0);
    EXPECT_EQ(Settings().observer, (D3Vector{10, 10, 40}));
}

// The same click on Defaults, but OK stores it. The script touches no field for the observer or
// the light, yet both have to be back at their defaults.
TEST_F(C3DSettingDiaTest, DefaultsThenOkAlsoResetsTheView) {
    Settings().Rotation = 12;
    Settings().observer = {10, 10, 40};
    EXPECT_TRUE(Run([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, C3DSettingDia::kDefaults);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_EQ(Settings().Rotation, 26);
    EXPECT_EQ(Settings().observer, (D3Vector{57, -1, 83}));
    EXPECT_EQ(Settings().light.Direction(), (D3Vector{66, -166, 102}));
}

TEST_F(C3DSettingDiaTest, ApplyDrawsTheOpenBoardAgain) {
    board->ShowBoard(StartingPieces());
    // Cancel ends the dialog, so Run answers false although Apply has stored its values.
    EXPECT_FALSE(Run([this](plat::HWND dialog) {
        Check(dialog, C3DSettingDia::kShadows, false);
        Type(dialog, C3DSettingDia::kRotation, "8");
        ModalDialogDriver::Click(dialog, C3DSettingDia::kApply);
        // The board shows the new settings while the dialog is still open.
        EXPECT_FALSE(Settings().Shadows);
        EXPECT_EQ(Settings().Rotation, 8);
        // This reads the board's image, so it tests the redraw itself and not just the stored
        // setting.
        EXPECT_EQ(ShadowPixels(), 0);
        Screenshot(dialog, "board3d_settingsdialog");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    }));
    // Cancel keeps what Apply stored.
    EXPECT_EQ(Settings().Rotation, 8);
    EXPECT_EQ(board->Pieces().Count(), 32);
    // The light was stored from the slider's whole steps, so the squares are shaded anew.
    const auto& e4 = board->BoardSolids().At(board3dtest::Sq("e4"))->faces[0];
    // No piece stands on e4 in the starting position, so its centre is expected to show the
    // square's own face.
    EXPECT_EQ(PixelAt(CentreOf(board3dtest::Sq("e4"))), D3BoardWin::ShadeColor(e4.color, e4.shade));
}

} // namespace
