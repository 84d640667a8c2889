#include "app/db/playerbase/playerbasetree.h"

#include "app/core/data/byteorder.h"
#include "app/core/files/disktree.h"
#include "platform/system/file.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {
constexpr std::int32_t kCurrentHeader = 28;
constexpr std::int32_t kOlderHeader = 20;
constexpr std::int32_t kCurrentLinks = 9;
constexpr std::int32_t kOlderLinks = 12;
constexpr std::int32_t kRecordLengthOffset = 12;
constexpr std::int32_t kNoSuchRecord = 5;
constexpr std::int32_t kCannotOpen = 11;
constexpr std::int32_t kWalkAborted = 2;
// The file name of the converted tree while it is written.
constexpr const char* kConvertName = "$$$$$$$$.plh";

std::string PlayerTreeFile(const DirEntry& path) {
    return path.GetFull().GetStr();
}

// The first bytes of the file (at most a current header) and its size; false when it cannot
// be read.
bool ReadPlayerTreeHeader(const DirEntry& path, std::vector<std::uint8_t>& header,
                          std::int64_t& fileSize) {
    plat::File file;
    if (!file.Open(PlayerTreeFile(path), false, plat::FileShare::Read,
                   plat::FileCreation::OpenExisting))
        return false;
    fileSize = file.Size();
    header.assign(kCurrentHeader, 0);
    const std::int64_t read = file.ReadAt(header.data(), header.size(), 0);
    header.resize(read > 0 ? std::size_t(read) : 0);
    return true;
}
} // namespace

bool PlayerTreeLayout::Read(const std::uint8_t* bytes, std::size_t size) {
    if (size < std::size_t(kOlderHeader))
        return false;
    compact = byteorder::GetLE32(bytes + 8) == DiskTree::kMagic;
    if (compact && size < std::size_t(kCurrentHeader))
        return false;
    const auto extra = compact ? std::int32_t(byteorder::GetLE32(bytes + 24)) : 0;
    nodeCount = std::int32_t(byteorder::GetLE32(bytes));
    root = std::int32_t(byteorder::GetLE32(bytes + 4));
    recordLength = byteorder::GetLE16(bytes + kRecordLengthOffset);
    linkLength = compact ? kCurrentLinks : kOlderLinks;
    if (extra < 0 || extra > std::int32_t(size) || nodeCount < 0 || root < -1 ||
        (nodeCount > 0 && root >= nodeCount))
        return false;
    headerLength = compact ? kCurrentHeader + extra : kOlderHeader;
    return true;
}

PlayerBaseTree::PlayerBaseTree(const DirEntry& path) : path_(path) {
    path_.ChangeExtension(SString("plh"));
    status_ = Open();
}

PlayerBaseTree::~PlayerBaseTree() = default;

std::int32_t PlayerBaseTree::Open() {
    std::vector<std::uint8_t> header;
    std::int64_t fileSize = 0;
    if (ReadPlayerTreeHeader(path_, header, fileSize)) {
        if (!layout_.Read(header.data(), std::size_t(fileSize)) ||
            std::int64_t(layout_.headerLength) +
                    std::int64_t(layout_.nodeCount) * layout_.NodeLength() >
                fileSize)
            return kDamaged;
        if (layout_.recordLength == PlayerRecord::kOldSize) {
            const std::int32_t converted = Convert();
            if (converted != 0)
                return converted;
        } else if (!layout_.compact) {
            // The older form's record length field is not trusted: its records are 88 bytes.
            layout_.recordLength = PlayerRecord::kSize;
        } else if (layout_.recordLength != PlayerRecord::kSize) {
            return kDamaged;
        }
    }
    try {
        tree_ = std::make_unique<DiskTree>(path_.GetFull(), PlayerRecord::kSize, &ComparePlayerKeys,
                                           false);
    } catch (const std::bad_alloc&) {
        return kNoTree;
    }
    return tree_->GetStatus();
}

std::int32_t PlayerBaseTree::ReadRecord(std::int32_t number, PlayerRecord& record) {
    if (status_ != 0)
        return status_;
    ByteKey key;
    const std::int32_t result = tree_->ReadRecord(key, number);
    if (result != 0)
        return result;
    if (key.GetLength() != PlayerRecord::kSize)
        return kNoSuchRecord;
    record.FromBytes(key.GetBytes());
    return 0;
}

std::int32_t PlayerBaseTree::CountRange(const PlayerRecord& low, const PlayerRecord& high) {
    if (status_ != 0)
        return 0;
    return tree_->CountRange(low.MakeKey(), high.MakeKey());
}

void PlayerBaseTree::CollectRange(std::vector<std::int32_t>& numbers, const PlayerRecord& low,
                                  const PlayerRecord& high) {
    if (status_ == 0)
        tree_->CollectRange(low.MakeKey(), high.MakeKey(), numbers);
}

