#include "framework/draw/printer.h"

#include "platform/system/tests/scratchfolder.h"
#include "platform/window/tests/printtesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

int CountPages(const std::string& pdf) {
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// A PDF printer at 600 dpi on a US letter sheet, printing into a scratch folder of the test's own.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of the test's own: the cases of this suite, and other build folders' runs,
        // print side by side.
        ASSERT_FALSE(folder.path.empty());
        output = folder.path / "printed.pdf";
        plat::PrinterSelection selection;
        selection.name = "PDF";
        selection.paperWidthInches = 8.5;
        selection.paperHeightInches = 11;
        selection.margins = {0.5, 0.5, 0.5, 0.5};
        selection.dpi = 600;
        selection.outputPath = output.string();
        plat::SetPrinterSelection(selection);
    }
    void TearDown() override {
        plat::SetPrinterSelection(plat::PrinterSelection{});
        plat::SetPrintingAvailable(true);
    }
    ScratchFolder folder{"printer_test_"};
    std::filesystem::path output;
};

TEST_F(PrinterTest, PointsConvertToPrinterPixels) {
    Printer printer;
    EXPECT_TRUE(printer.IsPrinter());
    EXPECT_EQ(printer.GetDPI().Width(), 600);
    EXPECT_EQ(printer.GetHeightPixel(72), 600);
    EXPECT_EQ(printer.GetWidthPixel(1), 8); // 8.33 rounded
    const Point p = printer.GetPointPixel(Point(36, 72));
    EXPECT_EQ(p.X(), 300);
    EXPECT_EQ(p.Y(), 600);
    EXPECT_EQ(printer.GetOutputSizePixel().Width(), 7 * 600 + 300);
    EXPECT_EQ(printer.GetPaperSize().Height(), 11 * 600);
    EXPECT_EQ(printer.GetPageOffset().X(), 300);
}

// A printer holds no context until it first draws; then it makes its own printer context.
TEST_F(PrinterTest, APrinterMakesItsContextAtItsFirstDrawing) {
    Printer printer;
    const plat::HDC context = printer.GethDC();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(plat::IsPrinterDC(context));
}

TEST_F(PrinterTest, TwoPagesMakeATwoPagePdf) {
    Printer printer;
    EXPECT_FALSE(printer.StartPage());
    EXPECT_FALSE(printer.EndJob());
    ASSERT_TRUE(printer.StartJob(SString("Two pages")));
    EXPECT_FALSE(printer.StartJob(SString("Another")));
    EXPECT_EQ(printer.GetCurPage(), 1);
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(printer.StartPage());
        printer.ChangePen(Pen(Color(0u, 0u, 0u), 10, 0));
        printer.DrawFrame(CRectangle(Point(0, 0), printer.GetSizePixel(Size(72, 72))));
        printer.DrawTextA(printer.GetPointPixel(Point(72, 72)), SString("Page"), 0, StringToEnd);
        ASSERT_TRUE(printer.EndPage());
    }
    EXPECT_EQ(printer.GetCurPage(), 5);
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(printer.GetCurPage(), 0);
    const std::string pdf = ReadFile(output);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(CountPages(pdf), 2);
    // US letter is 612 x 792 points.
    std::smatch box;
    ASSERT_TRUE(std::regex_search(
        pdf, box, std::regex("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)")));
    EXPECT_NEAR(std::stod(box[1]), 612, 1);
    EXPECT_NEAR(std::stod(box[2]), 792, 1);
}

TEST_F(PrinterTest, AbortRemovesTheDocument) {
    Printer printer;
    ASSERT_TRUE(printer.StartJob(SString("Aborted")));
    EXPECT_TRUE(printer.AbortJob());
    EXPECT_FALSE(printer.IsJobActive());
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_FALSE(printer.AbortJob());
}

