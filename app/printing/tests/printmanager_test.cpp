#include "app/printing/printmanager.h"

#include "app/printing/printerrecords.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using printing_test::FakePrinter;
using printing_test::kHalfInch;
using printing_test::kQuarterInch;

struct AlignCase {
    const char* name;
    std::uint32_t flags;
    std::uint32_t field;
    int textWidth;
    int expected; // -1: no text
};

std::ostream& operator<<(std::ostream& out, const AlignCase& c) {
    return out << c.name;
}

class FurnitureAlignment : public ::testing::TestWithParam<AlignCase> {};

// Header, page number and footer take their x from their two alignment bits in a line 1000 wide.
TEST_P(FurnitureAlignment, XInTheLine) {
    const AlignCase& c = GetParam();
    const std::optional<int> x = PrintManager::AlignedX(c.flags, c.field, 1000, c.textWidth);
    if (c.expected < 0) {
        EXPECT_FALSE(x.has_value());
    } else {
        ASSERT_TRUE(x.has_value());
        EXPECT_EQ(*x, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FurnitureAlignment,
    ::testing::Values(AlignCase{"HeaderLeft", 0x190, PrintManager::kHeaderAlign, 300, 0},
                      AlignCase{"PageNumberRight", 0x190, PrintManager::kPageNumberAlign, 40, 960},
                      AlignCase{"HeaderRight", 0x200, PrintManager::kHeaderAlign, 300, 700},
                      AlignCase{"HeaderCentre", 0x300, PrintManager::kHeaderAlign, 300, 350},
                      AlignCase{"FooterCentre", 0xC00, PrintManager::kFooterAlign, 100, 450},
                      AlignCase{"PageNumberLeft", 0x050, PrintManager::kPageNumberAlign, 40, 0},
                      AlignCase{"TooWideRightIsZero", 0x200, PrintManager::kHeaderAlign, 1500, 0},
                      AlignCase{"NoFooter", 0x190, PrintManager::kFooterAlign, 100, -1},
                      AlignCase{"PageNumberNotDrawn", 0x010, PrintManager::kPageNumberAlign, 40,
                                -1}),
    [](const auto& info) { return std::string(info.param.name); });

// "@N" is the user's first and last name, one blank between them only when both are known.
TEST(HeaderUserName, JoinsWhatIsKnown) {
    EXPECT_STREQ(PrintManager::UserName(SString("Ann"), SString("Lee")).GetStr(), "Ann Lee");
    EXPECT_STREQ(PrintManager::UserName(SString(), SString("Lee")).GetStr(), "Lee");
    EXPECT_STREQ(PrintManager::UserName(SString("Ann"), SString()).GetStr(), "Ann");
    EXPECT_STREQ(PrintManager::UserName(SString(), SString()).GetStr(), "");
}

struct PlaceholderCase {
    const char* name;
    const char* text;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const PlaceholderCase& c) {
    return out << c.name;
}

class HeaderPlaceholders : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(HeaderPlaceholders, Expanded) {
    const PlaceholderCase& c = GetParam();
    const SString expanded = PrintManager::ExpandPlaceholders(
        SString(c.text), SString("16.12.2026"), SString("Ann Lee"));
    EXPECT_STREQ(expanded.GetStr(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HeaderPlaceholders,
    ::testing::Values(PlaceholderCase{"BothAndLoneAtTheEnd", "Ardenix Page, @N, @D @",
                                      "Ardenix Page, Ann Lee, 16.12.2026 @"},
                      PlaceholderCase{"OtherAtStays", "a@b @x", "a@b @x"},
                      PlaceholderCase{"DoubleAt", "@@D", "@16.12.2026"},
                      PlaceholderCase{"InsertedTextNotScannedAgain", "@N@D", "Ann Lee16.12.2026"},
                      PlaceholderCase{"OnlyAt", "@", "@"}, PlaceholderCase{"Empty", "", ""},
                      PlaceholderCase{"LowerCaseIsNoPlaceholder", "@d@n", "@d@n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Header texts of any length expand without limit.
TEST(HeaderPlaceholders, LongText) {
    std::string text(20000, 'x');
    text += "@D";
    const SString expanded =
        PrintManager::ExpandPlaceholders(SString(text.c_str()), SString("today"), SString("me"));
    EXPECT_EQ(expanded.Len(), 20005u);
}

// A manager on the fake printer whose pages go into a memory surface of the sheet's size.
class PageFurniture : public printing_test::FakePrinterTest {
protected:
    void Start(int columns, int pageStatus) {
        UsePrinter(FakePrinter(9.0, 11.0, kHalfInch, 100));
        settings.NumberOfColumns = columns;
        settings.PageStatus = pageStatus;
        manager = std::make_unique<PrintManager>(settings);
        manager->SetupDefaultPrinter(PrinterSetupParams{});
        ASSERT_TRUE(surface.SetOutputSize(Size(kWidth, kHeight), true));
        surface.Erase(Color(), CRectangle(Point(0, 0), Size(kWidth + 1, kHeight + 1)));
        manager->AttachDevice(surface.GethDC());
        ASSERT_TRUE(manager->JobPrinter()->StartJob(SString("Furniture")));
    }
    bool IsInk(int x, int y) {
        const Color c = surface.GetPixel(Point(x, y));
        return c.GetRed() < 0x8000 && c.GetGreen() < 0x8000 && c.GetBlue() < 0x8000;
    }
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 1100;
    VirtualDevice surface;
    std::unique_ptr<PrintManager> manager;
};

// With two columns the rule stands in the middle of the gap, and nowhere next to it.
TEST_F(PageFurniture, ColumnRuleInTheMiddleOfTheGap) {
    Start(2, 1);
    manager->BeginPage();
    const PageSetup& page = manager->Setup();
    manager->DrawColumnRules(page.contentTop, page.ContentBottom());
    const int gapLeft = page.contentLeft + page.columnWidth;
    int x = gapLeft;
    const int y = page.contentTop + page.contentHeight / 2;
    while (x < gapLeft + page.gap && !IsInk(x, y))
        ++x;
    EXPECT_LE(std::abs(2 * x - (2 * gapLeft + page.gap)), 2) << "rule at " << x;
    EXPECT_FALSE(IsInk(x - 3, y));
    EXPECT_FALSE(IsInk(x + 3, y));
    manager->EndPage();
}

// One column draws no rule even with the rule bit set; without the bit two columns draw none.
TEST_F(PageFurniture, NoRuleWithOneColumnOrWithoutTheBit) {
    for (const auto& [columns, status] : {std::pair{1, 1}, std::pair{2, 0}}) {
        Start(columns, status);
        manager->BeginPage();
        const PageSetup& page = manager->Setup();
        manager->DrawColumnRules(page.contentTop, page.ContentBottom());
        const int y = page.contentTop + page.contentHeight / 2;
        for (int x = page.contentLeft; x < page.contentLeft + page.contentWidth; ++x)
            ASSERT_FALSE(IsInk(x, y)) << columns << " columns, status " << status << ", x " << x;
        manager->EndPage();
        manager->JobPrinter()->EndJob();
    }
}

// The header text and its rule stay above the content area, inside its width.
TEST_F(PageFurniture, HeaderAboveTheContent) {
    settings.PageTopLine = "Header";
    Start(1, 1);
    manager->BeginPage();
    const PageSetup& page = manager->Setup();
    const int h = manager->LineHeight();
    int inkAbove = 0;
    for (int y = page.contentTop - 2 * h; y < page.contentTop; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (IsInk(x, y)) {
                ++inkAbove;
                ASSERT_GE(x, page.contentLeft);
                ASSERT_LE(x, page.contentLeft + page.contentWidth);
            }
    EXPECT_GT(inkAbove, 0);
    for (int x = 0; x < kWidth; ++x)
        ASSERT_FALSE(IsInk(x, page.contentTop + 5)) << x;
    manager->EndPage();
}

// With FirstPage 5 the second page is numbered 6; page count follows the pages ended.
TEST_F(PageFurniture, FirstPageNumber) {
    settings.FirstPage = 5;
    Start(2, 1);
    manager->BeginPage();
    EXPECT_EQ(manager->PageNumber(), 5);
    Point point(0, 0);
    int breaks = 0;
    manager->NextColumn(point, breaks);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(manager->PageNumber(), 5);
    EXPECT_EQ(point.X(), manager->Setup().columnWidth + manager->Setup().gap +
                             manager->Setup().contentLeft - manager->SpaceWidth());
    manager->NextColumn(point, breaks);
    EXPECT_EQ(breaks, 0);
    EXPECT_EQ(manager->PageNumber(), 6);
    EXPECT_EQ(manager->PageCount(), 1);
    EXPECT_EQ(point.Y(), manager->Setup().contentTop);
    manager->EndPage();
    EXPECT_EQ(manager->PageCount(), 2);
}

// The PDF printer's file, and its page count.
int CountPdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex page("/Type\\s*/Page[^s]");
    return int(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

struct PageFlowCase {
    const char* name;
    int requested;
    int printedPages;
};

std::ostream& operator<<(std::ostream& out, const PageFlowCase& c) {
    return out << c.name;
}

class PageFlow : public printing_test::FakePrinterTest,
                 public ::testing::WithParamInterface<PageFlowCase> {};

// Three pages laid out: with a requested page only that one reaches the printer, the others go
// to the device without context; without one all three are printed.
TEST_P(PageFlow, OnlyTheRequestedPagePrints) {
    const PageFlowCase& c = GetParam();
    const plat::PrinterSelection printer = FakePrinter(8.5, 11.0, kHalfInch);
    UsePrinter(printer);
    std::remove(printer.outputPath.c_str());
    PrintManager manager(settings);
    manager.SetupDefaultPrinter(PrinterSetupParams{});
    manager.SetRequestedPage(c.requested);
    ASSERT_TRUE(manager.JobPrinter()->StartJob(SString("Flow")));
    int onPrinter = 0;
    for (int page = 1; page <= 3; ++page) {
        manager.BeginPage();
        onPrinter += manager.DrawsOnPrinter() ? 1 : 0;
        manager.EndPage();
    }
    EXPECT_EQ(manager.PageCount(), 3);
    ASSERT_TRUE(manager.JobPrinter()->EndJob());
    EXPECT_EQ(onPrinter, c.printedPages);
    EXPECT_EQ(CountPdfPages(printer.outputPath), c.printedPages);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageFlow,
                         ::testing::Values(PageFlowCase{"AllPages", 0, 3},
                                           PageFlowCase{"ThirdPage", 3, 1},
                                           PageFlowCase{"FirstPage", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

using ResumePoints = printing_test::FakePrinterTest;

// Items recorded while page 3 is asked for: the search finds the last item begun before page
// 3 (an item begun on page 3 has text of page 3 before it) and sets the page counter so that
// the next page begun is that item's page, laid out on the device without context.
TEST_F(ResumePoints, LastItemBeforeTheRequestedPage) {
    UsePrinter(FakePrinter(8.5, 11.0, kHalfInch));
    PrintManager manager(settings);
    manager.SetupDefaultPrinter(PrinterSetupParams{});
    manager.SetRequestedPage(3);
    ASSERT_TRUE(manager.JobPrinter()->StartJob(SString("Resume")));
    int item = 0;
    for (int page = 1; page <= 3; ++page) {
        manager.BeginPage();
        manager.RecordResumePoint(item++, 0, Point(10, 100 * page));
        manager.RecordResumePoint(item++, 1, Point(20, 200 * page));
        manager.RecordResumePoint(0, 1, Point(1, 1)); // recorded already: ignored
        manager.EndPage();
    }
    manager.JobPrinter()->EndJob();
    ASSERT_TRUE(manager.JobPrinter()->StartJob(SString("Resume")));
    const std::optional<PrintResumePoint> point = manager.FindResumePoint();
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->item, 3);
    EXPECT_EQ(point->column, 1);
    EXPECT_EQ(point->y, 400);
    manager.BeginPage();
    EXPECT_EQ(manager.PageNumber(), 2);
    EXPECT_FALSE(manager.DrawsOnPrinter());
    manager.EndPage();
    manager.BeginPage();
    EXPECT_EQ(manager.PageNumber(), 3);
    EXPECT_TRUE(manager.DrawsOnPrinter());
    manager.EndPage();
    manager.JobPrinter()->EndJob();
}

// Without a requested page, or for page 1, nothing is recorded and nothing found.
TEST_F(ResumePoints, NoneWithoutARequestedPage) {
    UsePrinter(FakePrinter(8.5, 11.0, kHalfInch));
    PrintManager manager(settings);
    manager.SetupDefaultPrinter(PrinterSetupParams{});
    manager.RecordResumePoint(0, 0, Point(0, 0));
    manager.SetRequestedPage(2);
    EXPECT_FALSE(manager.FindResumePoint().has_value());
    manager.SetRequestedPage(1);
    manager.RecordResumePoint(0, 0, Point(0, 0));
    EXPECT_FALSE(manager.FindResumePoint().has_value());
}

// Diagram font types outside the six tables read as type 0.
TEST(PrintManagerSettings, UnknownDiagramFontTypeIsZero) {
    for (const auto& [stored, read] : {std::pair{99, 0}, std::pair{-1, 0}, std::pair{5, 5}}) {
        ChessPrintParams settings;
        settings.DiaFontType = stored;
        EXPECT_EQ(PrintManager(settings).DiagramFontType(), read) << stored;
    }
}

// Diagrams print in the stored face where it is installed, else in the program's own; the
// program's own face draws the alternate type as stored and every other as the standard one.
using DiagramFaces = printing_test::FakePrinterTest;

TEST_F(DiagramFaces, InstalledOrTheProgramsOwn) {
    UsePrinter(FakePrinter(8.5, 11.0, kHalfInch));
    struct Case {
        const char* face;
        int storedType;
        const char* printedFace;
        int printedType;
    };
    const Case cases[] = {
        {"DiagramTTArdenix", 0, "DiagramTTArdenix", 0},
        {"DiagramTTArdenix", 1, "DiagramTTArdenix", 1},
        {"DiagramTTArdenix", 2, "DiagramTTArdenix", 0},
        {"DiagramTTArdenix", 4, "DiagramTTArdenix", 0},
        {"DiagramTTArdenix", 5, "DiagramTTArdenix", 0},
        {"diagramttardenix", 4, "diagramttardenix", 0},
        {"DejaVu Sans", 4, "DejaVu Sans", 4},
        {"DejaVu Sans", 2, "DejaVu Sans", 2},
        {"DiagramTTNotInstalled", 4, "DiagramTTArdenix", 0},
        {"DiagramTTNotInstalled", 1, "DiagramTTArdenix", 1},
        {"", 3, "DiagramTTArdenix", 0}, // the start face, which the program does not ship
    };
    for (const Case& c : cases) {
        settings.DiaFont = c.face;
        settings.DiaFontType = c.storedType;
        PrintManager manager(settings);
        manager.SetupDefaultPrinter(PrinterSetupParams{});
        EXPECT_EQ(manager.DiagramFontFace(), SString(c.printedFace)) << c.face << c.storedType;
        Font font = manager.DiagramFont();
        EXPECT_EQ(font.GetName(), SString(c.printedFace)) << c.face;
        EXPECT_EQ(manager.PrintedDiagramFontType(), c.printedType) << c.face << c.storedType;
        EXPECT_EQ(manager.DiagramFontType(), c.storedType) << "the stored type is kept";
    }
}

// Stored printer records choose the printer: its sheet gives the geometry.
TEST_F(ResumePoints, StoredRecordsChooseThePrinter) {
    UsePrinter(FakePrinter(8.5, 11.0, kHalfInch));
    PrinterSetupParams records;
    plat::PrinterSelection letter = FakePrinter(8.5, 11.0, kHalfInch);
    letter.paperWidthInches = 11.0;
    letter.paperHeightInches = 8.5;
    records.SetDevNames(PrinterRecords::MakeDevNames(letter));
    records.SetDevMode(PrinterRecords::MakeDevMode(letter));
    PrintManager manager(settings);
    manager.SetupDefaultPrinter(records);
    EXPECT_EQ(manager.Setup().physicalWidth, 3300);
    EXPECT_EQ(manager.Setup().physicalHeight, 2550);
}

} // namespace
