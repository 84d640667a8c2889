// Where printouts go and what they are called: the default printer writes each document into
// the user's documents folder (the home folder without one), in a file named after the
// document's title made safe for a file name; a chosen file or folder is kept; the PDF carries
// the document's title. Every test has a home of its own: no printout reaches the documents
// of the user running it.
#include "platform/window/printer.h"

#include "platform/window/tests/printtesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using print_testing::PdfTitle;
using print_testing::ScratchPrintHome;

// Prints one page on a context of the selection as the document `title`, into `output` when
// given; answers whether every step succeeded.
bool PrintOnePage(const plat::PrinterSelection& selection, const std::string& title,
                  const char* output = nullptr) {
    plat::HDC dc = plat::CreatePrinterDC(selection);
    if (dc == nullptr)
        return false;
    plat::DOCINFO info;
    info.lpszDocName = title.c_str();
    info.lpszOutput = output;
    const bool printed = plat::StartDoc(dc, &info) > 0 && plat::StartPage(dc) > 0 &&
                         plat::Rectangle(dc, 10, 10, 40, 40) && plat::EndPage(dc) > 0 &&
                         plat::EndDoc(dc) > 0;
    plat::DeleteDC(dc);
    return printed;
}

plat::PrinterSelection DefaultPrinter() {
    plat::PrinterSelection selection;
    EXPECT_TRUE(plat::GetDefaultPrinter(&selection));
    selection.dpi = 50; // a small page writes quickly
    return selection;
}

TEST(PrintOutput, TheDefaultFolderIsTheDocumentsFolder) {
    const ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    EXPECT_EQ(fs::path(plat::DefaultPrintFolder()), home.Documents());
}

TEST(PrintOutput, WithoutADocumentsFolderTheDefaultFolderIsTheHome) {
    const ScratchPrintHome home(false);
    ASSERT_FALSE(home.Home().empty());
    EXPECT_EQ(fs::path(plat::DefaultPrintFolder()), home.Home());
}

// The default printer names no file: a job writes "<title>.pdf" in the documents folder, and
// the PDF is titled with the document's title.
TEST(PrintOutput, TheDefaultPrinterWritesTheDocumentIntoTheDocumentsFolder) {
    const ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    const plat::PrinterSelection selection = DefaultPrinter();
    EXPECT_EQ(selection.outputPath, "");
    const std::string title = "Nimzowitsch - Capablanca, St. Petersburg 1914";
    ASSERT_TRUE(PrintOnePage(selection, title));
    const fs::path pdf = home.Documents() / (title + ".pdf");
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(print_testing::ReadBytes(pdf).rfind("%PDF", 0), 0u);
    EXPECT_EQ(PdfTitle(pdf), title);
    // Nothing else was written into the documents folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Documents()), fs::directory_iterator()), 1);
}

// The title goes into the PDF as it is, letters outside ASCII and parentheses too.
TEST(PrintOutput, ThePdfCarriesTheTitleAsItIs) {
    const ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    const std::string title = "Réti - Alekhine (Baden-Baden 1925) & more";
    const fs::path pdf = home.Home() / "chosen.pdf";
    ASSERT_TRUE(PrintOnePage(DefaultPrinter(), title, pdf.c_str()));
    EXPECT_EQ(PdfTitle(pdf), title);
    EXPECT_FALSE(fs::exists(home.Documents() / (title + ".pdf")));
}

// A file the selection names is written as it is; a folder gets the document's file.
TEST(PrintOutput, TheSelectionsFileOrFolderIsKept) {
    const ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    plat::PrinterSelection selection = DefaultPrinter();
    selection.outputPath = (home.Home() / "my printout.pdf").string();
    ASSERT_TRUE(PrintOnePage(selection, "Game"));
    EXPECT_EQ(PdfTitle(home.Home() / "my printout.pdf"), "Game");
    fs::create_directories(home.Home() / "Chess");
    selection.outputPath = (home.Home() / "Chess").string();
    ASSERT_TRUE(PrintOnePage(selection, "Game"));
    EXPECT_EQ(PdfTitle(home.Home() / "Chess" / "Game.pdf"), "Game");
}

