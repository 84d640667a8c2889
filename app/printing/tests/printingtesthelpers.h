#pragma once
// Helpers of the printing tests: the fake printer (a PDF printer whose sheet, unprintable
// margins and resolution each test sets) and the print settings.
#include "app/settings/printparams.h"
#include "platform/window/printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace printing_test {

// Unprintable margins of the fake printer.
constexpr plat::PrinterMargins kHalfInch{0.5, 0.5, 0.5, 0.5};
constexpr plat::PrinterMargins kQuarterInch{0.25, 0.25, 0.25, 0.25};

// A printer selection of `width` × `height` inches with the given unprintable margins.
inline plat::PrinterSelection FakePrinter(double width, double height, plat::PrinterMargins margins,
                                          int dpi = 300) {
    plat::PrinterSelection selection;
    selection.name = "PDF";
    selection.paperWidthInches = width;
    selection.paperHeightInches = height;
    selection.margins = margins;
    selection.dpi = dpi;
    selection.outputPath =
        (std::filesystem::temp_directory_path() / "ardenix-printing-test.pdf").string();
    return selection;
}

// The whole content of a file; empty when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text of pages `first` to `last` of a PDF as the peer pdftotext lays it out.
inline std::string PdfText(const std::string& pdf, int first = 1, int last = 9999) {
    const std::string text = pdf + ".txt";
    const std::string command = "pdftotext -layout -f " + std::to_string(first) + " -l " +
                                std::to_string(last) + " '" + pdf + "' '" + text + "'";
    return std::system(command.c_str()) == 0 ? ReadFileText(text) : std::string();
}

// The page count pdfinfo reports; -1 when it cannot read the file.
inline int PdfPageCount(const std::string& pdf) {
    const std::string info = pdf + ".info";
    if (std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()) != 0)
        return -1;
    const std::string text = ReadFileText(info);
    const std::size_t at = text.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 6));
}

// Makes the selection the application's printer for the length of a test.
class FakePrinterTest : public ::testing::Test {
protected:
    void UsePrinter(const plat::PrinterSelection& selection) {
        plat::SetPrinterSelection(selection);
    }
    void TearDown() override { plat::SetPrinterSelection(plat::PrinterSelection{}); }
    ChessPrintParams settings;
};

} // namespace printing_test
