#include "app/settings/printersetupparams.h"

#include <algorithm>

namespace {

// Device-names record: three little-endian 16-bit offsets (driver, device, output name) at
// 0, 2 and 4, then the default flag word at 6; the names are zero-ended byte texts.
constexpr std::size_t kDevNamesOffsetCount = 3;
// Device-mode record: 32 bytes device name, dmSpecVersion (2), dmDriverVersion (2), dmSize
// (2, little-endian, at 36), dmDriverExtra (2, at 38), ...
constexpr std::size_t kDevModeSizeField = 36;
constexpr std::size_t kDevModeExtraField = 38;

std::size_t ReadPrinterWord(const PrinterRecord& record, std::size_t at) {
    return std::size_t(record[at]) | (std::size_t(record[at + 1]) << 8);
}

// A zero-filled block of `blockSize` bytes starting with the first `used` bytes of the record.
PrinterRecord CopyPrinterRecord(const PrinterRecord& record, std::size_t used,
                                std::size_t blockSize) {
    PrinterRecord copy(blockSize, 0);
    std::copy_n(record.begin(), std::ptrdiff_t(used), copy.begin());
    return copy;
}

} // namespace

std::size_t PrinterSetupParams::DevNamesSize(const PrinterRecord& record) {
    if (record.size() < 2 * kDevNamesOffsetCount)
        return 0;
    std::size_t size = 0;
    for (std::size_t name = 0; name < kDevNamesOffsetCount; ++name) {
        const std::size_t offset = ReadPrinterWord(record, 2 * name);
        const auto end = offset < record.size()
                             ? std::find(record.begin() + std::ptrdiff_t(offset), record.end(), 0)
                             : record.end();
        if (end == record.end())
            return 0; // the original measured past the block here
        size = std::max(size, std::size_t(end - record.begin()) + 1);
    }
    return size;
}

std::size_t PrinterSetupParams::DevModeSize(const PrinterRecord& record) {
    if (record.size() < kDevModeExtraField + 2)
        return 0;
    return ReadPrinterWord(record, kDevModeSizeField) + ReadPrinterWord(record, kDevModeExtraField);
}

void PrinterSetupParams::SetDevNames(const PrinterRecord& record) {
    const std::size_t used = DevNamesSize(record);
    if (used == 0)
        return;
    devNames = CopyPrinterRecord(record, used, used + kRecordSlack);
}

bool PrinterSetupParams::SetDevMode(const PrinterRecord& record) {
    const std::size_t used = DevModeSize(record);
    if (used == 0 || used > record.size())
        return false;
    const std::size_t block =
        used < kDevModeRecordSize ? kShortDevModeBlockSize : used + kRecordSlack;
    devMode = CopyPrinterRecord(record, used, block);
    return true;
}

PrinterSetupParams::~PrinterSetupParams() {
    ReleaseRecords();
}

void PrinterSetupParams::SetDefaults() {
    StandInParams::SetDefaults();
    ReleaseRecords();
}

void PrinterSetupParams::ReleaseRecords() {
    if (devNames.empty() && devMode.empty())
        return;
    if (defaultPrinterReset_)
        defaultPrinterReset_();
    devNames.clear();
    devMode.clear();
}
