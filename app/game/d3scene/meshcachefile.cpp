/*
 * Converts mesh content to the bytes of a cache file and back, and finds the user's own place for
 * such a file. The layout is a length word, a header scrambled with a fixed seed, the two counts,
 * the indices, the vertices and then one record for each subset. The content key inside the header
 * seeds the scrambler for the index, vertex and material runs, so the header has to be undone
 * first. Write and Read must agree on every run's start and length, and a change to one needs the
 * same change in the other.
 */
#include "app/game/d3scene/meshcachefile.h"

#include "app/core/data/bytescrambler.h"
#include "platform/system/sysinfo.h"

#include <filesystem>

#include <cstring>
#include <fstream>

namespace {

// Seventeen floats of 4 bytes: four colours of four channels, and the power.
constexpr std::size_t kMaterialBytes = 68;
constexpr std::size_t kRangeBytes = 20;
// The least bytes of a subset record: reserved, material, name length, range.
constexpr std::size_t kSubsetRecordBytes = 4 + kMaterialBytes + 4 + kRangeBytes;

// Collects the file's bytes, low byte first whatever the machine's own order.
class Writer {
public:
    void Word(std::uint32_t value) {
        for (int k = 0; k < 4; ++k)
            bytes.push_back(std::uint8_t(value >> (8 * k)));
    }
    void Float(float value) {
        std::uint32_t word = 0;
        std::memcpy(&word, &value, 4);
        Word(word);
    }
    void Half(std::uint16_t value) {
        bytes.push_back(std::uint8_t(value));
        bytes.push_back(std::uint8_t(value >> 8));
    }
    // Scrambles the bytes written since start as one run.
    void ScrambleFrom(std::size_t start, const ByteScrambler& scrambler) {
        scrambler.Scramble(bytes.data() + start, std::int32_t(bytes.size() - start), true);
    }
    std::vector<std::uint8_t> bytes;
};

// Walks the bytes from front to back and moves on only when enough are left. It keeps a reference,
// so the vector must outlive it.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes(bytes) {}
    std::size_t Left() const { return bytes.size() - position; }
    // Comparing with what is left, instead of adding count to position, cannot overflow; position
    // never passes the end, so Left does not wrap either.
    bool Has(std::size_t count) const { return count <= Left(); }
    // Reads at a given place without a check and without moving the position; Read uses it on the
    // header run it has already fetched.
    std::uint32_t Word(const std::uint8_t* p) const {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    bool Word(std::uint32_t& value) {
        if (!Has(4))
            return false;
        value = Word(bytes.data() + position);
        position += 4;
        return true;
    }
    // A copy of the next count bytes, unscrambled as one run when a scrambler is given.
    bool Run(std::size_t count, std::vector<std::uint8_t>& run, const ByteScrambler* scrambler) {
        if (!Has(count))
            return false;
        run.assign(bytes.begin() + std::ptrdiff_t(position),
                   bytes.begin() + std::ptrdiff_t(position + count));
        position += count;
        if (scrambler)
            scrambler->Unscramble(run.data(), std::int32_t(count), true);
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t position = 0;
};

float FloatAt(const std::vector<std::uint8_t>& run, std::size_t offset) {
    std::uint32_t word = std::uint32_t(run[offset]) | std::uint32_t(run[offset + 1]) << 8 |
                         std::uint32_t(run[offset + 2]) << 16 |
                         std::uint32_t(run[offset + 3]) << 24;
    float value = 0;
    std::memcpy(&value, &word, 4);
    return value;
}

// The order of the colours is part of the format, and MaterialOf walks the same one.
void WriteMaterial(Writer& writer, const plat::gl::Material& m) {
    for (const auto* colour : {&m.diffuse, &m.ambient, &m.specular, &m.emissive})
        for (const float value : *colour)
            writer.Float(value);
    writer.Float(m.power);
}

plat::gl::Material MaterialOf(const std::vector<std::uint8_t>& run) {
    plat::gl::Material m;
    std::size_t offset = 0;
    for (auto* colour : {&m.diffuse, &m.ambient, &m.specular, &m.emissive})
        for (float& value : *colour) {
            value = FloatAt(run, offset);
            offset += 4;
        }
    m.power = FloatAt(run, offset);
    return m;
}

} // namespace

std::vector<std::uint8_t> MeshCacheFile::Write(const MeshCacheContent& content) {
    Writer writer;
    writer.Word(kHeaderLength);
    // The length word stays plain; scrambling starts after it and covers the three words that
    // follow, 12 bytes.
    const std::size_t header = writer.bytes.size();
    writer.Word(kVersion);
    writer.Word(content.contentKey);
    writer.Word(0);
    ByteScrambler(kHeaderSeed).Scramble(writer.bytes.data() + header, 12, false);

    const ByteScrambler scrambler(content.contentKey);
    // A vertex is five floats, or 20 bytes, and a face is three 16-bit indices, or 6 bytes; the
    // file stores the counts, not the array sizes.
    writer.Word(std::uint32_t(content.vertices.size() / 5));
    writer.Word(std::uint32_t(content.indices.size() / 3));
    // Indices and vertices are scrambled as two separate runs, each from its own start, as Read
    // undoes them.
    std::size_t run = writer.bytes.size();
    for (const std::uint16_t index : content.indices)
        writer.Half(index);
    writer.ScrambleFrom(run, scrambler);
    run = writer.bytes.size();
    for (const float value : content.vertices)
        writer.Float(value);
    writer.ScrambleFrom(run, scrambler);

    writer.Word(std::uint32_t(content.materials.size()));
    for (std::size_t k = 0; k < content.materials.size(); ++k) {
        writer.Word(0);
        run = writer.bytes.size();
        WriteMaterial(writer, content.materials[k].material);
        writer.ScrambleFrom(run, scrambler);
        // The name and its length are written plain, as is the range after them.
        const std::string& name = content.materials[k].textureName;
        writer.Word(std::uint32_t(name.size()));
        writer.bytes.insert(writer.bytes.end(), name.begin(), name.end());
        // A subset used by no face has no range of its own: an empty range of its id.
        const AttributeRange range = k < content.ranges.size()
                                         ? content.ranges[k]
                                         : AttributeRange{std::uint32_t(k), 0, 0, 0, 0};
        for (const std::uint32_t word : {range.attributeId, range.faceStart, range.faceCount,
                                         range.vertexStart, range.vertexCount})
            writer.Word(word);
    }
    // A member of a local object is not moved by a plain return, so without the move the whole
    // buffer would be copied.
    return std::move(writer.bytes);
}

// On a false answer content may be partly filled, so it is to be used only after true.
bool MeshCacheFile::Read(const std::vector<std::uint8_t>& bytes, MeshCacheContent& content) {
    content = MeshCacheContent{};
    Reader reader(bytes);
    std::uint32_t headerLength = 0;
    std::vector<std::uint8_t> run;
    if (!reader.Word(headerLength) || headerLength != kHeaderLength ||
        !reader.Run(kHeaderLength, run, nullptr))
        return false;
    ByteScrambler(kHeaderSeed).Unscramble(run.data(), 12, false);
    if (reader.Word(run.data()) != kVersion)
        return false;
    content.contentKey = reader.Word(run.data() + 4);
    const ByteScrambler scrambler(content.contentKey);

    std::uint32_t vertexCount = 0, faceCount = 0;
    // Tests the counts before anything is sized by them, in 64 bits so that a huge face count
    // cannot wrap. One face with three vertices needs 6 + 60 bytes and 4 more for the subset
    // count: 70 in all.
    if (!reader.Word(vertexCount) || !reader.Word(faceCount) || vertexCount == 0 ||
        faceCount == 0 || vertexCount > kMaxIndex16Vertices ||
        std::uint64_t(faceCount) * 6 + std::uint64_t(vertexCount) * 20 + 4 > reader.Left())
        return false;
    if (!reader.Run(std::size_t(faceCount) * 6, run, &scrambler))
        return false;
    content.indices.resize(std::size_t(faceCount) * 3);
    for (std::size_t i = 0; i < content.indices.size(); ++i) {
        content.indices[i] = std::uint16_t(run[2 * i] | run[2 * i + 1] << 8);
        // Every index must name an existing vertex, so users of the content can look vertices up
        // by it.
        if (content.indices[i] >= vertexCount)
            return false;
    }
    if (!reader.Run(std::size_t(vertexCount) * 20, run, &scrambler))
        return false;
    content.vertices.resize(std::size_t(vertexCount) * 5);
    for (std::size_t i = 0; i < content.vertices.size(); ++i)
        content.vertices[i] = FloatAt(run, 4 * i);

    std::uint32_t subsets = 0;
    // Each record takes at least 96 bytes, which bounds the subset count by the data left before
    // the loop starts.
    if (!reader.Word(subsets) || std::uint64_t(subsets) * kSubsetRecordBytes > reader.Left())
        return false;
    for (std::uint32_t k = 0; k < subsets; ++k) {
        std::uint32_t reserved = 0, nameLength = 0;
        LoadedMaterial loaded;
        if (!reader.Word(reserved) || !reader.Run(kMaterialBytes, run, &scrambler))
            return false;
        loaded.material = MaterialOf(run);
        if (!reader.Word(nameLength) || nameLength > kMaxNameLength ||
            !reader.Run(nameLength, run, nullptr))
            return false;
        loaded.textureName.assign(run.begin(), run.end());
        AttributeRange range;
        for (std::uint32_t* word : {&range.attributeId, &range.faceStart, &range.faceCount,
                                    &range.vertexStart, &range.vertexCount})
            if (!reader.Word(*word))
                return false;
        // Added in 64 bits, because a start near the 32-bit limit plus a count could wrap to a
        // small number and pass.
        if (std::uint64_t(range.faceStart) + range.faceCount > faceCount)
            return false;
        content.materials.push_back(std::move(loaded));
        content.ranges.push_back(range);
    }
    // Bytes left over after the last record make the file invalid too.
    return reader.Left() == 0;
}

bool MeshCacheFile::WriteFile(const std::string& path, const MeshCacheContent& content) {
    const std::vector<std::uint8_t> bytes = Write(content);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing here brings a failed write, such as on a full disk, into the answer; the
    // destructor's own flush would hide it.
    return bool(file.flush());
}

bool MeshCacheFile::ReadFile(const std::string& path, MeshCacheContent& content) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff size = file.tellg();
    // Refuses an empty file, a failed tellg, which gives -1, and an oversized file before the
    // buffer is allocated.
    if (size <= 0 || std::size_t(size) > kMaxFileBytes)
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return false;
    return Read(bytes, content);
}

std::string MeshCacheFile::UserCachePath(const std::string& path) {
    const std::string cacheHome = plat::SHGetFolderPath(plat::CSIDL_INTERNET_CACHE);
    if (cacheHome.empty())
        return {};
    const std::filesystem::path absolute = std::filesystem::absolute(path).lexically_normal();
    // The root is dropped because joining an absolute path would replace the cache folder
    // altogether. A mesh at /data/a.x ends up as data/a.x below the meshes folder, so files of one
    // name in different folders stay apart.
    return (std::filesystem::path(cacheHome) / "Ardenix" / "meshes" / absolute.relative_path())
        .string();
}
