#pragma once
// Builds layer files in the tests: the main file of an ESRI shapefile with polygon and point
// records, and the older country file, byte by byte.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

class LayerFileWriter {
public:
    LayerFileWriter() {
        BigEndian(9994);
        bytes.resize(24);
        BigEndian(0); // the file length, filled in by Bytes()
        LittleEndian(1000);
        LittleEndian(5);
        bytes.resize(100);
    }

    // A polygon record of (longitude, latitude) points with its part starts.
    void Polygon(std::int32_t number, const std::vector<double>& points,
                 const std::vector<std::int32_t>& parts) {
        const std::int32_t pointCount = std::int32_t(points.size() / 2);
        Record(number, 5, std::int32_t(parts.size()), pointCount, parts, points);
    }

    // A record with free counts, for damaged files: the part and point arrays as given.
    void Record(std::int32_t number, std::int32_t type, std::int32_t partCount,
                std::int32_t pointCount, const std::vector<std::int32_t>& parts,
                const std::vector<double>& points, std::int32_t lengthAdjustWords = 0) {
        const std::int32_t contentBytes =
            44 + 4 * std::int32_t(parts.size()) + 8 * std::int32_t(points.size());
        BigEndian(number);
        BigEndian(contentBytes / 2 + lengthAdjustWords);
        LittleEndian(type);
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            minX = std::min(minX, points[i]);
            maxX = std::max(maxX, points[i]);
            minY = std::min(minY, points[i + 1]);
            maxY = std::max(maxY, points[i + 1]);
        }
        for (const double value : {minX, minY, maxX, maxY})
            Double(value);
        LittleEndian(partCount);
        LittleEndian(pointCount);
        for (const std::int32_t part : parts)
            LittleEndian(part);
        for (const double value : points)
            Double(value);
    }

    // A point record (shape type 1).
    void Point(std::int32_t number, double x, double y) {
        BigEndian(number);
        BigEndian(10);
        LittleEndian(1);
        Double(x);
        Double(y);
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out = bytes;
        const std::uint32_t words = std::uint32_t(out.size() / 2);
        for (int i = 0; i < 4; ++i)
            out[24 + i] = std::uint8_t(words >> (24 - 8 * i));
        return out;
    }

    void Save(const std::string& path) const {
        const std::vector<std::uint8_t> out = Bytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    }

    void BigEndian(std::int32_t value) {
        for (int i = 3; i >= 0; --i)
            bytes.push_back(std::uint8_t(std::uint32_t(value) >> (8 * i)));
    }
    void LittleEndian(std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(std::uint32_t(value) >> (8 * i)));
    }
    void Double(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(std::uint8_t(bits >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes;
};

// A ring of n points around (longitude, latitude), as (longitude, latitude) pairs.
inline std::vector<double> LayerRing(int n, double longitude, double latitude) {
    std::vector<double> points;
    for (int i = 0; i < n; ++i) {
        points.push_back(longitude + (i % 2));
        points.push_back(latitude + (i % 3) * 0.5);
    }
    return points;
}
