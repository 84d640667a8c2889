#pragma once
// The printer choice as the two records the print dialogs hand over and the printer settings
// keep: a device-names record (driver, device and output names) and a device-mode record
// (orientation, paper and resolution). Writing fills each field; reading checks every offset
// and size against its record, so records from anywhere are read safely.
#include "app/settings/printersetupparams.h"
#include "platform/window/printer.h"

#include <cstdint>

class PrinterRecords {
public:
    // Paper numbers of the device-mode record.
    static constexpr std::int16_t kPaperLetter = 1;
    static constexpr std::int16_t kPaperA4 = 9;
    // Orientation numbers of the device-mode record.
    static constexpr std::int16_t kPortrait = 1;
    static constexpr std::int16_t kLandscape = 2;
    // The driver name the PDF printer writes into its device-names record.
    static constexpr const char* kDriverName = "PDF";
    // The driver name of a system printer's record, whose device name is the printer's queue.
    static constexpr const char* kSystemDriverName = "CUPS";

    // The device-names record of a selection: the three offsets, the default flag word 0, then
    // the driver name, the printer's name and the output file, each ended by a zero.
    static PrinterRecord MakeDevNames(const plat::PrinterSelection& selection);
    // The device-mode record of a selection (156 bytes, no driver data): the printer's name,
    // dmSize, the fields mask, orientation (landscape when the sheet is wider than high), the
    // paper number (A4, Letter or 0 for another size), the paper length and width in tenths
    // of a millimetre, the copies, the resolution as print quality and vertical resolution,
    // and the duplex word (long edge) when both sides are printed.
    static PrinterRecord MakeDevMode(const plat::PrinterSelection& selection);

    // Reads the two records into a selection that starts from `base` (its margins and what
    // the records do not hold are kept); an output file that is the former shared default
    // ("wexelnet-print.pdf" in the temporary folder) keeps the output path of `base`. False, with
    // `selection` unchanged, when the names record has no device name inside it or the mode record
    // is shorter than its fixed part or its size field; an empty mode record keeps the sheet and
    // resolution of `base`.
    static bool Read(const PrinterRecord& devNames, const PrinterRecord& devMode,
                     const plat::PrinterSelection& base, plat::PrinterSelection* selection);
    // Stores the selection's records in the settings set.
    static void Store(const plat::PrinterSelection& selection, PrinterSetupParams& params);
};
