/*
 * Creates, checks and rewrites the two fixed blocks ahead of the position pages: the record layout
 * and the book header. CreateBlocks fills them for a new file and ReadBlocks loads them from an
 * existing one; both pass the layout through InstallLayout, which derives the fixed size and kind
 * mask. Changed book flags stay in memory until WriteBookHeader runs, at the latest in the
 * destructor.
 */
#include "app/books/positionfile.h"

#include "app/books/positionfileinfo.h"
#include "app/books/treestatus.h"
#include "app/core/data/byteorder.h"

using namespace byteorder;

namespace {

constexpr int kBlockSize = 128;
// The most pairs a 128-byte layout block holds after its two words.
constexpr std::uint16_t kMaxLayoutItems = (kBlockSize - 4) / 4;

std::vector<PositionFile::LayoutItem> StandardLayout() {
    return {{PositionFile::kKindKey, PositionFile::kVariableSize},
            {PositionFile::kKindMoves, PositionFile::kVariableSize},
            {PositionFile::kKindStatistics, 30},
            {PositionFile::kKindLearn, 2},
            {PositionFile::kKindEval, 1}};
}

} // namespace

PositionFile::PositionFile(const SString& path, const SString& extension)
    : ItemContainerFile(path, extension, kKind, kPageSize, kPageZeroOffset) {
    // Called from this constructor's body, where virtual calls already reach this class's
    // CreateBlocks and ReadBlocks; from the base constructor they would not.
    OpenContents();
}

PositionFile::~PositionFile() {
    if (bookFlagsChanged_)
        WriteBookHeader();
}

void PositionFile::InstallLayout(std::vector<LayoutItem> layout) {
    layout_ = std::move(layout);
    // Both totals restart from zero because they are accumulated below. The standard layout gives
    // 30 + 2 + 1 = 33 and, from bits 1, 3, 5, 6 and 7, the mask 0xEA.
    fixedSize_ = 0;
    kindMask_ = 0;
    for (const LayoutItem& item : layout_) {
        // Shifting a 32-bit value by 32 or more is undefined, so higher kinds stay in layout_
        // without a mask bit.
        if (item.kind < 32)
            kindMask_ |= 1u << item.kind;
        if (item.size != kVariableSize)
            fixedSize_ = static_cast<std::uint16_t>(fixedSize_ + item.size);
    }
}

int PositionFile::CreateBlocks() {
    InstallLayout(StandardLayout());
    if (WriteLayout() != TreeStatus::kOk)
        return TreeStatus::kWriteFailed;
    bookFlagsChanged_ = false;
    return WriteBookHeader();
}

int PositionFile::WriteLayout() {
    std::uint8_t block[kBlockSize] = {};
    PutBE16(block, 1);
    PutBE16(block + 2, static_cast<std::uint16_t>(layout_.size()));
    int at = 4;
    for (const LayoutItem& item : layout_) {
        PutBE16(block + at, item.kind);
        PutBE16(block + at + 2, item.size);
        at += 4;
    }
    // With the five standard items, at ends at 4 + 5 * 4 = 24, so 24 bytes are written.
    return Write(block, kLayoutOffset, at) == 0 ? TreeStatus::kOk : TreeStatus::kWriteFailed;
}

int PositionFile::ReadBlocks() {
    std::uint8_t block[kBlockSize] = {};
    if (Read(block, kLayoutOffset, kBlockSize) != 0)
        return TreeStatus::kDamaged;
    if (GetBE16(block) == 0) {
        InstallLayout(StandardLayout());
    } else {
        const std::uint16_t count = GetBE16(block + 2);
        // Checked before the loop so that it stays inside the block: pair 30, the last one
        // allowed, ends at byte 128.
        if (count > kMaxLayoutItems)
            return TreeStatus::kDamaged;
        std::vector<LayoutItem> layout;
        for (int i = 0; i < count; ++i)
            layout.push_back({GetBE16(block + 4 + 4 * i), GetBE16(block + 6 + 4 * i)});
        InstallLayout(std::move(layout));
        // Records are read as key, move list and the standard items; a file whose layout
        // differs cannot be read safely.
        if (fixedSize_ != 33 || (kindMask_ & 0xE8) != 0xE8 ||
            (kindMask_ & ((1u << kKindKey) | (1u << kKindSideKey))) == 0)
            return TreeStatus::kDamaged;
    }
    std::uint8_t header[PositionFileInfo::kSize] = {};
    if (Read(header, kBookHeaderOffset, PositionFileInfo::kSize) != 0)
        return TreeStatus::kDamaged;
    PositionFileInfo info;
    info.Read(header);
    // Assigned directly, not through SetBookFlags, so merely opening a book does not mark its
    // header as changed.
    bookFlags_ = info.words[2];
    return TreeStatus::kOk;
}

void PositionFile::SetBookFlags(std::uint32_t flags) {
    bookFlags_ = flags;
    bookFlagsChanged_ = true;
}

int PositionFile::WriteBookHeader() {
    PositionFileInfo info;
    info.words[0] = PositionFileInfo::kSize;
    info.words[1] = 256;
    info.words[2] = bookFlags_;
    std::uint8_t header[PositionFileInfo::kSize] = {};
    info.Write(header);
    if (Write(header, kBookHeaderOffset, PositionFileInfo::kSize) != 0)
        return TreeStatus::kWriteFailed;
    // Cleared on success only; after a failed write the destructor tries again.
    bookFlagsChanged_ = false;
    return TreeStatus::kOk;
}
