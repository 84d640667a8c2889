// Fuzz target of the layout file's reader: the input is a whole "Default" layout file, binary
// or text (see settingsfuzzfile.h); the main frame's group is read and fitted to a screen.
#include "app/settings/framelayout.h"
#include "app/settings/fuzz/settingsfuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry path = settingsfuzz::WriteFuzzFile(data, size, "Default", "lay");
    FrameLayout layout(CRectangle(0, 0, 800, 600));
    layout.Load(path, "Main");
    FrameLayout::FitIntoWorkArea(layout.rect, CRectangle(0, 0, 1280, 1024));
    return 0;
}
