/*
 * Fills the map's polygon sets from layer files on disk; the constructor starts this through
 * LoadAll, which takes lakes, roads and rivers first and the countries after them. LoadLayerFile
 * finds and reads a file, ReadLayer checks its records against the buffer, and StoreRecord colours
 * each accepted shape and files it in a vector or in one of the two trees. The layer kind travels
 * along this path and decides the memory threshold, the colours and the container. A malformed
 * record ends its own layer through Refuse, while the shapes stored before it remain. If the newer
 * world file is absent, an older format with its own parser takes its place.
 */
#include "app/looks/worldmap/shapefileloader.h"

#include "app/core/log/programlog.h"
#include "app/core/system/systeminfo.h"
#include "app/settings/chessparams.h"
#include "platform/system/resources.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Room set aside in advance so that the vectors seldom have to move their sets while growing; it
// is no upper limit.
constexpr std::size_t kReservedSets = 5000;
// The file header is skipped unread. The record header after it holds the record number and the
// content length, four bytes each.
constexpr std::size_t kLayerHeaderBytes = 100;
constexpr std::size_t kRecordHeaderBytes = 8;
// Shape type, box, part count and point count.
constexpr std::size_t kShapeFixedBytes = 44;
// Measured in points over all parts: a lake of 12 points is dropped, one of 13 is kept.
constexpr std::int32_t kSmallestLake = 13;
// 90 MB for lakes and detailed countries, and 240 MB below for rivers and roads, both in units of
// 1024 bytes.
constexpr std::uint32_t kLakeMemoryKB = 92160;
constexpr std::uint32_t kLineMemoryKB = 245760;

GeoPosition LayerCorner(double latitude, double longitude) {
    GeoPosition corner;
    corner.latitude = latitude;
    corner.longitude = longitude;
    return corner;
}

// Assembles the little-endian bytes from the highest down, so the result depends neither on the
// host's byte order nor on alignment. The bytes 00 00 00 00 00 00 F0 3F give 1.0. The memcpy
// reinterprets the bits without breaking the aliasing rules that a pointer cast would.
double LayerDouble(const std::uint8_t* bytes) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | bytes[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

SString LayerPath(const DirEntry& folder, const SString& name) {
    // No separator is put in here, so the folder's full path has to end with one.
    return folder.GetFull(true) + name;
}

} // namespace

MapLayerSettings MapLayerSettings::FromProgram(const ChessParams& chess) {
    MapLayerSettings settings;
    settings.drawLakes = chess.DrawLakes;
    settings.drawRoads = chess.DrawRoads;
    settings.drawRivers = chess.DrawRivers;
    settings.drawHiRes = chess.DrawHiRes;
    settings.mapExtra = {chess.MapExtra1, chess.MapExtra2, chess.MapExtra3,
                         chess.MapExtra4, chess.MapExtra5, chess.MapExtra6};
    settings.physicalMemoryKB = GetPhysicalMemoryKB();
    // The "Globe" folder beside the program is the resource tree's on this system.
    const std::string resources = plat::GetResourceFolder();
    // Without a resource folder globeFolder stays as constructed, and FindMapFile then depends on
    // its validity check to turn to the program folder.
    if (!resources.empty())
        settings.globeFolder = DirEntry(SString((resources + "/Globe").c_str()));
    if (const SystemInfo* info = GetSystemInfo())
        settings.programFolder = info->GetProgramFolder();
    return settings;
}

ShapeFileLoader::ShapeFileLoader(const MapLayerSettings& settingsIn)
    : settings(settingsIn), countryTree(LayerCorner(-90, -180), LayerCorner(90, 180)),
      detailTree(LayerCorner(-90, -180), LayerCorner(90, 180)) {
    lakes.reserve(kReservedSets);
    areas.reserve(kReservedSets);
    rivers.reserve(kReservedSets);
    roads.reserve(kReservedSets);
    LoadAll();
}

// The result speaks for the countries alone; a missing lakes, roads or rivers file does not affect
// it.
bool ShapeFileLoader::LoadAll() {
    LoadLakesRoadsRivers();
    LoadCountries();
    return loaded;
}

// Each layer needs both its setting and enough memory. The results are ignored on purpose of the
// flow: a layer whose file is absent just stays empty.
void ShapeFileLoader::LoadLakesRoadsRivers() {
    if (settings.drawLakes && HasMemoryForLayer(MapLayerLakes))
        LoadLayerFile("lakes.rzw", MapLayerLakes);
    if (settings.drawRoads && HasMemoryForLayer(MapLayerRoads))
        LoadLayerFile("roads.rzw", MapLayerRoads);
    if (settings.drawRivers && HasMemoryForLayer(MapLayerRivers))
        LoadLayerFile("rivers.rzw", MapLayerRivers);
}

