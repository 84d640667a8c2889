// The starting-position dialog of a theme blitz game: the position drawn beside the
// description, the flags stored on OK and kept on Cancel, the shown flag set either way, and
// the description shown when no picture can be drawn.
#include "app/playwindow/quarndialogs/themeblitzdialog.h"

#include "app/chess/position.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"

namespace {

// A theme game with its description.
class ThemeGame : public ThemeBlitz {
public:
    SString GetStartPosition(Position& position) const override {
        position.SetStartPosition();
        return SString("Greek gift: the bishop takes on h7.");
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