// A job's own file replaces the selection's; the PDF is titled with the job's name.
TEST_F(PrinterTest, AJobWritesItsOwnFileTitledWithItsName) {
    const std::filesystem::path own = folder.path / "own file.pdf";
    Printer printer;
    ASSERT_TRUE(printer.StartJob(SString("Fischer - Tal, Candidates 1959"), SString(own.c_str())));
    ASSERT_TRUE(printer.StartPage());
    ASSERT_TRUE(printer.EndPage());
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(print_testing::PdfTitle(own), "Fischer - Tal, Candidates 1959");
    EXPECT_FALSE(std::filesystem::exists(output));
}

// A selection that names a folder gets a file named after each job in it.
TEST_F(PrinterTest, AFolderGetsAFileNamedAfterTheJob) {
    plat::PrinterSelection selection = plat::GetPrinterSelection();
    selection.outputPath = folder.path.string() + "/";
    plat::SetPrinterSelection(selection);
    Printer printer;
    ASSERT_TRUE(printer.StartJob(SString("Game")));
    ASSERT_TRUE(printer.StartPage());
    ASSERT_TRUE(printer.EndPage());
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(print_testing::PdfTitle(folder.path / "Game.pdf"), "Game");
}

// A printer that already holds a context and is given a new selection prints its next job with
// the new one.
TEST_F(PrinterTest, ANewSelectionReplacesTheHeldContext) {
    Printer printer;
    ASSERT_NE(printer.GethDC(), nullptr);
    plat::CPrintDialog chosen = plat::GetPrinterSelection();
    const std::filesystem::path other = folder.path / "chosen.pdf";
    chosen.outputPath = other.string();
    printer.Init(chosen);
    ASSERT_TRUE(printer.StartJob(SString("Chosen")));
    ASSERT_TRUE(printer.StartPage());
    ASSERT_TRUE(printer.EndPage());
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(print_testing::PdfTitle(other), "Chosen");
    EXPECT_FALSE(std::filesystem::exists(output));
}

// A job whose file cannot be made does not start, and the printer stays ready for the next.
TEST_F(PrinterTest, AJobWhoseFileCannotBeMadeDoesNotStart) {
    Printer printer;
    const std::filesystem::path missing = folder.path / "no such folder" / "job.pdf";
    EXPECT_FALSE(printer.StartJob(SString("Lost"), SString(missing.c_str())));
    EXPECT_FALSE(printer.IsJobActive());
    EXPECT_EQ(printer.GetCurPage(), 0);
    ASSERT_TRUE(printer.StartJob(SString("Found")));
    EXPECT_TRUE(printer.EndJob());
}

// A page ended before it was started is refused and not counted.
TEST_F(PrinterTest, APageEndedBeforeItStartsIsRefused) {
    Printer printer;
    ASSERT_TRUE(printer.StartJob(SString("Unstarted")));
    EXPECT_FALSE(printer.EndPage());
    EXPECT_EQ(printer.GetCurPage(), 1);
    EXPECT_TRUE(printer.AbortJob());
}

TEST_F(PrinterTest, WithoutPrintersNothingPrints) {
    plat::SetPrintingAvailable(false);
    plat::SetPrinterSelection(plat::PrinterSelection{});
    Printer printer;
    EXPECT_EQ(printer.GetOutputSizePixel().Width(), 0);
    EXPECT_EQ(printer.GetDPI().Width(), 300);
    EXPECT_FALSE(printer.CreateDCA());
    EXPECT_FALSE(printer.StartJob(SString("None")));
}

TEST_F(PrinterTest, PreviewContextCountsPagesWithoutPrinting) {
    plat::HDC preview = plat::CreateCompatibleDC(nullptr);
    {
        Printer printer(preview);
        EXPECT_FALSE(printer.IsPrinting());
        ASSERT_TRUE(printer.StartJob(SString("Preview")));
        EXPECT_TRUE(printer.StartPage());
        EXPECT_TRUE(printer.EndPage());
        EXPECT_EQ(printer.GetCurPage(), 3);
        EXPECT_TRUE(printer.EndJob());
    }
    EXPECT_FALSE(std::filesystem::exists(output));
    plat::DeleteDC(preview);
}

} // namespace