void ShapeFileLoader::LoadCountries() {
    if (!HasWorldExFile()) {
        LoadOldWorldFile();
        return;
    }
    // Set because the file is there, before any record is read. A layer cut short later shows in
    // the refusals, not in this flag.
    loaded = true;
    if (settings.drawHiRes) {
        // The complete detailed set replaces the single extras. Without it the five built-in quads
        // are added, then the extra files the settings ask for; extra3.rzw, for instance, follows
        // mapExtra[2].
        if (HasExtraZeroFile() && HasMemoryForLayer(MapLayerDetailedCountries)) {
            LoadLayerFile("extra0.rzw", MapLayerDetailedCountries);
            detailedSetLoaded = true;
        } else {
            AddBuiltInRegions();
            for (std::int32_t n = 1; n <= 6; ++n)
                if (settings.mapExtra[n - 1])
                    LoadExtraFile(n);
        }
    }
    // Read in either case, with or without detailed countries.
    LoadLayerFile("worldEx.rzw", MapLayerCountries);
}

bool ShapeFileLoader::LoadLayerFile(const SString& name, std::int32_t kind) {
    const DirEntry file = FindMapFile(name);
    std::vector<std::uint8_t> bytes;
    if (!file.IsExistingFile() || !ReadWholeFile(file, bytes))
        return false;
    // The outcome of the parsing is not passed on: true means the file was found and read, even
    // when a bad record ended it early.
    ReadLayer(kind, bytes, name);
    return true;
}

void ShapeFileLoader::LoadExtraFile(std::int32_t n) {
    LoadLayerFile(SString("extra") + SString(n) + ".rzw", MapLayerDetailedCountries);
}

// Walks the records one after another, checking each length and count before the bytes behind it
// are read. Both vectors are reused from record to record to spare allocations.
bool ShapeFileLoader::ReadLayer(std::int32_t kind, const std::vector<std::uint8_t>& file,
                                const SString& name) {
    const std::size_t size = file.size();
    std::size_t at = kLayerHeaderBytes;
    std::vector<std::int32_t> parts;
    std::vector<double> points;
    // Guarantees a whole record header and also that size - content below cannot wrap around. A
    // file shorter than 108 bytes yields no record and counts as read.
    while (at + kRecordHeaderBytes <= size) {
        const std::uint8_t* header = file.data() + at;
        const std::int32_t recordNumber = ReadBigEndian32(header);
        // The length is stored in 16-bit words, so 64 means 128 bytes. Doubling in 64 bits cannot
        // overflow, and a negative length is caught by the next test.
        const std::int64_t contentLength = std::int64_t(ReadBigEndian32(header + 4)) * 2;
        const std::size_t content = at + kRecordHeaderBytes;
        if (contentLength < 4 || contentLength > std::int64_t(size - content)) {
            Refuse(name, "record length beyond the file", std::int64_t(at));
            return false;
        }
        // Moved on before the shape type is examined, so the continue below reaches the next
        // record instead of reading the same one for ever.
        at = content + std::size_t(contentLength);
        const std::int32_t shapeType = ReadLittleEndian32(file.data() + content);
        // In the shapefile format 3 is a polyline and 5 a polygon; other types are stepped over
        // without being refused.
        if (shapeType != 3 && shapeType != 5)
            continue;
        if (contentLength < std::int64_t(kShapeFixedBytes)) {
            Refuse(name, "shape record too short", std::int64_t(content));
            return false;
        }
        const std::uint8_t* shape = file.data() + content;
        double box[4];
        // The box is stored as smallest x, smallest y, largest x, largest y, with x the longitude.
        for (int i = 0; i < 4; ++i)
            box[i] = LayerDouble(shape + 4 + 8 * i);
        const std::int32_t partCount = ReadLittleEndian32(shape + 36);
        const std::int32_t pointCount = ReadLittleEndian32(shape + 40);
        // The sum is formed in 64 bits, so huge counts cannot wrap and slip through. One part with
        // 5 points needs 44 + 4 + 80 = 128 bytes; a longer record is accepted and its surplus
        // ignored. Passing this test also keeps the resizes below within the size of the file.
        if (partCount < 0 || partCount > kMaxParts || pointCount < 0 ||
            std::int64_t(kShapeFixedBytes) + 4 * std::int64_t(partCount) +
                    16 * std::int64_t(pointCount) >
                contentLength) {
            Refuse(name, "part or point count beyond the record", std::int64_t(content));
            return false;
        }
        parts.resize(std::size_t(partCount));
        for (std::int32_t i = 0; i < partCount; ++i) {
            parts[i] = ReadLittleEndian32(shape + kShapeFixedBytes + 4 * std::size_t(i));
            // Starting from 0 also rejects a negative first index. Equal neighbours are allowed
            // and describe an empty part, while a falling index would give a part of negative
            // length.
            const std::int32_t previous = i > 0 ? parts[i - 1] : 0;
            if (parts[i] < previous || parts[i] > pointCount) {
                Refuse(name, "part index out of order or beyond the points", std::int64_t(content));
                return false;
            }
        }
        const std::uint8_t* pointBytes = shape + kShapeFixedBytes + 4 * std::size_t(partCount);
        points.resize(2 * std::size_t(pointCount));
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = LayerDouble(pointBytes + 8 * i);
        StoreRecord(kind, recordNumber, box, points, parts);
    }
    return true;
}

