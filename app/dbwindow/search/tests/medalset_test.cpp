#include "app/dbwindow/search/medalset.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The program's shipped English texts.
class MedalNamesTest : public ::testing::Test {
protected:
    MedalNamesTest() {
        ::setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        manager = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(manager.get());
    }
    ~MedalNamesTest() override { SetProgramMessageManager(nullptr); }
    std::unique_ptr<ProgramMessageManager> manager;
};

TEST_F(MedalNamesTest, NamesInBitOrder) {
    const MedalSet two(0x0009);
    EXPECT_EQ(two.Count(), 2);
    EXPECT_TRUE(two.Has(0));
    EXPECT_TRUE(two.Has(3));
    EXPECT_FALSE(two.Has(1));
    EXPECT_EQ(two.ToText(), SString("Best game, Novelty"));
    EXPECT_EQ(MedalSet(0x8080).ToText(), SString("Attack, User"));
    EXPECT_EQ(MedalSet().ToText(), SString(""));
}

TEST(MedalSetTest, ColourOfASingleMedal) {
    EXPECT_EQ(MedalSet(0x0001).GetColour(), Color(255u << 8, 192u << 8, 0u));
    EXPECT_EQ(MedalSet(0x0008).GetColour(), Color(ColorBlue));
    EXPECT_EQ(MedalSet(0x2000).GetColour(), Color(ColorBlack)); // the first named colour
    EXPECT_EQ(MedalSet(0x0009).GetColour(), Color(ColorDarkBlue));
    EXPECT_EQ(MedalSet(0).GetColour(), Color(ColorDarkBlue));
}

TEST(MedalSetTest, TilesShareTheWidthAndWrapAfterEight) {
    const CRectangle box(0, 0, 100, 20);
    const MedalSet two(0x0009);
    EXPECT_EQ(two.TileRect(box, 0), CRectangle(0, 0, 50, 20));
    EXPECT_EQ(two.TileRect(box, 1), CRectangle(50, 0, 100, 20));
    const MedalSet nine(0x01FF);
    EXPECT_EQ(nine.TileRect(box, 0), CRectangle(0, 0, 12, 10));
    // The last tile of the first row reaches the right edge; the ninth starts the second row.
    EXPECT_EQ(nine.TileRect(box, 7), CRectangle(84, 0, 100, 10));
    EXPECT_EQ(nine.TileRect(box, 8), CRectangle(0, 10, 12, 20));
    // Of an odd height the last row takes the spare pixel: it reaches the bottom edge.
    const CRectangle odd(0, 0, 100, 21);
    EXPECT_EQ(nine.TileRect(odd, 0), CRectangle(0, 0, 12, 10));
    EXPECT_EQ(nine.TileRect(odd, 8), CRectangle(0, 10, 12, 21));
}

class MedalDrawTest : public DBWindowTest {};

// A window that shows a medal set.
class MedalStrip : public Window {
public:
    MedalStrip(Window* parent, MedalSet medals) : Window(parent, 0, WinKindChild), medals(medals) {}
    void Paint(const CRectangle&) override { medals.DrawInWindow(*this); }
    MedalSet medals;
};

// The tiles as the screen shows them: gold and blue halves for medals 0 and 3.
TEST_F(MedalDrawTest, TilesOnPixels) {
    MedalStrip strip(host.get(), MedalSet(0x0009));
    strip.SetPosSizePixel(Point(0, 0), Size(100, 20));
    strip.Show();
    Pump();
    strip.Invalidate();
    strip.Update();
    const plat::HDC dc = plat::GetDC(strip.GetHWND());
    EXPECT_EQ(plat::GetPixel(dc, 25, 10), 0x0000C0FFu);
    EXPECT_EQ(plat::GetPixel(dc, 75, 10), static_cast<plat::COLORREF>(Color(ColorBlue)));
    plat::ReleaseDC(strip.GetHWND(), dc);
    SaveScreenshot(strip, "dbwindow-medals.png");
}

} // namespace
