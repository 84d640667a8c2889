// The starting-position dialog of a theme blitz game: the whole diagram drawn beside the
// description, the flags stored on OK and kept on Cancel, the shown flag set either way, a
// failure during the run taken as no confirmation, and the description shown when no picture
// can be drawn.
#include "app/playwindow/quarndialogs/themeblitzdialog.h"

#include "app/chess/position.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "framework/window/window.h"

#include <stdexcept>

namespace {

// A theme game with its description.
class ThemeGame : public ThemeBlitz {
public:
    SString GetStartPosition(Position& position) const override {
        position.SetStartPosition();
        return SString("Greek gift: the bishop takes on h7.");
    }
};

// A theme game whose start cannot be read.
class BrokenThemeGame : public ThemeBlitz {
public:
    SString GetStartPosition(Position&) const override {
        throw std::runtime_error("no theme game");
    }
};

// A dialog that can draw no picture.
class PicturelessDialog : public CThemeBlitzDia {
public:
    using CThemeBlitzDia::CThemeBlitzDia;

protected:
    Bitmap DrawPosition(const Position&) override { return Bitmap(); }
};

using ThemeBlitzDialogTest = QuarnDialogTest;

TEST_F(ThemeBlitzDialogTest, ShowsThePositionBesideTheDescriptionAndStoresTheFlags) {
    ThemeGame record;
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Starting position");
        EXPECT_EQ(Text(dialog, CThemeBlitzDia::kDescription),
                  "Greek gift: the bishop takes on h7.");
        const plat::RECT picture = RectInDialog(dialog, CThemeBlitzDia::kPicture);
        const plat::RECT text = RectInDialog(dialog, CThemeBlitzDia::kDescription);
        EXPECT_EQ(text.left, picture.right + CThemeBlitzDia::kGap);
        EXPECT_EQ(text.bottom - text.top, picture.bottom - picture.top);
        const plat::RECT ok = RectInDialog(dialog, plat::IDOK);
        EXPECT_GE(ok.top, picture.bottom + CThemeBlitzDia::kGap);
        Screenshot(dialog, "theme_blitz_dialog");
        ClickCheck(dialog, CThemeBlitzDia::kLearn);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunStartingPositionDialog(record));
    EXPECT_TRUE(record.shown);
    EXPECT_TRUE(record.learnMoves);
    EXPECT_FALSE(record.switchColour);
}

TEST_F(ThemeBlitzDialogTest, CancelKeepsTheFlagsButTheDialogCountsAsShown) {
    ThemeGame record;
    record.switchColour = true;
    driver.Arm([](plat::HWND dialog) {
        EXPECT_TRUE(Checked(dialog, CThemeBlitzDia::kSwitch));
        ClickCheck(dialog, CThemeBlitzDia::kSwitch);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunStartingPositionDialog(record));
    EXPECT_TRUE(record.shown);
    EXPECT_TRUE(record.switchColour);
}

// The diagram of the whole board, 200 pixels square, takes the picture control's place.
TEST_F(ThemeBlitzDialogTest, ThePictureIsTheWholeDiagramInItsControlsPlace) {
    ThemeGame record;
    CThemeBlitzDia dialog(nullptr, record);
    driver.Arm([&](plat::HWND window) {
        Window* picture = dialog.GetPictureWindow();
        EXPECT_NE(picture, nullptr);
        if (picture) {
            EXPECT_EQ(picture->GetSizePixel().Width(), 200);
            EXPECT_EQ(picture->GetSizePixel().Height(), 200);
        }
        const plat::RECT control = RectInDialog(window, CThemeBlitzDia::kPicture);
        EXPECT_EQ(control.right - control.left, 200);
        EXPECT_EQ(control.bottom - control.top, 200);
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
}

// A failure while the dialog is prepared answers "not confirmed"; the dialog counts as shown
// and the flags stay.
TEST_F(ThemeBlitzDialogTest, AFailureDuringTheRunIsNoConfirmation) {
    BrokenThemeGame record;
    record.learnMoves = true;
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_FALSE(RunStartingPositionDialog(record));
    EXPECT_TRUE(record.shown);
    EXPECT_TRUE(record.learnMoves);
    EXPECT_FALSE(record.switchColour);
}

TEST_F(ThemeBlitzDialogTest, WithoutAPictureTheDescriptionIsStillShown) {
    ThemeGame record;
    PicturelessDialog dialog(nullptr, record);
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(dialog.GetPictureWindow(), nullptr);
        EXPECT_EQ(Text(window, CThemeBlitzDia::kDescription),
                  "Greek gift: the bishop takes on h7.");
        EXPECT_TRUE(plat::IsWindowVisible(plat::GetDlgItem(window, CThemeBlitzDia::kDescription)));
        Screenshot(window, "theme_blitz_dialog_without_picture");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
}

} // namespace
