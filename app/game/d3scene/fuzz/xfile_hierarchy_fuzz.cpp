// Fuzz target of the ".x" frame reader: the bytes as the text of a character's mesh file. Every
// mesh read keeps its indices, materials and skin vertices within its own mesh.
#include "app/game/d3scene/xfilereader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void CheckHierarchyFrame(const XFrameData& frame) {
    for (const XMeshData& data : frame.meshes) {
        const SceneMesh& mesh = data.content.mesh;
        for (const std::uint32_t index : mesh.Indices())
            if (index >= mesh.GetVertexCount())
                __builtin_trap();
        for (const std::uint32_t attribute : mesh.Attributes())
            if (attribute >= data.content.materials.size())
                __builtin_trap();
        for (const XSkinWeights& bone : data.skin) {
            if (bone.weights.size() != bone.vertices.size())
                __builtin_trap();
            for (const std::uint32_t vertex : bone.vertices)
                if (vertex >= mesh.GetVertexCount())
                    __builtin_trap();
        }
    }
    for (const XFrameData& child : frame.children)
        CheckHierarchyFrame(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XFrameData root;
    std::string why;
    if (ReadXFileHierarchyText(std::string_view(reinterpret_cast<const char*>(data), size), root,
                               why))
        CheckHierarchyFrame(root);
    return 0;
}
