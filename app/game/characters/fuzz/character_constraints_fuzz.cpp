// Fuzz target of the character folder's Constraints/constraints.h: the bytes as the file's
// text, read into the limits of a small hierarchy of three frames found by name.
#include "app/game/characters/characterfiles.h"
#include "app/game/characters/d3frameex.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    D3FrameEx root;
    D3FrameEx head;
    D3FrameEx jaw;
    root.name = SString("Root");
    head.name = SString("Head");
    jaw.name = SString("Jaw");
    root.firstChild = &head;
    head.firstChild = &jaw;
    const charfiles::TextLines file =
        charfiles::SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    charfiles::ParseConstraints(file, [&](const std::string& name) -> FrameEx* {
        return root.FindFrame(SString(name.c_str()));
    });
    return 0;
}
