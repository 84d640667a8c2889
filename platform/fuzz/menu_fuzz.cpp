// Menu description files, parsed as the resource loader does.
#include "platform/menu.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::CMenu menu;
    if (menu.LoadFromText(std::string(reinterpret_cast<const char*>(data), size))) {
        // Only text that loads is walked. Positions run from 0 to the count minus 1, so a menu
        // without items asks for nothing.
        for (int position = 0; position < menu.GetMenuItemCount(); ++position)
            menu.GetMenuString(unsigned(position), plat::MF_BYPOSITION);
    }
    return 0;
}
