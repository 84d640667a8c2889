/*
 * Checks the page measures, in pixels, that PrintManager derives from a printer's sheet and
 * margins and from the stored settings. Each GeometryCase row drives one PageGeometry run, which
 * installs a fake printer, fills the settings, sets up the manager and compares its PageSetup with
 * the row. Horizontal results stand in the row, while vertical ones are computed in the test
 * because they depend on a line height known only at run time. A separate test follows the diagram
 * and notation defaults into the same PageSetup.
 */
#include "app/printing/pagesetup.h"

#include "app/printing/printmanager.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using printing_test::FakePrinter;
using printing_test::kHalfInch;
using printing_test::kQuarterInch;

// Marks a measure the row leaves unchecked. Zero could not serve, since it is a real expected
// value of contentLeft.
constexpr int kAny = -99999;

// One printer and settings, and what the geometry must be. Lines count the text's line height.
struct GeometryCase {
    // Also becomes part of the test's name, so it must be unique among the rows and free of spaces
    // and punctuation.
    const char* name;
    double paperWidth;
    plat::PrinterMargins margins;
    // Borders and gap are in points: at 300 pixels per inch, 36 points are 150 pixels and 12
    // points are 50. The expected values from contentLeft to columnWidth are in pixels.
    int leftBorder;
    int rightBorder;
    int columns;
    int gapWidth;
    int layoutStatus;
    int contentLeft;
    int rightMargin;
    int contentWidth;
    int gap;
    int columnWidth;
    int headerLines; // lines taken from the top of the content area
    int footerLines; // lines added to the bottom margin
};

// GoogleTest prints the row through this on a failure instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const GeometryCase& c) {
    return out << c.name;
}

class PageGeometry : public printing_test::FakePrinterTest,
                     public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(PageGeometry, OnTheFakePrinter) {
    const GeometryCase& c = GetParam();
    UsePrinter(FakePrinter(c.paperWidth, 11.0, c.margins));
    settings.LeftBorder = c.leftBorder;
    settings.RightBorder = c.rightBorder;
    settings.NumberOfColumns = c.columns;
    settings.GapWidth = c.gapWidth;
    settings.LayoutStatus = c.layoutStatus;
    PrintManager manager(settings);
    manager.SetupDefaultPrinter(PrinterSetupParams{});
    const PageSetup& page = manager.Setup();
    const int h = manager.LineHeight();
    // With a line height of 0 the checks below would pass whatever number of header and footer
    // lines was reserved.
    ASSERT_GT(h, 0);
    // Positions count from the printable edge, so the printer's own margin is taken off the
    // border: a quarter inch leaves 150 - 75 = 75, half an inch leaves 0. Adding 0.5 rounds to the
    // nearest pixel.
    const int top = std::max(0, 150 - int(c.margins.top * 300 + 0.5)); // TopBorder 36 points
    // The bottom margin counts from the paper's edge, so the larger of border and unprintable
    // strip holds, not their difference.
    const int bottom = std::max(150, int((c.margins.bottom) * 300 + 0.5));
    if (c.contentLeft != kAny)
        EXPECT_EQ(page.contentLeft, c.contentLeft);
    if (c.rightMargin != kAny)
        EXPECT_EQ(page.rightMargin, c.rightMargin);
    // Paper width less the physical offset, contentLeft and rightMargin: 2550 - 75 - 75 - 150 =
    // 2250 for BorderBeyondTheOffset.
    if (c.contentWidth != kAny)
        EXPECT_EQ(page.contentWidth, c.contentWidth);
    EXPECT_EQ(page.gap, c.gap);
    if (c.columnWidth != kAny)
        EXPECT_EQ(page.columnWidth, c.columnWidth);
    EXPECT_EQ(page.contentTop, top + c.headerLines * h);
    EXPECT_EQ(page.bottomMargin, bottom + c.footerLines * h);
    // 3300 is the 11-inch sheet. Half-inch margins take 0 + 150 + 150, leaving 3000 pixels less
    // the header and footer lines.
    EXPECT_EQ(page.contentHeight, 3300 - top - bottom - int(c.margins.top * 300 + 0.5) -
                                      (c.headerLines + c.footerLines) * h);
}

