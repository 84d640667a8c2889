#pragma once
// The printer choice of the run: the printer's device-names and device-mode records as the
// print dialogs hand them over, kept as byte blocks and never stored in a file.
#include "app/settings/laterparams.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A printer record (DEVNAMES or DEVMODE) as its bytes; empty for none.
using PrinterRecord = std::vector<std::uint8_t>;

class PrinterSetupParams final : public StandInParams {
public:
    // Bytes of a DEVMODE record without driver data, and the block a short record gets.
    static constexpr std::size_t kDevModeRecordSize = 156;
    static constexpr std::size_t kShortDevModeBlockSize = 188;
    // Zero bytes added after the copied part of a record's block.
    static constexpr std::size_t kRecordSlack = 32;

    PrinterSetupParams() : StandInParams("PrinterSetupParams", "") {}
    // Frees both records, telling the application as SetDefaults does.
    ~PrinterSetupParams() override;
    // When a record is held: tells the application to select its default printer again (see
    // BindDefaultPrinterReset), then frees both records. Without records nothing is told.
    void SetDefaults() override;
    // Binds what selects the application's default printer again (null unbinds it).
    static void BindDefaultPrinterReset(void (*reset)()) { defaultPrinterReset_ = reset; }

    // A new copy of the stored device-names record; empty when none is stored.
    PrinterRecord GetDevNamesCopy() const { return devNames; }
    // Stores a copy of the record sized by its names (see DevNamesSize); an empty record or
    // one whose names run past its end changes nothing.
    void SetDevNames(const PrinterRecord& record);
    // A new copy of the stored device-mode record; empty when none is stored.
    PrinterRecord GetDevModeCopy() const { return devMode; }
    // Stores a copy of the record sized by its size fields (see DevModeSize); false for an
    // empty record or one shorter than its size fields say.
    bool SetDevMode(const PrinterRecord& record);

    // The bytes a device-names record uses: for each of its three names (offsets in the
    // little-endian words at 0, 2 and 4) the offset plus the name and its zero; the largest.
    // 0 when the record is too short for the offsets or a name is not ended inside it.
    static std::size_t DevNamesSize(const PrinterRecord& record);
    // The bytes a device-mode record uses: dmSize (word at 36) plus dmDriverExtra (word at
    // 38); 0 when the record is too short for them.
    static std::size_t DevModeSize(const PrinterRecord& record);

private:
    // The rule of SetDefaults without its trace.
    void ReleaseRecords();

    inline static void (*defaultPrinterReset_)() = nullptr;
    PrinterRecord devNames;
    PrinterRecord devMode;
};
