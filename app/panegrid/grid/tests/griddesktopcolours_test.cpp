// A grid window on a desktop that sets a dark palette (Breeze Dark, set as Qt's platform theme
// sets it): the frame's design of the program's own light grey takes the desktop's face, and
// with it the panes, their titles and grippers; the titles' texts and the grippers' glyphs
// turn light on it. Without a desktop palette the grey and the black texts stay. Written to
// screenshots/gridwindow-dark-desktop.png.
#include "app/panegrid/grid/gridnodegripper.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/panegrid/panes/titlewindow.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "platform/window/gdi.h"
#include "platform/window/tests/support/desktoppalette.h"

namespace {

constexpr plat::COLORREF kDarkFace = plat::RGB(49, 54, 59);

plat::COLORREF Word(const Color& colour) {
    return static_cast<plat::COLORREF>(static_cast<unsigned long>(colour));
}

int Brightness(plat::COLORREF pixel) {
    return (299 * plat::GetRValue(pixel) + 587 * plat::GetGValue(pixel) +
            114 * plat::GetBValue(pixel)) /
           1000;
}

// The brightest and the darkest pixel of the window.
std::pair<plat::COLORREF, plat::COLORREF> Extremes(const Window& window) {
    const Size size = window.GetOutputSizePixel();
    plat::COLORREF brightest = 0;
    plat::COLORREF darkest = 0xFFFFFF;
    for (int y = 0; y < size.Height(); ++y)
        for (int x = 0; x < size.Width(); ++x) {
            const plat::COLORREF pixel = HostWindowTest::Pixel(window, x, y);
            if (Brightness(pixel) > Brightness(brightest))
                brightest = pixel;
            if (Brightness(pixel) < Brightness(darkest))
                darkest = pixel;
        }
    return {brightest, darkest};
}

class GridDesktopColours : public GridWindowTest {
protected:
    void TearDown() override {
        grid.reset();
        GridWindowTest::TearDown();
        desktoppalette::SetBuiltInPalette();
    }
    // A grid of two titled panes dressed in the design the program's frames take from the
    // window-design settings: the chess layer's, whose own textures stand for its light grey.
    void MakeGrid() {
        design.UpdateBackgroundTexture();
        grid = std::make_unique<TestGrid>(
            host.get(), std::vector<TestGrid::Slot>{{0, "Nota", "Notation"}, {1, "Book", "Book"}},
            folder.Entry("Default.lay"));
        grid->withTitles = true;
        grid->SetPosSizePixel(Point(0, 0), Size(800, 600));
        grid->InitPanes();
        grid->BuildDefaultLayout();
        for (int slot = 0; slot < 2; ++slot)
            grid->visible[slot] = true;
        grid->ApplyLayout();
        grid->ChangeBackgroundTexture(design.backgroundTexture);
        Pump();
        pane = grid->PaneOf(0);
        gripper = static_cast<GridDragNode*>(grid->GetBag()->FindNodeOf(pane))->GetGripper();
        for (Window* window : {static_cast<Window*>(pane), static_cast<Window*>(gripper),
                               static_cast<Window*>(gripper->GetCloseButton()),
                               static_cast<Window*>(pane->GetTitleWindow()->GetTextWindow())})
            plat::UpdateWindow(window->GetHWND());
        Pump();
    }

    FixedWorkArea workArea;
    settingstest::ScratchFolder folder;
    ChessLayoutParams design;
    std::unique_ptr<TestGrid> grid;
    GridTestPane* pane = nullptr;
    GridNodeGripper* gripper = nullptr;
};

TEST_F(GridDesktopColours, WithoutADesktopPaletteTheGreyAndTheBlackTextsStay) {
    MakeGrid();
    EXPECT_EQ(Word(grid->GetBag()->GetColor()), plat::RGB(192, 192, 192));
    EXPECT_EQ(Pixel(*pane, pane->GetOutputSizePixel().Width() / 2, 200), plat::RGB(192, 192, 192));
    EXPECT_EQ(Word(gripper->GetColor()), plat::RGB(192, 192, 192));
    EXPECT_EQ(Extremes(*pane->GetTitleWindow()->GetTextWindow()).second, 0u) << "black ink";
    EXPECT_EQ(Extremes(*gripper->GetCloseButton()).second, plat::RGB(64, 64, 64))
        << "the glyph's own dark grey";
}

TEST_F(GridDesktopColours, ADarkDesktopGivesThePanesItsFaceAndLightTexts) {
    desktoppalette::SetDarkDesktopPalette();
    MakeGrid();
    EXPECT_EQ(Word(grid->GetBag()->GetColor()), kDarkFace);
    EXPECT_EQ(Pixel(*pane, pane->GetOutputSizePixel().Width() / 2, 200), kDarkFace);
    EXPECT_EQ(Word(gripper->GetColor()), kDarkFace);
    const auto [titleLight, titleDark] = Extremes(*pane->GetTitleWindow()->GetTextWindow());
    EXPECT_EQ(titleLight, plat::RGB(239, 240, 241)) << "the desktop's button text";
    EXPECT_GT(Brightness(titleDark), Brightness(kDarkFace) / 2) << "no black ink";
    const auto [glyphLight, glyphDark] = Extremes(*gripper->GetCloseButton());
    EXPECT_GT(Brightness(glyphLight), 200) << "a light glyph";
    EXPECT_NE(glyphDark, plat::RGB(64, 64, 64)) << "the glyph took the desktop's text";
    SaveScreenshot(*grid, "gridwindow-dark-desktop.png");
}

} // namespace
