// Fuzz target of the printer-record reader: the input's first byte splits the rest into the
// device-names record and the device-mode record; the records are also stored in the printer
// settings and read back from there.
#include "app/printing/printerrecords.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t split = std::min<std::size_t>(data[0], size - 1);
    const PrinterRecord names(data + 1, data + 1 + split);
    const PrinterRecord mode(data + 1 + split, data + size);
    plat::PrinterSelection selection;
    PrinterRecords::Read(names, mode, plat::PrinterSelection{}, &selection);
    PrinterSetupParams params;
    params.SetDevNames(names);
    params.SetDevMode(mode);
    PrinterRecords::Read(params.GetDevNamesCopy(), params.GetDevModeCopy(),
                         plat::PrinterSelection{}, &selection);
    return 0;
}
