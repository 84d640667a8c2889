#include "app/editor/document/rztext.h"
#include "app/printing/printmanager.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using printing_test::FakePrinter;
using printing_test::kHalfInch;

// A text of numbered paragraphs, "Paragraph 1" to "Paragraph n".
SString NumberedParagraphs(int n) {
    SString text;
    for (int i = 1; i <= n; ++i) {
        text += "Paragraph ";
        text += i;
        if (i < n)
            text += "\n";
    }
    return text;
}

int PdfPages(const std::filesystem::path& path) {
    const std::string pdf = printing_test::ReadFileText(path);
    const std::regex page("/Type\\s*/Page[^s]");
    return int(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

bool CancelDialog(plat::PrinterSelection&) {
    return false;
}

class TextJob : public printing_test::FakePrinterTest {
protected:
    void SetUp() override {
        printer = FakePrinter(8.5, 11.0, kHalfInch);
        printer.outputPath = printing_test::UniquePdfPath("ardenix-text-job");
        std::filesystem::remove(printer.outputPath);
        UsePrinter(printer);
        manager = std::make_unique<PrintManager>(settings);
        manager->SetupDefaultPrinter(PrinterSetupParams{});
    }
    void TearDown() override {
        PrintManager::BindPrintDialog(nullptr);
        printing_test::FakePrinterTest::TearDown();
    }
    plat::PrinterSelection printer;
    std::unique_ptr<PrintManager> manager;
};

// All pages print; their count is the manager's page count; no paragraph is lost at a break.
TEST_F(TextJob, AllPages) {
    const auto text = printing_test::PlainText(NumberedParagraphs(150), "Arial", 12);
    EXPECT_EQ(manager->PrintText(*text, 0), 0);
    EXPECT_GT(manager->PageCount(), 1);
    EXPECT_EQ(PdfPages(printer.outputPath), manager->PageCount());
    const std::string words = printing_test::PdfText(printer.outputPath);
    for (int i : {1, 2, 60, 61, 62, 149, 150})
        EXPECT_NE(words.find("Paragraph " + std::to_string(i) + "\n"), std::string::npos) << i;
}

// A requested page prints that page only, and it is the page the whole job prints second.
TEST_F(TextJob, RequestedPageOnly) {
    // Enough paragraphs for a page after the second.
    const auto text = printing_test::PlainText(NumberedParagraphs(600), "Arial", 12);
    EXPECT_EQ(manager->PrintText(*text, 2), 0);
    EXPECT_EQ(PdfPages(printer.outputPath), 1);
    const std::string words = printing_test::PdfText(printer.outputPath);
    EXPECT_EQ(words.find("Paragraph 1\n"), std::string::npos);
    EXPECT_EQ(words.find("Paragraph 600"), std::string::npos);
    const std::smatch first = [&words] {
        std::smatch match;
        std::regex_search(words, match, std::regex("Paragraph ([0-9]+)"));
        return match;
    }();
    ASSERT_FALSE(first.empty());
    EXPECT_GT(std::stoi(first[1]), 1);
}

// The last page requested prints alone, holding the text's end; a page past the last prints
// nothing.
TEST_F(TextJob, TheLastPagePrintsAloneAndAPagePastItNothing) {
    const auto text = printing_test::PlainText(NumberedParagraphs(150), "Arial", 12);
    EXPECT_EQ(manager->PrintText(*text, 0), 0);
    const int pages = manager->PageCount();
    ASSERT_GT(pages, 1);
    std::filesystem::remove(printer.outputPath);
    EXPECT_EQ(manager->PrintText(*text, pages), 0);
    EXPECT_EQ(PdfPages(printer.outputPath), 1);
    const std::string words = printing_test::PdfText(printer.outputPath);
    EXPECT_NE(words.find("Paragraph 150"), std::string::npos) << words;
    EXPECT_EQ(words.find("Paragraph 1\n"), std::string::npos) << words;
    std::filesystem::remove(printer.outputPath);
    EXPECT_EQ(manager->PrintText(*text, pages + 1), 0);
    EXPECT_EQ(PdfPages(printer.outputPath), 0);
}

// A cancelled printer dialog prints nothing, and the job answers that it was cancelled.
TEST_F(TextJob, CancelledDialogPrintsNothing) {
    PrintManager::BindPrintDialog(&CancelDialog);
    const auto text = printing_test::PlainText(NumberedParagraphs(10), "Arial", 12);
    EXPECT_EQ(manager->PrintText(*text, 0), -1);
    EXPECT_FALSE(std::filesystem::exists(printer.outputPath));
    EXPECT_EQ(manager->StartPrintJob(SString("Game")), -1);
}

// Page breaks fall at line ends: each page ends within its height, the next starts below it.
TEST(RZTextLayout, BreaksAtLineEnds) {
    plat::PrinterSelection selection = FakePrinter(8.5, 11.0, kHalfInch);
    plat::SetPrinterSelection(selection);
    Printer measuring;
    measuring.Init();
    const auto text = printing_test::PlainText(NumberedParagraphs(20), "Arial", 40);
    text->SetDevice(&measuring);
    text->SetLayoutWidth(2000);
    text->Layout();
    const auto& lines = text->GetLayout().GetLines();
    ASSERT_EQ(lines.size(), 20u);
    const int h = lines[1].top - lines[0].top;
    ASSERT_GT(h, 5);
    EXPECT_EQ(text->PageEnd(0, 4 * h), lines[3].Bottom());     // four lines
    EXPECT_EQ(text->PageEnd(4 * h, 4 * h), lines[7].Bottom()); // the next four
    EXPECT_EQ(text->PageEnd(0, 5), -1);                        // not one line fits
    text->SetDevice(nullptr);
    plat::SetPrinterSelection(plat::PrinterSelection{});
}

} // namespace
