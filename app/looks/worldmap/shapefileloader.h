#pragma once
// ShapeFileLoader: the map layers (lakes, countries, detailed countries, rivers, roads) read
// once from the layer files beside the program, the main files of ESRI shapefiles under the
// extension ".rzw", and the older country file "world.rzw". One loader is shared by every map
// model. Every count of a file is checked against the bytes that remain and the limits below:
// a damaged record is refused with a log line and ends its file, the shapes read before it
// stay.
#include "app/looks/worldmap/polygonnode.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <vector>

class ChessParams;

// What the loader reads of the map settings and the machine.
struct MapLayerSettings {
    bool drawLakes = false;
    bool drawRoads = false;
    bool drawRivers = false;
    bool drawHiRes = false;
    std::array<bool, 6> mapExtra{};
    std::uint32_t physicalMemoryKB = 0;
    // Looked in first: "Globe" in the program's resource folder.
    DirEntry globeFolder;
    // Looked in second: the program's folder.
    DirEntry programFolder;

    // From the program's settings, its folders and the machine's memory.
    static MapLayerSettings FromProgram(const ChessParams& chess);
};

class ShapeFileLoader {
public:
    // The most parts of one record (the parts' work buffer held 50000 bytes).
    static constexpr std::int32_t kMaxParts = 12500;

    // Sets up the empty lists and trees and loads every layer the settings ask for.
    explicit ShapeFileLoader(const MapLayerSettings& settings);
    virtual ~ShapeFileLoader() = default;
    ShapeFileLoader(const ShapeFileLoader&) = delete;
    ShapeFileLoader& operator=(const ShapeFileLoader&) = delete;

    // Lakes, roads and rivers, then the countries; answers loaded.
    bool LoadAll();
    void LoadLakesRoadsRivers();
    void LoadCountries();
    // False when the file does not exist or cannot be read; else reads it.
    bool LoadLayerFile(const SString& name, std::int32_t kind);
    // "extra" + n + ".rzw" as detailed countries.
    void LoadExtraFile(std::int32_t n);
    // Reads the records of a layer file's bytes; false when a record was refused.
    bool ReadLayer(std::int32_t kind, const std::vector<std::uint8_t>& file, const SString& name);
    // Reads "world.rzw" when it exists; sets loaded.
    void LoadOldWorldFile();
    // Five small regions drawn over the countries when no detailed set is there.
    void AddBuiltInRegions();
    // One four-cornered country set, corners (latitude, longitude).
    void AddQuad(const std::array<Pointr, 4>& corners);

    static std::int32_t ReadBigEndian32(const std::uint8_t* bytes);
    static std::int32_t ReadLittleEndian32(const std::uint8_t* bytes);

    // Where a layer file is looked for: the globe folder when the file is there, else the
    // program's folder.
    DirEntry FindMapFile(const SString& name) const;
    bool MapFileExists(const SString& name) const;
    bool HasWorldExFile() const { return MapFileExists("worldEx.rzw"); }
    bool HasExtraZeroFile() const { return MapFileExists("extra0.rzw"); }
    // Lakes and detailed countries need 92160 KB of memory, rivers and roads more than 245760.
    bool HasMemoryForLayer(std::int32_t kind) const;

    const std::vector<CountryPolygonSet>& Lakes() const { return lakes; }
    const std::vector<CountryPolygonSet>& Areas() const { return areas; }
    const std::vector<CountryPolygonSet>& Rivers() const { return rivers; }
    const std::vector<CountryPolygonSet>& Roads() const { return roads; }
    PolygonNode& CountryTree() { return countryTree; }
    PolygonNode& DetailTree() { return detailTree; }
    const PolygonNode& CountryTree() const { return countryTree; }
    const PolygonNode& DetailTree() const { return detailTree; }
    bool IsLoaded() const { return loaded; }
    bool IsDetailedSetLoaded() const { return detailedSetLoaded; }
    // The log lines of refused records and files, in order.
    const std::vector<SString>& Refusals() const { return refusals; }

    // The number of map models sharing the loader.
    std::int32_t userCount = 0;

private:
    // Reads the file whole; false when it cannot be opened.
    bool ReadWholeFile(const DirEntry& file, std::vector<std::uint8_t>& bytes) const;
    // Stores one record's set by its layer kind.
    void StoreRecord(std::int32_t kind, std::int32_t recordNumber, const double* box,
                     const std::vector<double>& points, const std::vector<std::int32_t>& parts);
    void Refuse(const SString& name, const char* what, std::int64_t offset);

    MapLayerSettings settings;
    std::vector<CountryPolygonSet> lakes;
    std::vector<CountryPolygonSet> areas;
    std::vector<CountryPolygonSet> rivers;
    std::vector<CountryPolygonSet> roads;
    PolygonNode countryTree;
    PolygonNode detailTree;
    bool loaded = false;
    bool detailedSetLoaded = false;
    std::vector<SString> refusals;
};
