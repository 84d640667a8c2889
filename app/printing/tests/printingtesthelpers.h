#pragma once
// Helpers of the printing tests: the fake printer (a PDF printer whose sheet, unprintable
// margins and resolution each test sets) and the print settings.
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/textfragment.h"
#include "app/settings/printparams.h"
#include "platform/window/printer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace printing_test {

// An editor text of the plain paragraphs (lines split at "\n") in the face at the height.
inline std::unique_ptr<RZText> PlainText(const SString& paragraphs, const char* face, int height) {
    TextFragment plain(paragraphs);
    CTextStyle style = CTextStyle::Base();
    style.face = SString(face);
    style.height = static_cast<std::uint16_t>(height);
    const std::uint16_t index = plain.attributes.GetTable().Intern(style);
    for (std::size_t k = 0; k < plain.GetLength(); ++k)
        plain.attributes.SetStyleIndex(k, index);
    auto text = std::make_unique<RZText>();
    EditorLinkManager links;
    text->InsertFragment(plain, 0, plain.GetLength(), 0, links, false);
    return text;
}

// Unprintable margins of the fake printer.
constexpr plat::PrinterMargins kHalfInch{0.5, 0.5, 0.5, 0.5};
constexpr plat::PrinterMargins kQuarterInch{0.25, 0.25, 0.25, 0.25};

// A PDF path in the temporary folder named after `stem` and a random number, so that test runs
// side by side (also from other clones) never print into one file.
inline std::string UniquePdfPath(const std::string& stem) {
    return (std::filesystem::temp_directory_path() /
            (stem + "-" + std::to_string(std::random_device{}()) + ".pdf"))
        .string();
}

// A printer selection of `width` × `height` inches with the given unprintable margins.
inline plat::PrinterSelection FakePrinter(double width, double height, plat::PrinterMargins margins,
                                          int dpi = 300) {
    plat::PrinterSelection selection;
    selection.name = "PDF";
    selection.paperWidthInches = width;
    selection.paperHeightInches = height;
    selection.margins = margins;
    selection.dpi = dpi;
    selection.outputPath = UniquePdfPath("ardenix-printing-test");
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

// A page of a PDF as the peer pdftoppm draws it: its size in pixels and its RGB bytes, row by
// row from the top.
struct PdfPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // The pixel's colour as 0xRRGGBB.
    std::uint32_t At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return std::uint32_t(rgb[at]) << 16 | std::uint32_t(rgb[at + 1]) << 8 | rgb[at + 2];
    }
    // Whether the pixel is dark: every channel below half.
    bool IsInk(int x, int y) const {
        const std::uint32_t c = At(x, y);
        return (c >> 16) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && (c & 0xFF) < 0x80;
    }
    // How many pixels of the rectangle (right and bottom excluded) pass the test.
    template <typename Test> int Count(int left, int top, int right, int bottom, Test test) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += test(x, y) ? 1 : 0;
        return n;
    }
};

// Draws page `page` of the PDF at 75 dots per inch: into `png` (without its extension, kept
// for people to look at) and, read back, into the returned picture. An empty picture when the
// peer fails.
inline PdfPicture DrawPdfPage(const std::string& pdf, int page, const std::string& png) {
    const std::string pages = " -f " + std::to_string(page) + " -l " + std::to_string(page);
    const std::string options = "pdftoppm -r 75 -singlefile" + pages;
    PdfPicture picture;
    if (std::system((options + " -png '" + pdf + "' '" + png + "'").c_str()) != 0 ||
        std::system((options + " '" + pdf + "' '" + pdf + "'").c_str()) != 0)
        return picture;
    // The portable pixmap: "P6", width, height, the largest value, one white space, the bytes.
    const std::string ppm = pdf + ".ppm";
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int largest = 0;
    in >> magic >> picture.width >> picture.height >> largest;
    in.get();
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
    if (magic != "P6" || largest != 255 || !in)
        picture = PdfPicture{};
    in.close();
    std::filesystem::remove(ppm);
    return picture;
}

// Makes the selection the application's printer for the length of a test; at its end the PDF
// it printed and the peers' text files of it are removed.
class FakePrinterTest : public ::testing::Test {
protected:
    void UsePrinter(const plat::PrinterSelection& selection) {
        plat::SetPrinterSelection(selection);
        usedOutputs_.push_back(selection.outputPath);
    }
    void TearDown() override {
        plat::SetPrinterSelection(plat::PrinterSelection{});
        for (const std::string& path : usedOutputs_)
            for (const char* suffix : {"", ".txt", ".info"})
                if (!path.empty())
                    std::filesystem::remove(path + suffix);
    }
    ChessPrintParams settings;

private:
    std::vector<std::string> usedOutputs_;
};

} // namespace printing_test