void ShapeFileLoader::StoreRecord(std::int32_t kind, std::int32_t recordNumber, const double* box,
                                  const std::vector<double>& points,
                                  const std::vector<std::int32_t>& parts) {
    const std::int32_t pointCount = std::int32_t(points.size() / 2);
    if (kind == MapLayerLakes && pointCount < kSmallestLake)
        return;
    CountryPolygonSet set;
    set.kind = kind;
    set.Build(points.data(), pointCount, parts.data(), std::int32_t(parts.size()));
    set.SetBounds(box[0], box[1], box[2], box[3]);
    // Lakes, rivers and roads are moved into their vectors, and the set is not used afterwards.
    // Both country kinds look alike and differ just in the tree they go to.
    switch (kind) {
    case MapLayerLakes:
        set.SetBorderColor(MapColour(0, 0, 200));
        set.SetFillColor(MapColour(0, 0, 200));
        set.SetInnerFillColor(MapColour(0, 200, 0));
        lakes.push_back(std::move(set));
        break;
    case MapLayerCountries:
    case MapLayerDetailedCountries:
        // Keeps the file's record number; sets that come from the old world file or the built-in
        // quads carry -1 instead.
        set.SetRecordId(recordNumber);
        set.SetBorderColor(MapColour(70, 70, 70));
        set.SetFillColor(MapColour(100, 180, 100));
        (kind == MapLayerCountries ? countryTree : detailTree).Insert(set);
        break;
    case MapLayerRivers:
        set.SetBorderColor(MapColour(0, 0, 200));
        set.SetFillColor(MapColour(0, 0, 200));
        rivers.push_back(std::move(set));
        break;
    case MapLayerRoads:
        set.SetBorderColor(MapColour(0, 0, 0));
        set.SetFillColor(MapColour(0, 0, 0));
        roads.push_back(std::move(set));
        break;
    default:
        break;
    }
}

// The old format has 4 leading bytes, then for each polygon a point count, 16 bytes per point and
// 4 closing bytes. The leading and closing bytes are skipped unread.
void ShapeFileLoader::LoadOldWorldFile() {
    const DirEntry file = FindMapFile("world.rzw");
    std::vector<std::uint8_t> bytes;
    if (!file.IsExistingFile() || !ReadWholeFile(file, bytes) || bytes.size() < 4)
        return;
    std::size_t at = 4;
    std::vector<double> points;
    // Each polygon of this format is one part that starts at point 0.
    const std::int32_t partStart = 0;
    while (at + 4 <= bytes.size()) {
        const std::int32_t count = ReadLittleEndian32(bytes.data() + at);
        const std::size_t remaining = bytes.size() - at - 4;
        // The 4 closing bytes are part of the demand: a count of 3 needs 52 bytes after it. A
        // refusal leaves the loop, and the polygons read so far still count as a loaded map.
        if (count < 0 || 16 * std::uint64_t(count) + 4 > remaining) {
            Refuse("world.rzw", "point count beyond the file", std::int64_t(at));
            break;
        }
        at += 4;
        points.resize(2 * std::size_t(count));
        for (std::int32_t i = 0; i < count; ++i) {
            // The first number of a pair goes to the odd slot and the second to the even one,
            // because Build receives longitude before latitude, as in the layer files.
            points[2 * i + 1] = LayerDouble(bytes.data() + at);
            points[2 * i] = LayerDouble(bytes.data() + at + 8);
            at += 16;
        }
        at += 4;
        CountryPolygonSet set;
        set.kind = MapLayerCountries;
        set.Build(points.data(), count, &partStart, 1);
        set.SetRecordId(-1);
        set.SetBorderColor(MapColour(70, 70, 70));
        set.SetFillColor(MapColour(100, 180, 100));
        countryTree.Insert(set);
    }
    loaded = true;
}

