// The 2D map at 1024 x 768 from the program's layers, loaded once: the full flat map and the
// disk globe, each rendered anew (layers, night shading) with the Moon, the Sun, weather,
// markers and names over them; beside it gdal_rasterize filling the same country shapefile at
// that size, in the same run (the peer runs as a child process, so its figure includes the
// start of the tool and the reading of the file).
#include "app/looks/worldmap/shapefilegdi.h"
#include "common/testing/testfolders.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kBenchWidth = 1024;
constexpr int kBenchHeight = 768;

fs::path GlobeFolder() {
    return fs::path(ARDENIX_SOURCE_DIR) / "resources" / "Globe";
}

MapLayerSettings BenchLayers() {
    MapLayerSettings layers;
    layers.drawLakes = true;
    layers.drawRivers = true;
    layers.physicalMemoryKB = 4u << 20;
    layers.programFolder = DirEntry(SString(GlobeFolder().string().c_str()));
    return layers;
}

void DressBenchMap(ShapeFileGDI& map) {
    map.SetSize(0, 0, kBenchWidth, kBenchHeight);
    map.SetBackgroundColor(MapColour(0, 0, 0));
    map.SetDayNight(true);
    map.SetShowMoon(true);
    map.SetShowSun(true);
    map.showWeather = true;
    for (int i = 0; i < 40; ++i) {
        WeatherStation station;
        station.position.latitude = -60 + 3 * i;
        station.position.longitude = -170 + 8.5 * i;
        station.skySymbol = 1 + i % 20;
        station.wind = WeatherWind(std::int8_t(i % 36), std::int8_t(i % 9));
        station.temperature = StationTemperature(i - 10);
        map.AddWeatherStation(station);
        GeoPosition player;
        player.latitude = 60 - 3 * i;
        player.longitude = -150 + 7 * i;
        map.AddMarker(player, "Player", i, i % 5 == 0);
    }
}

void PaintBenchMap(benchmark::State& state, int kind) {
    ZWData data;
    SetPZWData(&data);
    ShapeFileGDI map(kBenchWidth, kBenchHeight, kind, BenchLayers());
    DressBenchMap(map);
    if (kind == MapKindGlobe) {
        GeoPosition centre;
        centre.latitude = 30;
        centre.longitude = 20;
        map.CenterOn(centre);
        map.SetZoom(0.9);
    } else {
        map.ZoomBy(1);
    }
    VirtualDevice target(static_cast<plat::HDC>(nullptr));
    target.SetOutputSize(Size(kBenchWidth, kBenchHeight), false);
    for (auto _ : state) {
        map.Invalidate();
        benchmark::DoNotOptimize(map.Paint(&target, 0, 0));
    }
    SetPZWData(nullptr);
}

void FlatMap(benchmark::State& state) {
    PaintBenchMap(state, MapKindFlat);
}

void DiskGlobe(benchmark::State& state) {
    PaintBenchMap(state, MapKindGlobe);
}

void GdalRasterize(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("ardenix-rasterize-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::copy_file(GlobeFolder() / "worldEx.rzw", folder / "world.shp",
                  fs::copy_options::overwrite_existing);
    const std::string command = "SHAPE_RESTORE_SHX=YES gdal_rasterize -q -burn 255 -ts " +
                                std::to_string(kBenchWidth) + " " + std::to_string(kBenchHeight) +
                                " -te -180 -90 180 90 -ot Byte -of GTiff '" +
                                (folder / "world.shp").string() + "' '" +
                                (folder / "world.tif").string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        fs::remove(folder / "world.tif");
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("gdal_rasterize failed");
            break;
        }
    }
    fs::remove_all(folder);
}

BENCHMARK(FlatMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DiskGlobe)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GdalRasterize)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
