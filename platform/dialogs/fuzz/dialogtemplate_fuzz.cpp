// Dialog description files, read as the dialogs read them.
#include "platform/dialogs/dialogtemplate.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Copies the input with its explicit length, so zero bytes reach the parser too, and walks the
// items only when parsing succeeds. Rejected input also returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::DialogTemplate description;
    if (plat::ParseDialogTemplate(std::string(reinterpret_cast<const char*>(data), size),
                                  &description)) {
        for (const plat::DialogItemTemplate& item : description.items)
            (void)item.className.size();
    }
    return 0;
}