// A document ended without its pages being wanted leaves no file behind, whether a page was
// begun or none.
TEST(PrintOutput, AnAbortedDocumentLeavesNoFile) {
    const ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    for (const bool withPage : {true, false}) {
        plat::HDC dc = plat::CreatePrinterDC(DefaultPrinter());
        ASSERT_NE(dc, nullptr);
        plat::DOCINFO info;
        info.lpszDocName = "Aborted";
        ASSERT_GT(plat::StartDoc(dc, &info), 0);
        if (withPage)
            EXPECT_GT(plat::StartPage(dc), 0);
        EXPECT_GT(plat::AbortDoc(dc), 0) << withPage;
        plat::DeleteDC(dc);
        EXPECT_FALSE(fs::exists(home.Documents() / "Aborted.pdf")) << withPage;
    }
}

// The files of a folder, by name.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// How a job on an existing file ends: aborted, or its context deleted with the document open
// (a crash of the drawing code between the pages takes that way through the printer's end).
enum class JobEnd { Abort, DeleteContext };

std::ostream& operator<<(std::ostream& out, JobEnd end) {
    return out << (end == JobEnd::Abort ? "Aborted" : "ContextDeleted");
}

class AbortedPrintOverAFile : public ::testing::TestWithParam<JobEnd> {};

// The user agreed to replace the file, then the print stopped: the file stays as it was, and
// nothing else is left in its folder.
TEST_P(AbortedPrintOverAFile, KeepsTheFileAsItWas) {
    const ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    const fs::path file = home.Documents() / "Game.pdf";
    const std::string before = "%PDF-1.4 the user's own printout of yesterday";
    std::ofstream(file, std::ios::binary) << before;
    plat::HDC dc = plat::CreatePrinterDC(DefaultPrinter());
    ASSERT_NE(dc, nullptr);
    plat::DOCINFO info;
    info.lpszDocName = "Game";
    info.lpszOutput = file.c_str();
    ASSERT_GT(plat::StartDoc(dc, &info), 0);
    EXPECT_EQ(print_testing::ReadBytes(file), before) << "the file changed when the job began";
    EXPECT_GT(plat::StartPage(dc), 0);
    EXPECT_TRUE(plat::Rectangle(dc, 10, 10, 40, 40));
    if (GetParam() == JobEnd::Abort)
        EXPECT_GT(plat::AbortDoc(dc), 0);
    plat::DeleteDC(dc);
    EXPECT_EQ(print_testing::ReadBytes(file), before);
    EXPECT_EQ(FilesIn(home.Documents()), std::vector<std::string>{"Game.pdf"});
}

INSTANTIATE_TEST_SUITE_P(PrintOutput, AbortedPrintOverAFile,
                         ::testing::Values(JobEnd::Abort, JobEnd::DeleteContext),
                         [](const ::testing::TestParamInfo<JobEnd>& info) {
                             return info.param == JobEnd::Abort ? "Aborted" : "ContextDeleted";
                         });

// A job that ends well replaces the file in one step and leaves nothing beside it; the new
// file keeps the old one's permissions.
TEST(PrintOutput, AFinishedJobReplacesTheFile) {
    const ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    const fs::path file = home.Documents() / "Game.pdf";
    std::ofstream(file, std::ios::binary) << "old";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(PrintOnePage(DefaultPrinter(), "Game", file.c_str()));
    EXPECT_EQ(print_testing::ReadBytes(file).rfind("%PDF", 0), 0u);
    EXPECT_EQ(PdfTitle(file), "Game");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesIn(home.Documents()), std::vector<std::string>{"Game.pdf"});
}

