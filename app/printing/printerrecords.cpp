#include "app/printing/printerrecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The file every printout once went to by default, in the temporary folder, shared by every
// user. Settings stored from that time name it, though nobody chose it.
constexpr const char* kFormerDefaultOutput = "wexelnet-print.pdf";

// Whether the output file is that former default.
bool IsFormerDefaultOutput(const std::string& output) {
    namespace fs = std::filesystem;
    const fs::path path(output);
    if (path.filename() != kFormerDefaultOutput)
        return false;
    const fs::path folder = (path.parent_path() / "").lexically_normal();
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    return folder == fs::path("/tmp/") || (!error && folder == (temporary / "").lexically_normal());
}

// Device-names record: offsets of the driver, device and output names, then the default word.
constexpr std::size_t kDriverOffsetField = 0;
constexpr std::size_t kDeviceOffsetField = 2;
constexpr std::size_t kOutputOffsetField = 4;
constexpr std::size_t kDevNamesHeaderSize = 8;

// Device-mode record fields (byte offsets of DEVMODE without wide characters).
constexpr std::size_t kDeviceNameSize = 32;
constexpr std::size_t kSpecVersionField = 32;
constexpr std::size_t kSizeField = 36;
constexpr std::size_t kFieldsField = 40;
constexpr std::size_t kOrientationField = 44;
constexpr std::size_t kPaperSizeField = 46;
constexpr std::size_t kPaperLengthField = 48;
constexpr std::size_t kPaperWidthField = 50;
constexpr std::size_t kCopiesField = 54;
constexpr std::size_t kPrintQualityField = 58;
constexpr std::size_t kDuplexField = 62;
constexpr std::size_t kYResolutionField = 64;
// The fixed part a record must hold to be read: up to the vertical resolution.
constexpr std::size_t kDevModeReadSize = kYResolutionField + 2;
constexpr std::uint16_t kSpecVersion = 0x0401;

// Which fields of the device-mode record are set.
constexpr std::uint32_t kHasOrientation = 0x0001;
constexpr std::uint32_t kHasPaperSize = 0x0002;
constexpr std::uint32_t kHasPaperLength = 0x0004;
constexpr std::uint32_t kHasPaperWidth = 0x0008;
constexpr std::uint32_t kHasCopies = 0x0100;
constexpr std::uint32_t kHasPrintQuality = 0x0400;
constexpr std::uint32_t kHasYResolution = 0x2000;
constexpr std::uint32_t kHasDuplex = 0x1000;
// The duplex word's two-sided value (long edge); a record without the field prints one side.
constexpr std::uint16_t kDuplexLongEdge = 2;
// The most copies a record's copies word is taken for.
constexpr std::uint16_t kMostCopies = 999;

constexpr double kTenthMillimetresPerInch = 254.0;
constexpr double kA4WidthInches = 8.27;
constexpr double kA4HeightInches = 11.69;
constexpr double kLetterWidthInches = 8.5;
constexpr double kLetterHeightInches = 11.0;

void PutWord(PrinterRecord& record, std::size_t at, std::uint16_t value) {
    record[at] = std::uint8_t(value & 0xFF);
    record[at + 1] = std::uint8_t(value >> 8);
}

void PutLong(PrinterRecord& record, std::size_t at, std::uint32_t value) {
    PutWord(record, at, std::uint16_t(value & 0xFFFF));
    PutWord(record, at + 2, std::uint16_t(value >> 16));
}

std::uint16_t GetWord(const PrinterRecord& record, std::size_t at) {
    return std::uint16_t(record[at] | (record[at + 1] << 8));
}

std::int16_t GetShort(const PrinterRecord& record, std::size_t at) {
    return std::int16_t(GetWord(record, at));
}

std::uint32_t GetLong(const PrinterRecord& record, std::size_t at) {
    return std::uint32_t(GetWord(record, at)) | (std::uint32_t(GetWord(record, at + 2)) << 16);
}

// The zero-ended name at the offset stored in the word at `field`; empty when the offset or
// the name's end lies outside the record.
std::string NameAt(const PrinterRecord& record, std::size_t field) {
    const std::size_t offset = GetWord(record, field);
    if (offset >= record.size())
        return {};
    const auto begin = record.begin() + std::ptrdiff_t(offset);
    const auto end = std::find(begin, record.end(), 0);
    if (end == record.end())
        return {};
    return std::string(begin, end);
}

std::uint16_t TenthMillimetres(double inches) {
    return std::uint16_t(std::lround(std::clamp(inches, 0.0, 2000.0) * kTenthMillimetresPerInch));
}

bool SameSize(double inches, double other) {
    return std::fabs(inches - other) < 0.01;
}

std::int16_t PaperNumber(double width, double height) {
    if (SameSize(width, kA4WidthInches) && SameSize(height, kA4HeightInches))
        return PrinterRecords::kPaperA4;
    if (SameSize(width, kLetterWidthInches) && SameSize(height, kLetterHeightInches))
        return PrinterRecords::kPaperLetter;
    return 0;
}

// The sheet of a mode record in portrait: its length and width fields when set, else the
// paper number's size; false when neither gives a sheet.
bool ReadSheet(const PrinterRecord& mode, std::uint32_t fields, double* width, double* height) {
    const std::uint16_t length = GetWord(mode, kPaperLengthField);
    const std::uint16_t across = GetWord(mode, kPaperWidthField);
    if ((fields & kHasPaperLength) && (fields & kHasPaperWidth) && length > 0 && across > 0) {
        *width = across / kTenthMillimetresPerInch;
        *height = length / kTenthMillimetresPerInch;
        return true;
    }
    if (!(fields & kHasPaperSize))
        return false;
    switch (GetShort(mode, kPaperSizeField)) {
    case PrinterRecords::kPaperA4:
        *width = kA4WidthInches;
        *height = kA4HeightInches;
        return true;
    case PrinterRecords::kPaperLetter:
        *width = kLetterWidthInches;
        *height = kLetterHeightInches;
        return true;
    default:
        return false;
    }
}