// Gaps lie only between columns, and the division drops its remainder: three columns in 2400
// pixels get (2400 - 2 * 50) / 3 = 766, two get (2400 - 50) / 2 = 1175.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageGeometry,
    ::testing::Values(
        // The physical offset of 150 pixels takes the whole left border of 36 points.
        GeometryCase{"OffsetTakesTheLeftBorder", 8.5, kHalfInch, 36, 36, 1, 12, 0x190, 0, 150, 2250,
                     50, 2250, 2, 0},
        GeometryCase{"BorderBeyondTheOffset", 8.5, kQuarterInch, 36, 36, 1, 12, 0x190, 75, 150,
                     2250, 50, 2250, 2, 0},
        // An unprintable right edge of 300 pixels is wider than the 150-pixel border.
        GeometryCase{"WideUnprintableRightEdge",
                     8.5,
                     {0.25, 0.25, 1.0, 0.25},
                     36,
                     36,
                     1,
                     12,
                     0x190,
                     75,
                     300,
                     2550 - 300 - 75 - 75,
                     50,
                     kAny,
                     2,
                     0},
        GeometryCase{"ThreeColumns", 9.0, kHalfInch, 36, 36, 3, 12, 0x190, 0, 150, 2400, 50, 766, 2,
                     0},
        GeometryCase{"TwoColumns", 9.0, kHalfInch, 36, 36, 2, 12, 0x190, 0, 150, 2400, 50, 1175, 2,
                     0},
        // A stored column count of 0 is one column.
        GeometryCase{"NoColumnsIsOne", 9.0, kHalfInch, 36, 36, 0, 12, 0x190, 0, 150, 2400, 50, 2400,
                     2, 0},
        GeometryCase{"PageNumberAtTheTop", 9.0, kHalfInch, 36, 36, 1, 12, 0x010, 0, 150, 2400, 50,
                     2400, 2, 0},
        GeometryCase{"PageNumberAtTheBottom", 9.0, kHalfInch, 36, 36, 1, 12, 0x020, 0, 150, 2400,
                     50, 2400, 0, 2},
        GeometryCase{"HeaderAndFooter", 9.0, kHalfInch, 36, 36, 1, 12, 0x500, 0, 150, 2400, 50,
                     2400, 2, 2},
        GeometryCase{"NoFurniture", 9.0, kHalfInch, 36, 36, 1, 12, 0x0C0, 0, 150, 2400, 50, 2400, 0,
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

// The print defaults come from the settings: diagram size converted, indent as stored.
using PageSetupDefaults = printing_test::FakePrinterTest;

TEST_F(PageSetupDefaults, DiagramDefaultsFromTheSettings) {
    UsePrinter(FakePrinter(8.27, 11.69, kQuarterInch));
    settings.DiagramStatus = 0x1234;
    settings.DiaSize = 144;
    settings.DiaIndent = 7;
    settings.DiaTopText = "above";
    settings.MaxMoveNumber = 30;
    PrintManager manager(settings);
    manager.SetupDefaultPrinter(PrinterSetupParams{});
    const PageSetup& page = manager.Setup();
    EXPECT_EQ(page.diagramDefaults.flags, 0x1234u);
    // 144 points at 300 pixels per inch: 144 * 300 / 72 = 600.
    EXPECT_EQ(page.diagramDefaults.size, 600);
    EXPECT_EQ(page.diagramDefaults.indent, 7);
    EXPECT_STREQ(page.diagramDefaults.topText.GetStr(), "above");
    EXPECT_EQ(page.notation.maxMoveNumber, 30);
    EXPECT_EQ(page.notation.cursor, nullptr);
    EXPECT_EQ(page.trainingStartNumber, 1);
}

} // namespace
