// The model-text reader: any text must end every list reader cleanly, with records that only
// hold what the text gave.
#include "app/game/scene/d3scenereader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SString text(reinterpret_cast<const char*>(data), 0, static_cast<unsigned>(size), true);
    D3SceneReader reader;
    std::vector<D3Vector> points;
    std::vector<D3Vertex> vertices;
    std::vector<D3Face> faces;
    reader.ReadPoints(text, points);
    reader.ReadVertices(text, vertices);
    reader.ReadFaces(text, faces);
    for (const D3Face& face : faces)
        if (face.count < 3 || face.count > 4)
            __builtin_trap();
    return 0;
}
