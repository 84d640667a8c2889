#include "app/engines/oneengine.h"

#include "app/core/data/databuffer.h"
#include "app/engines/engine32.h"

#include <array>
#include <utility>

namespace {

// Variant kinds 0-4 as word 4 of a library description holds them, and their bits in the
// high half of a variant word.
constexpr std::array<std::pair<std::int64_t, std::uint32_t>, 5> kLibraryVariantBits{{
    {0x1, 0x1},
    {0x4, 0x2},
    {0x2, 0x4},
    {0x8, 0x8},
    {0x10, 0x10},
}};
// Solver kinds of description word 2 and their information flags.
constexpr std::array<std::pair<std::int64_t, std::uint32_t>, 3> kLibrarySolverBits{{
    {0x1000000, 0x100},
    {0x4000000, 0x200},
    {0x2000000, 0x400},
}};
constexpr std::int64_t kLibraryVariantsBeyondStandard = 0x2 | 0x4 | 0x8 | 0x10;
constexpr std::int64_t kLibrarySpecialKinds = 0x2 | 0x4;
constexpr std::int64_t kLibraryUciDescribed = 0x2;
constexpr std::int64_t kLibraryInitialised = 0x1;
constexpr int kLastVariantKind = 4;

} // namespace

void OneEngine32::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteString(name);
    buffer.WriteString(author);
    buffer.WriteString(path);
    buffer.WriteString(iniPath);
    buffer.WriteInt64(static_cast<std::int64_t>(variantWord));
    buffer.WriteInt(static_cast<std::int32_t>(infoFlags));
    buffer.WriteByte(isUciDescribed ? 1 : 0);
    buffer.WriteByte(isInitialised ? 1 : 0);
    buffer.WriteByte(hasEng21 ? 1 : 0);
    buffer.EndBlock();
}

bool OneEngine32::Read(DataBuffer& buffer) {
    if (buffer.EnterBlock() == 0)
        return false;
    const bool texts =
        buffer.ReadString(name, kMaxNameChars) && buffer.ReadString(author, kMaxNameChars) &&
        buffer.ReadString(path, kMaxPathChars) && buffer.ReadString(iniPath, kMaxPathChars);
    bool read = false;
    if (texts && buffer.Available() >= 8 + 4 + 3) {
        variantWord = static_cast<std::uint64_t>(buffer.ReadInt64());
        infoFlags = static_cast<std::uint32_t>(buffer.ReadInt());
        isUciDescribed = buffer.ReadByte() != 0;
        isInitialised = buffer.ReadByte() != 0;
        hasEng21 = buffer.ReadByte() != 0;
        read = true;
    }
    buffer.LeaveBlock();
    return read;
}

bool OneEngine32::SupportsFeature(int kind) const {
    if ((infoFlags & Engine32::kInfoVariantWord) == 0)
        return kind == kVariantClassical;
    if (kind < 0 || kind > kLastVariantKind)
        return false;
    return ((variantWord >> 32) >> kind & 1u) != 0;
}

bool OneEngine32::IsSolver() const {
    return (infoFlags & Engine32::kInfoSolverMask) != 0;
}

std::int64_t OneEngine64::DescriptionWord(int n) const {
    return description.words[static_cast<std::size_t>(n - 1)];
}

void OneEngine64::Write(DataBuffer& buffer) const {
    description.Write(buffer);
}

bool OneEngine64::Read(DataBuffer& buffer) {
    return description.Read(buffer);
}

bool OneEngine64::SupportsFeature(int kind) const {
    const std::int64_t variants = DescriptionWord(4);
    if (variants == 0)
        return kind == kVariantClassical;
    if (kind < 0 || kind > kLastVariantKind)
        return false;
    return (variants & kLibraryVariantBits[static_cast<std::size_t>(kind)].first) != 0;
}

std::uint64_t OneEngine64::GetVariantWord() const {
    const std::int64_t variants = DescriptionWord(4);
    std::uint32_t high = 0;
    for (const auto& [libraryBit, variantBit] : kLibraryVariantBits)
        if ((variants & libraryBit) != 0)
            high |= variantBit;
    return static_cast<std::uint64_t>(high) << 32;
}

std::uint32_t OneEngine64::GetInfoFlags() const {
    std::uint32_t flags = 0;
    if ((DescriptionWord(4) & kLibraryVariantsBeyondStandard) != 0)
        flags |= Engine32::kInfoVariantWord;
    for (const auto& [kindBit, flag] : kLibrarySolverBits)
        if ((DescriptionWord(2) & kindBit) != 0)
            flags |= flag;
    return flags;
}

bool OneEngine64::IsSolver() const {
    for (const auto& [kindBit, flag] : kLibrarySolverBits)
        if ((DescriptionWord(2) & kindBit) != 0)
            return true;
    return false;
}

bool OneEngine64::IsSpecialKind() const {
    return (DescriptionWord(2) & kLibrarySpecialKinds) != 0;
}

bool OneEngine64::IsUciDescribed() const {
    return (DescriptionWord(1) & kLibraryUciDescribed) != 0;
}

bool OneEngine64::IsInitialised() const {
    return (DescriptionWord(1) & kLibraryInitialised) != 0;
}
