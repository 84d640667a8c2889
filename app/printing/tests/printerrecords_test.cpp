#include "app/printing/printerrecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

namespace {

struct SheetCase {
    const char* name;
    double width;
    double height;
    int dpi;
    std::int16_t paper;
    std::int16_t orientation;
};

std::ostream& operator<<(std::ostream& out, const SheetCase& c) {
    return out << c.name;
}

std::uint16_t Word(const PrinterRecord& record, std::size_t at) {
    return std::uint16_t(record[at] | (record[at + 1] << 8));
}

plat::PrinterSelection Sheet(const SheetCase& c) {
    plat::PrinterSelection selection;
    selection.name = "PDF";
    selection.paperWidthInches = c.width;
    selection.paperHeightInches = c.height;
    selection.dpi = c.dpi;
    selection.outputPath = "/tmp/printed.pdf";
    return selection;
}

class PrinterRecordSheets : public ::testing::TestWithParam<SheetCase> {};

// The device-mode record names paper, orientation and resolution field by field.
TEST_P(PrinterRecordSheets, ModeFields) {
    const SheetCase& c = GetParam();
    const PrinterRecord mode = PrinterRecords::MakeDevMode(Sheet(c));
    ASSERT_EQ(mode.size(), PrinterSetupParams::kDevModeRecordSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mode.data())), "PDF");
    EXPECT_EQ(Word(mode, 36), PrinterSetupParams::kDevModeRecordSize); // dmSize
    EXPECT_EQ(Word(mode, 38), 0);                                      // no driver data
    EXPECT_EQ(std::int16_t(Word(mode, 44)), c.orientation);
    EXPECT_EQ(std::int16_t(Word(mode, 46)), c.paper);
    EXPECT_EQ(Word(mode, 58), c.dpi); // print quality
    EXPECT_EQ(Word(mode, 64), c.dpi); // vertical resolution
}

// A selection written into the two records and read back is the same sheet and printer.
TEST_P(PrinterRecordSheets, RoundTrip) {
    const SheetCase& c = GetParam();
    const plat::PrinterSelection written = Sheet(c);
    plat::PrinterSelection read;
    ASSERT_TRUE(PrinterRecords::Read(PrinterRecords::MakeDevNames(written),
                                     PrinterRecords::MakeDevMode(written), plat::PrinterSelection{},
                                     &read));
    EXPECT_EQ(read.name, "PDF");
    EXPECT_EQ(read.outputPath, "/tmp/printed.pdf");
    EXPECT_NEAR(read.paperWidthInches, c.width, 0.01);
    EXPECT_NEAR(read.paperHeightInches, c.height, 0.01);
    EXPECT_EQ(read.dpi, c.dpi);
}

// Stored in the printer settings, the records keep what they say.
TEST_P(PrinterRecordSheets, ThroughTheSettings) {
    const SheetCase& c = GetParam();
    PrinterSetupParams params;
    PrinterRecords::Store(Sheet(c), params);
    plat::PrinterSelection read;
    ASSERT_TRUE(PrinterRecords::Read(params.GetDevNamesCopy(), params.GetDevModeCopy(),
                                     plat::PrinterSelection{}, &read));
    EXPECT_NEAR(read.paperWidthInches, c.width, 0.01);
    EXPECT_EQ(read.dpi, c.dpi);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PrinterRecordSheets,
    ::testing::Values(SheetCase{"A4", 8.27, 11.69, 300, PrinterRecords::kPaperA4, 1},
                      SheetCase{"Letter600", 8.5, 11.0, 600, PrinterRecords::kPaperLetter, 1},
                      SheetCase{"A4Landscape", 11.69, 8.27, 300, PrinterRecords::kPaperA4, 2},
                      SheetCase{"OtherSize", 5.0, 7.0, 150, 0, 1},
                      SheetCase{"A4WidthOtherLength", 8.27, 12.0, 300, 0, 1},
                      SheetCase{"SquareIsPortrait", 8.0, 8.0, 300, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The names record: three offsets to zero-ended names, the default flag word 0.
TEST(PrinterRecords, NamesRecordLayout) {
    plat::PrinterSelection selection;
    selection.name = "Office";
    selection.outputPath = "o.pdf";
    const PrinterRecord names = PrinterRecords::MakeDevNames(selection);
    EXPECT_EQ(Word(names, 0), 8);
    EXPECT_EQ(Word(names, 2), 12);
    EXPECT_EQ(Word(names, 4), 19);
    EXPECT_EQ(Word(names, 6), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(names.data() + 8)), "PDF");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(names.data() + 12)), "Office");
    EXPECT_EQ(names.size(), 25u);
}