std::int32_t PlayerBaseTree::Convert() {
    tree_.reset();
    const PlayerTreeLayout old = layout_;
    const std::int32_t oldNode = old.NodeLength();
    const std::int32_t newNode = old.linkLength + PlayerRecord::kSize;
    DirEntry temporary = path_;
    temporary.ChangeName(SString(kConvertName));
    plat::File source;
    plat::File target;
    if (!source.Open(PlayerTreeFile(path_), false, plat::FileShare::Read,
                     plat::FileCreation::OpenExisting) ||
        !target.Open(PlayerTreeFile(temporary), true, plat::FileShare::None,
                     plat::FileCreation::CreateAlways))
        return kCannotOpen;
    bool written = true;
    std::vector<std::uint8_t> header(std::size_t(old.headerLength));
    written = source.ReadAt(header.data(), header.size(), 0) == std::int64_t(header.size());
    if (written) {
        byteorder::PutLE16(header.data() + kRecordLengthOffset, PlayerRecord::kSize);
        written = target.WriteAt(header.data(), header.size(), 0) == std::int64_t(header.size());
    }
    std::vector<std::uint8_t> in;
    std::vector<std::uint8_t> out;
    for (std::int32_t first = 0; written && first < old.nodeCount; first += kConvertBatch) {
        const std::int32_t count = std::min(kConvertBatch, old.nodeCount - first);
        in.resize(std::size_t(count) * std::size_t(oldNode));
        out.assign(std::size_t(count) * std::size_t(newNode), 0xFF);
        if (source.ReadAt(in.data(), in.size(),
                          std::uint64_t(old.headerLength) + std::uint64_t(first) * oldNode) !=
            std::int64_t(in.size())) {
            written = false;
            break;
        }
        for (std::int32_t i = 0; i < count; ++i)
            std::copy_n(in.begin() + std::ptrdiff_t(i) * oldNode, oldNode,
                        out.begin() + std::ptrdiff_t(i) * newNode);
        written = target.WriteAt(out.data(), out.size(),
                                 std::uint64_t(old.headerLength) +
                                     std::uint64_t(first) * newNode) == std::int64_t(out.size());
    }
    written = target.Flush() && written;
    source.Close();
    target.Close();
    DirEntry backup = path_;
    backup.ChangeExtension(SString("plo"));
    if (written) {
        plat::DeleteFile(PlayerTreeFile(backup));
        written = plat::MoveFile(PlayerTreeFile(path_), PlayerTreeFile(backup));
    }
    if (written)
        written = plat::MoveFile(PlayerTreeFile(temporary), PlayerTreeFile(path_));
    if (!written) {
        plat::DeleteFile(PlayerTreeFile(temporary));
        return kDamaged;
    }
    layout_.recordLength = PlayerRecord::kSize;
    return 0;
}

std::int32_t PlayerBaseTree::WalkInMemory(const std::uint8_t* bytes, std::size_t size,
                                          const PlayerTreeLayout& layout,
                                          const std::atomic<bool>& abort,
                                          const std::function<void(const PlayerRecord&)>& visit) {
    if (layout.recordLength < PlayerRecord::kSize || layout.nodeCount <= 0 || layout.root < 0)
        return 0;
    const std::uint64_t nodeLength = std::uint64_t(layout.NodeLength());
    // The node of a number, null when it lies outside the tree or the block.
    const auto nodeAt = [&](std::int32_t number) -> const std::uint8_t* {
        if (number < 0 || number >= layout.nodeCount)
            return nullptr;
        const std::uint64_t offset = std::uint64_t(layout.headerLength) + number * nodeLength;
        return offset + nodeLength <= size ? bytes + offset : nullptr;
    };
    // A damaged header may claim far more nodes than the block holds, so the walk counts
    // against the nodes present: visiting more of them means it went round a loop of links.
    const std::uint64_t header = std::uint64_t(layout.headerLength);
    const std::int64_t present = size > header ? std::int64_t((size - header) / nodeLength) : 0;
    const std::int64_t visitLimit = std::min<std::int64_t>(layout.nodeCount, present);
    std::vector<std::int32_t> path;
    std::int64_t visited = 0;
    std::int32_t current = layout.root;
    PlayerRecord record;
    while (current != -1 || !path.empty()) {
        if (abort.load())
            return kWalkAborted;
        if (current != -1) {
            if (nodeAt(current) == nullptr || int(path.size()) >= AVLTree::kMaxDepth)
                return kDamaged;
            path.push_back(current);
            current = std::int32_t(byteorder::GetLE32(nodeAt(current)));
            continue;
        }
        const std::uint8_t* node = nodeAt(path.back());
        path.pop_back();
        if (++visited > visitLimit)
            return kDamaged;
        record.FromBytes(node + layout.linkLength);
        visit(record);
        current = std::int32_t(byteorder::GetLE32(node + 4));
    }
    return 0;
}