void ShapeFileLoader::AddBuiltInRegions() {
    static constexpr std::array<std::array<Pointr, 4>, 5> kRegions = {{
        {{{53.1906, 7.0914}, {49.7003, 4.0881}, {49.0768, 6.7649}, {53.3639, 8.2706}}},
        {{{51.001, 2.8105}, {49.9163, 2.7794}, {49.9339, 5.258}, {51.0313, 4.9782}}},
        {{{46.1651, 6.5165}, {46.0686, 8.0656}, {43.8777, 7.8457}, {43.6505, 6.3607}}},
        {{{54.6261, 21.2204}, {48.4842, 15.8207}, {48.238, 25.4124}, {54.6991, 24.9831}}},
        {{{47.3182, 10.0729}, {46.3977, 10.429}, {46.0504, 16.7803}, {47.5806, 16.7485}}},
    }};
    // The quads go to countryTree, not to detailTree, although they are added just when high
    // detail is chosen.
    for (const auto& region : kRegions)
        AddQuad(region);
}

void ShapeFileLoader::AddQuad(const std::array<Pointr, 4>& corners) {
    double vertices[8];
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Longitude goes first, matching the x, y order of the points that ReadLayer hands to
        // Build.
        vertices[2 * i] = corners[i].longitude;
        vertices[2 * i + 1] = corners[i].latitude;
    }
    const std::int32_t partStart = 0;
    CountryPolygonSet set;
    set.kind = MapLayerCountries;
    set.Build(vertices, 4, &partStart, 1);
    set.SetRecordId(-1);
    set.SetBorderColor(MapColour(70, 70, 70));
    set.SetFillColor(MapColour(0, 200, 0));
    countryTree.Insert(set);
}

std::int32_t ShapeFileLoader::ReadBigEndian32(const std::uint8_t* bytes) {
    // Each byte is widened to unsigned before the shift; as a plain int, a first byte of 0x80 or
    // more would be shifted into the sign bit. The bytes 00 00 27 0A give 9994.
    return std::int32_t(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                        std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]));
}

std::int32_t ShapeFileLoader::ReadLittleEndian32(const std::uint8_t* bytes) {
    return std::int32_t(std::uint32_t(bytes[3]) << 24 | std::uint32_t(bytes[2]) << 16 |
                        std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[0]));
}

// The globe folder wins over the program folder. The fallback path is returned without a look at
// the disk, so a caller has to test whether the file exists, as LoadLayerFile does.
DirEntry ShapeFileLoader::FindMapFile(const SString& name) const {
    const SString inGlobeFolder = LayerPath(settings.globeFolder, name);
    // Chooses the form of exists that reports errors here instead of throwing; an unreadable
    // folder then leads to the fallback.
    std::error_code error;
    if (settings.globeFolder.IsValid() &&
        std::filesystem::exists(std::filesystem::path(inGlobeFolder.GetStr()), error))
        return DirEntry(inGlobeFolder);
    return DirEntry(LayerPath(settings.programFolder, name));
}

bool ShapeFileLoader::MapFileExists(const SString& name) const {
    return FindMapFile(name).IsExistingFile();
}

bool ShapeFileLoader::HasMemoryForLayer(std::int32_t kind) const {
    // The first limit is inclusive and the second is not: exactly 92160 KB admits lakes, while
    // exactly 245760 KB does not admit rivers. The basic countries have no limit.
    if (kind == MapLayerLakes || kind == MapLayerDetailedCountries)
        return settings.physicalMemoryKB >= kLakeMemoryKB;
    if (kind == MapLayerRivers || kind == MapLayerRoads)
        return settings.physicalMemoryKB > kLineMemoryKB;
    return true;
}

bool ShapeFileLoader::ReadWholeFile(const DirEntry& file, std::vector<std::uint8_t>& bytes) const {
    // Binary mode keeps line-end bytes as they are, which the fixed offsets of the parsers need.
    // An empty file counts as read and is left to the size checks of the parsers.
    std::ifstream in(file.GetFull().GetStr(), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Records and logs the message but does not stop anything itself; the caller has to leave its loop
// after the call.
void ShapeFileLoader::Refuse(const SString& name, const char* what, std::int64_t offset) {
    SString line;
    line.Format("Map layer %s refused at byte %lld: %s; the shapes before it stay", name.GetStr(),
                static_cast<long long>(offset), what);
    refusals.push_back(line);
    LogAdd(line);
}
