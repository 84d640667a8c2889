// Fuzz target of the map layer readers: each input is read as a layer file of every kind and,
// whole, as the older country file. Every polygon built must hold the vertices its count says.
#include "app/looks/worldmap/shapefileloader.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void CheckLayerSets(const std::vector<CountryPolygonSet>& sets) {
    for (const CountryPolygonSet& set : sets)
        for (const CountryPolygon& polygon : set.polygons)
            if (polygon.points.size() != std::size_t(polygon.pointCount))
                std::abort();
}

void CheckLayerNode(const PolygonNode& node) {
    CheckLayerSets(node.Sets());
    for (int q = 0; q < 4; ++q)
        if (node.Child(q))
            CheckLayerNode(*node.Child(q));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = fuzz::ScratchFolder();
    const std::vector<std::uint8_t> bytes(data, data + size);

    MapLayerSettings settings;
    settings.programFolder = DirEntry(SString(folder.c_str()));
    ShapeFileLoader loader(settings);
    for (const std::int32_t kind : {MapLayerLakes, MapLayerCountries, MapLayerDetailedCountries,
                                    MapLayerRivers, MapLayerRoads})
        loader.ReadLayer(kind, bytes, "fuzz.rzw");
    CheckLayerSets(loader.Lakes());
    CheckLayerSets(loader.Rivers());
    CheckLayerSets(loader.Roads());
    CheckLayerNode(loader.CountryTree());
    CheckLayerNode(loader.DetailTree());

    fuzz::WriteScratch("world.rzw", data, size);
    ShapeFileLoader world(settings);
    CheckLayerNode(world.CountryTree());
    return 0;
}