// A folder the job cannot write into refuses the job at its start.
TEST(PrintOutput, AJobIntoAMissingFolderIsRefused) {
    const ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    plat::HDC dc = plat::CreatePrinterDC(DefaultPrinter());
    ASSERT_NE(dc, nullptr);
    plat::DOCINFO info;
    info.lpszDocName = "Game";
    const fs::path file = home.Home() / "no such folder" / "Game.pdf";
    info.lpszOutput = file.c_str();
    EXPECT_EQ(plat::StartDoc(dc, &info), plat::SP_ERROR);
    plat::DeleteDC(dc);
    EXPECT_FALSE(fs::exists(file.parent_path()));
}

struct NameCase {
    const char* name;
    std::string title;
    std::string file;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.name;
}

class PrintFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PrintFileNames, FromTheTitle) {
    EXPECT_EQ(plat::PrintFileName(GetParam().title), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, PrintFileNames,
    ::testing::Values(
        NameCase{"GameTitle", "White - Black, Event 2024", "White - Black, Event 2024.pdf"},
        NameCase{"SlashesBecomeDashes", "1/2-1/2 Open/Rapid", "1-2-1-2 Open-Rapid.pdf"},
        NameCase{"ControlCharactersBecomeOneBlank", "Fischer\t\n - Tal\x7f", "Fischer - Tal.pdf"},
        NameCase{"Trimmed", "   Candidates 1959  ", "Candidates 1959.pdf"},
        NameCase{"NoLeadingDots", "..hidden", "hidden.pdf"},
        NameCase{"DotsAlone", "..", "Printout.pdf"}, NameCase{"Empty", "", "Printout.pdf"},
        NameCase{"BlanksAlone", " \t ", "Printout.pdf"},
        NameCase{"KeepsItsPdfExtension", "Game.PDF", "Game.PDF"},
        NameCase{"LettersOutsideAscii", "Réti - Nimzowitsch", "Réti - Nimzowitsch.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

// A long title is cut to 200 bytes before ".pdf", never inside a letter of several bytes.
TEST(PrintFileNames, ALongTitleIsCutBetweenLetters) {
    std::string title = "x";
    for (int i = 0; i < 150; ++i)
        title += "é"; // two bytes each: byte 200 is the first of a letter
    const std::string name = plat::PrintFileName(title);
    ASSERT_EQ(name.size(), 199u + 4u);
    EXPECT_EQ(name.substr(name.size() - 4), ".pdf");
    EXPECT_EQ(name.substr(0, 3), "x\xC3\xA9");
    EXPECT_EQ(name.substr(name.size() - 6, 2), "\xC3\xA9");
}

struct PathCase {
    const char* name;
    std::string outputPath; // "<home>" stands for the home folder
    std::string file;       // the same
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) {
    return out << c.name;
}

class PrintOutputPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(PrintOutputPaths, OfTheSelection) {
    const ScratchPrintHome home;
    ASSERT_FALSE(home.Home().empty());
    fs::create_directories(home.Home() / "Chess");
    const auto expand = [&home](std::string text) {
        if (const std::size_t at = text.find("<home>"); at != std::string::npos)
            text.replace(at, 6, home.Home().string());
        return text;
    };
    plat::PrinterSelection selection;
    selection.outputPath = expand(GetParam().outputPath);
    EXPECT_EQ(plat::PrintOutputPath(selection, "A - B, C 1999"), expand(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PrintOutputPaths,
    ::testing::Values(
        PathCase{"NoneIsTheDocumentsFolder", "", "<home>/Documents/A - B, C 1999.pdf"},
        PathCase{"AFile", "<home>/out.pdf", "<home>/out.pdf"},
        PathCase{"AFolderEndingInASlash", "<home>/New/", "<home>/New/A - B, C 1999.pdf"},
        PathCase{"AnExistingFolder", "<home>/Chess", "<home>/Chess/A - B, C 1999.pdf"},
        PathCase{"ARelativeFileLiesInTheDocumentsFolder", "sub/out.pdf",
                 "<home>/Documents/sub/out.pdf"},
        PathCase{"AFileInTheHome", "~/out.pdf", "<home>/out.pdf"},
        PathCase{"TheHome", "~", "<home>/A - B, C 1999.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
