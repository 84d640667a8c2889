// Fuzz target of the ".x" reader: the bytes as the text of a mesh file.
#include "app/game/d3scene/xfilereader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XFileContent content;
    std::string why;
    if (ReadXFileText(std::string_view(reinterpret_cast<const char*>(data), size), content, why)) {
        const SceneMesh& mesh = content.mesh;
        for (const std::uint32_t index : mesh.Indices())
            if (index >= mesh.GetVertexCount())
                __builtin_trap();
        for (const std::uint32_t attribute : mesh.Attributes())
            if (attribute >= content.materials.size())
                __builtin_trap();
    }
    return 0;
}