// Settings stored while every printout went to "wexelnet-print.pdf" in the temporary folder name
// that file though nobody chose it: it reads as no file, so printouts go where the base says
// (by default into the documents folder, named after each document).
TEST(PrinterRecords, TheFormerSharedDefaultFileReadsAsNone) {
    plat::PrinterSelection stored;
    stored.name = "PDF";
    plat::PrinterSelection base;
    base.outputPath = "/home/chess/Prints/";
    for (const std::string& former :
         {std::string("/tmp/wexelnet-print.pdf"),
          (std::filesystem::temp_directory_path() / "wexelnet-print.pdf").string()}) {
        stored.outputPath = former;
        plat::PrinterSelection read;
        ASSERT_TRUE(PrinterRecords::Read(PrinterRecords::MakeDevNames(stored), {}, base, &read));
        EXPECT_EQ(read.outputPath, "/home/chess/Prints/") << former;
    }
    // The same name chosen elsewhere is a choice.
    stored.outputPath = "/home/chess/wexelnet-print.pdf";
    plat::PrinterSelection read;
    ASSERT_TRUE(PrinterRecords::Read(PrinterRecords::MakeDevNames(stored), {}, base, &read));
    EXPECT_EQ(read.outputPath, "/home/chess/wexelnet-print.pdf");
}

// An empty mode record keeps the sheet of the base; the name still comes from the names.
TEST(PrinterRecords, EmptyModeKeepsTheBase) {
    plat::PrinterSelection base;
    base.paperWidthInches = 8.5;
    base.margins.right = 1.0;
    plat::PrinterSelection named;
    named.name = "Office";
    plat::PrinterSelection read;
    ASSERT_TRUE(PrinterRecords::Read(PrinterRecords::MakeDevNames(named), {}, base, &read));
    EXPECT_EQ(read.name, "Office");
    EXPECT_EQ(read.paperWidthInches, 8.5);
    EXPECT_EQ(read.margins.right, 1.0);
}

struct BadRecordCase {
    const char* name;
    PrinterRecord names;
    PrinterRecord mode;
};

std::ostream& operator<<(std::ostream& out, const BadRecordCase& c) {
    return out << c.name;
}

PrinterRecord GoodNames() {
    plat::PrinterSelection selection;
    selection.name = "PDF";
    return PrinterRecords::MakeDevNames(selection);
}

PrinterRecord GoodMode() {
    plat::PrinterSelection selection;
    selection.name = "PDF";
    return PrinterRecords::MakeDevMode(selection);
}

PrinterRecord WithWord(PrinterRecord record, std::size_t at, std::uint16_t value) {
    record[at] = std::uint8_t(value & 0xFF);
    record[at + 1] = std::uint8_t(value >> 8);
    return record;
}

PrinterRecord Cut(PrinterRecord record, std::size_t size) {
    record.resize(size);
    return record;
}

class PrinterRecordsBad : public ::testing::TestWithParam<BadRecordCase> {};

