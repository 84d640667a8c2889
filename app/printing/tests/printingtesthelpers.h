#pragma once
// Helpers of the printing tests: the fake printer (a PDF printer whose sheet, unprintable
// margins and resolution each test sets) and the print settings.
#include "app/settings/printparams.h"
#include "platform/window/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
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
