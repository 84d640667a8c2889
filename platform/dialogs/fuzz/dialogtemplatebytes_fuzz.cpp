// Dialog templates in the binary in-memory form, read as the dialogs made from them read them.
#include "platform/dialogs/dialogtemplatebytes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::DialogTemplate description;
    if (plat::ParseDialogTemplateBytes(data, size, &description)) {
        for (const plat::DialogItemTemplate& item : description.items)
            (void)item.className.size();
    }
    return 0;
}