// The resolution of a mode record: the vertical resolution, else a positive print quality
// (negative qualities are draft levels, not dots per inch); 0 when neither is set.
int ReadResolution(const PrinterRecord& mode, std::uint32_t fields) {
    if (fields & kHasYResolution) {
        const std::int16_t dpi = GetShort(mode, kYResolutionField);
        if (dpi > 0)
            return dpi;
    }
    if (fields & kHasPrintQuality) {
        const std::int16_t dpi = GetShort(mode, kPrintQualityField);
        if (dpi > 0)
            return dpi;
    }
    return 0;
}

// Applies the sheet, orientation and resolution of a mode record; false for a record shorter
// than its fixed part or than its size field says.
bool ReadDevMode(const PrinterRecord& mode, plat::PrinterSelection* selection) {
    if (mode.size() < kDevModeReadSize || GetWord(mode, kSizeField) > mode.size() ||
        GetWord(mode, kSizeField) < kDevModeReadSize)
        return false;
    const std::uint32_t fields = GetLong(mode, kFieldsField);
    double width = 0;
    double height = 0;
    if (ReadSheet(mode, fields, &width, &height)) {
        const bool landscape = (fields & kHasOrientation) &&
                               GetShort(mode, kOrientationField) == PrinterRecords::kLandscape;
        selection->paperWidthInches = landscape ? height : width;
        selection->paperHeightInches = landscape ? width : height;
    }
    if (const int dpi = ReadResolution(mode, fields); dpi > 0)
        selection->dpi = dpi;
    if (fields & kHasCopies)
        selection->copies = std::clamp<int>(GetShort(mode, kCopiesField), 1, kMostCopies);
    selection->duplex = (fields & kHasDuplex) && GetWord(mode, kDuplexField) >= kDuplexLongEdge;
    return true;
}

} // namespace

PrinterRecord PrinterRecords::MakeDevNames(const plat::PrinterSelection& selection) {
    PrinterRecord record(kDevNamesHeaderSize, 0);
    const auto append = [&record](std::size_t field, const std::string& name) {
        PutWord(record, field, std::uint16_t(record.size()));
        record.insert(record.end(), name.begin(), name.end());
        record.push_back(0);
    };
    append(kDriverOffsetField, selection.systemPrinter.empty() ? kDriverName : kSystemDriverName);
    append(kDeviceOffsetField, selection.name);
    append(kOutputOffsetField, selection.outputPath);
    return record;
}

PrinterRecord PrinterRecords::MakeDevMode(const plat::PrinterSelection& selection) {
    PrinterRecord record(PrinterSetupParams::kDevModeRecordSize, 0);
    std::memcpy(record.data(), selection.name.data(),
                std::min(selection.name.size(), kDeviceNameSize - 1));
    PutWord(record, kSpecVersionField, kSpecVersion);
    PutWord(record, kSizeField, std::uint16_t(PrinterSetupParams::kDevModeRecordSize));
    PutLong(record, kFieldsField,
            kHasOrientation | kHasPaperSize | kHasPaperLength | kHasPaperWidth | kHasCopies |
                kHasPrintQuality | kHasYResolution | (selection.duplex ? kHasDuplex : 0));
    const bool landscape = selection.paperWidthInches > selection.paperHeightInches;
    const double width = landscape ? selection.paperHeightInches : selection.paperWidthInches;
    const double height = landscape ? selection.paperWidthInches : selection.paperHeightInches;
    PutWord(record, kOrientationField, std::uint16_t(landscape ? kLandscape : kPortrait));
    PutWord(record, kPaperSizeField, std::uint16_t(PaperNumber(width, height)));
    PutWord(record, kPaperLengthField, TenthMillimetres(height));
    PutWord(record, kPaperWidthField, TenthMillimetres(width));
    PutWord(record, kCopiesField, std::uint16_t(std::clamp<int>(selection.copies, 1, kMostCopies)));
    if (selection.duplex)
        PutWord(record, kDuplexField, kDuplexLongEdge);
    PutWord(record, kPrintQualityField, std::uint16_t(selection.dpi));
    PutWord(record, kYResolutionField, std::uint16_t(selection.dpi));
    return record;
}

bool PrinterRecords::Read(const PrinterRecord& devNames, const PrinterRecord& devMode,
                          const plat::PrinterSelection& base, plat::PrinterSelection* selection) {
    if (devNames.size() < kDevNamesHeaderSize)
        return false;
    plat::PrinterSelection read = base;
    read.name = NameAt(devNames, kDeviceOffsetField);
    if (read.name.empty())
        return false;
    // The system's printers are named by their queue; the PDF file printer by its own name.
    read.systemPrinter =
        NameAt(devNames, kDriverOffsetField) == kSystemDriverName ? read.name : std::string();
    if (const std::string output = NameAt(devNames, kOutputOffsetField);
        !output.empty() && !IsFormerDefaultOutput(output))
        read.outputPath = output;
    if (!devMode.empty() && !ReadDevMode(devMode, &read))
        return false;
    *selection = read;
    return true;
}

void PrinterRecords::Store(const plat::PrinterSelection& selection, PrinterSetupParams& params) {
    params.SetDevNames(MakeDevNames(selection));
    params.SetDevMode(MakeDevMode(selection));
}