// Records whose offsets or sizes point outside them are refused and leave the selection alone.
TEST_P(PrinterRecordsBad, RefusedWithoutChange) {
    const BadRecordCase& c = GetParam();
    plat::PrinterSelection selection;
    selection.name = "kept";
    EXPECT_FALSE(PrinterRecords::Read(c.names, c.mode, plat::PrinterSelection{}, &selection));
    EXPECT_EQ(selection.name, "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Records, PrinterRecordsBad,
    ::testing::Values(
        BadRecordCase{"EmptyNames", {}, GoodMode()},
        BadRecordCase{"ShortNames", {8, 0, 8, 0}, GoodMode()},
        BadRecordCase{"DeviceOffsetPastTheEnd", WithWord(GoodNames(), 2, 0xFFFF), GoodMode()},
        BadRecordCase{"DeviceNameNotEnded", Cut(GoodNames(), 14), GoodMode()},
        BadRecordCase{"ModeShorterThanItsFields", GoodNames(), Cut(GoodMode(), 40)},
        BadRecordCase{"ModeSizePastTheEnd", GoodNames(), WithWord(GoodMode(), 36, 4000)},
        BadRecordCase{"ModeSizeBelowItsFields", GoodNames(), WithWord(GoodMode(), 36, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// A draft quality (negative) is no resolution; the mode's vertical resolution 0 keeps the base.
TEST(PrinterRecords, NegativeQualityIsNoResolution) {
    PrinterRecord mode = WithWord(WithWord(GoodMode(), 58, std::uint16_t(-2)), 64, 0);
    plat::PrinterSelection base;
    base.dpi = 123;
    plat::PrinterSelection read;
    ASSERT_TRUE(PrinterRecords::Read(GoodNames(), mode, base, &read));
    EXPECT_EQ(read.dpi, 123);
}

// The sheet of a stored mode record: its length and width when both are flagged and set, else
// its paper number when that is flagged; otherwise the base sheet stays. Fields (offset 40):
// 0x2 paper number, 0x4 length, 0x8 width; number at 46, length at 48, width at 50.
TEST(PrinterRecords, TheSheetComesFromTheSizesElseFromThePaperNumber) {
    struct Case {
        const char* name;
        std::uint16_t fields;
        std::uint16_t length;
        std::uint16_t width;
        std::int16_t paper;
        double readWidth;
        double readHeight;
    };
    const Case cases[] = {
        {"SizesBeforeTheNumber", 0x0E, 2540, 1270, PrinterRecords::kPaperLetter, 5.0, 10.0},
        {"LengthWithoutWidthFlag", 0x06, 2540, 1270, PrinterRecords::kPaperLetter, 8.5, 11.0},
        {"WidthWithoutLengthFlag", 0x0A, 2540, 1270, PrinterRecords::kPaperA4, 8.27, 11.69},
        {"ZeroLength", 0x0E, 0, 1270, PrinterRecords::kPaperLetter, 8.5, 11.0},
        {"ZeroWidth", 0x0E, 2540, 0, PrinterRecords::kPaperA4, 8.27, 11.69},
        {"NumberOnly", 0x02, 0, 0, PrinterRecords::kPaperA4, 8.27, 11.69},
        {"UnflaggedNumberKeepsTheBase", 0x00, 0, 0, PrinterRecords::kPaperA4, 1.5, 2.5},
        {"UnknownNumberKeepsTheBase", 0x02, 0, 0, 70, 1.5, 2.5},
    };
    for (const Case& c : cases) {
        PrinterRecord mode = WithWord(GoodMode(), 40, c.fields);
        mode = WithWord(WithWord(WithWord(mode, 48, c.length), 50, c.width), 46,
                        std::uint16_t(c.paper));
        plat::PrinterSelection base;
        base.paperWidthInches = 1.5;
        base.paperHeightInches = 2.5;
        plat::PrinterSelection read;
        ASSERT_TRUE(PrinterRecords::Read(GoodNames(), mode, base, &read)) << c.name;
        EXPECT_NEAR(read.paperWidthInches, c.readWidth, 0.005) << c.name;
        EXPECT_NEAR(read.paperHeightInches, c.readHeight, 0.005) << c.name;
    }
}

// Printing on both sides needs its flag (0x1000 at offset 40) and a duplex word (offset 62) of
// 2 or 3; 1 is one side.
TEST(PrinterRecords, BothSidesNeedTheFlagAndATwoSidedWord) {
    const std::tuple<std::uint16_t, std::uint16_t, bool> cases[] = {
        {0x1000, 2, true}, {0x1000, 3, true}, {0x1000, 1, false}, {0x0000, 2, false}};
    for (const auto& [fields, word, duplex] : cases) {
        const PrinterRecord mode = WithWord(WithWord(GoodMode(), 40, fields), 62, word);
        plat::PrinterSelection read;
        ASSERT_TRUE(PrinterRecords::Read(GoodNames(), mode, plat::PrinterSelection{}, &read));
        EXPECT_EQ(read.duplex, duplex) << "fields " << fields << ", word " << word;
    }
}

} // namespace
