/*
 * Stores a binary search tree of board positions in 34-byte records and looks boards up in it.
 * Reads go through ReadNodeRef, which answers from a two-block node cache or decodes the record
 * from the file and keeps it. WriteNode writes at once or, in cache mode 1, marks the cached node
 * changed, and such nodes reach the file in ReleaseCache. The constructor must settle
 * memoryMeasure and recordCount before SetupCache sizes the cache from them.
 */
#include "app/db/keys/cpoio.h"

#include "app/core/data/byteorder.h"
#include "app/core/system/systeminfo.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace byteorder;

namespace {

constexpr std::uint32_t kPositionsLoaded = 1;
constexpr std::uint32_t kStateChanged = 2;
// One cached node per this many bytes of physical memory.
constexpr std::uint64_t kMemoryPerNode = 520;
// Nodes are addressed by 24-bit links.
constexpr std::int32_t kMaxNode = 0xFFFFFF;

// The side code a lookup compares with; 0 when the side is not compared.
std::uint8_t QuerySideCode(std::int32_t side) {
    if (side == CpoIO::SideIgnored)
        return 0;
    // Side 1 becomes code 2 and the other compared sides code 1, since a stored 0 already means
    // either side to move.
    return side == 1 ? 2 : 1;
}

} // namespace

SString PositionFileExtension(std::uint64_t kind) {
    if (kind == 256)
        return "ckb";
    if (kind == 4096)
        return "cod";
    return "cpo";
}

bool EncodeCpoNode(const CpoNode& node, std::uint8_t* bytes) {
    std::memset(bytes, 0, kPositionRecordSize);
    bytes[0] = node.side & 3;
    PutBE24(bytes + 1, static_cast<std::uint32_t>(node.left));
    PutBE24(bytes + 4, static_cast<std::uint32_t>(node.right));
    PutBE24(bytes + 7, static_cast<std::uint32_t>(node.value));
    std::uint8_t squares[64];
    UnpackNibbles(node.board, squares);
    return CompressBoard(squares, bytes + 10);
}

bool DecodeCpoNode(const std::uint8_t* bytes, CpoNode& node) {
    std::uint8_t squares[64];
    // The board is decoded first so that a bad stream leaves the node untouched.
    if (!DecompressBoard(bytes + 10, squares))
        return false;
    node.side = bytes[0] & 3;
    node.left = static_cast<std::int32_t>(GetBE24(bytes + 1));
    node.right = static_cast<std::int32_t>(GetBE24(bytes + 4));
    node.value = static_cast<std::int32_t>(GetBE24(bytes + 7));
    PackNibbles(squares, node.board);
    return true;
}

CpoIO::CpoIO(const SString& path, bool create, std::int32_t cacheFlags, std::uint64_t kind)
    : FileIO(path, PositionFileExtension(kind), create, 0, 0, 1) {
    // With 8388608 KB of memory this gives 8589934592 / 520 = 16519104 nodes; the cap keeps larger
    // results within a signed 32-bit count.
    memoryMeasure = static_cast<std::int32_t>(std::min<std::uint64_t>(
        std::uint64_t(GetPhysicalMemoryKB()) * 1024 / kMemoryPerNode, 0x7FFFFFFF));
    if (status_ == EC_MISSING || status_ == EC_CANNOT_OPEN)
        return;
    if (status_ == EC_CREATED) {
        // Both records stay zero apart from the header fields: record 1 has no children, and its
        // zero board bytes decode as 64 empty squares.
        std::uint8_t bytes[2 * kPositionRecordSize] = {};
        PutBE24(bytes + 1, kDefaultPositionDepth);
        PutBE24(bytes + 7, 2);
        if (Write(bytes, 0, sizeof bytes) != 0)
            status_ = EC_WRITE_FAILED;
    }
    std::uint8_t header[kPositionRecordSize];
    if (status_ == EC_WRITE_FAILED || !ReadRaw34(0, header)) {
        // A file without a readable header cannot be searched.
        if (status_ != EC_WRITE_FAILED)
            status_ = EC_BAD_PROLOG;
        Shutdown();
        return;
    }
    // The cache and the walks are sized by this count: a header that claims more records than
    // the file holds must not make either grow with it.
    recordCount = static_cast<std::int32_t>(std::min<std::uint64_t>(
        GetBE24(header + 7), GetSize64() / std::uint64_t(kPositionRecordSize)));
    SetupCache(cacheFlags);
    // Like every database file the position file stays closed until an operation needs it.
    Shutdown();
}

CpoIO::~CpoIO() {
    ReleaseCache();
}

void CpoIO::SetupCache(std::int32_t flags) {
    ReleaseCache();
    if ((flags & 3) == 0)
        return;
    std::int32_t count = recordCount;
    // With 1000 records the count is 1512, which leaves 512 nodes of growth, unless the memory
    // measure is smaller.
    if (!(flags & CacheRecordCountOnly))
        count = std::min(recordCount + kFirstBlock, memoryMeasure);
    firstBlock.reset(new (std::nothrow) CacheEntry[kFirstBlock]);
    if (!firstBlock)
        return;
    cachedCount = kFirstBlock;
    if (!(flags & CacheFirstBlockOnly) && count > kFirstBlock) {
        // A failed allocation is tolerated: cachedCount stays 512 and CachedEntry answers null for
        // higher nodes, which then go straight to the file.
        restBlock.reset(new (std::nothrow) CacheEntry[std::size_t(count - kFirstBlock)]);
        if (restBlock)
            cachedCount = count;
    }
    cacheMode = flags & 3;
}

std::int32_t CpoIO::ReleaseCache() {
    // Without a cache cachedCount is -1, so the loop does not run.
    for (std::int32_t n = 0; n < cachedCount; ++n) {
        CacheEntry* entry = CachedEntry(n);
        std::uint8_t bytes[kPositionRecordSize];
        if ((entry->state & kStateChanged) && EncodeCpoNode(entry->node, bytes) &&
            WriteRaw34(n, bytes))
            entry->state = kPositionsLoaded;
    }
    Shutdown();
    firstBlock.reset();
    restBlock.reset();
    cachedCount = -1;
    cacheMode = 0;
    return 0;
}

CpoIO::CacheEntry* CpoIO::CachedEntry(std::int32_t n) {
    if (n < 0 || n >= cachedCount)
        return nullptr;
    return n < kFirstBlock ? &firstBlock[n] : &restBlock[n - kFirstBlock];
}

bool CpoIO::ReadRaw34(std::int32_t n, std::uint8_t* bytes) {
    // The largest node number, 0xFFFFFF, times 34 is 570425310, so the 32-bit offset does not
    // wrap.
    return Read(bytes, static_cast<std::uint32_t>(n) * kPositionRecordSize, kPositionRecordSize) ==
           0;
}

bool CpoIO::WriteRaw34(std::int32_t n, const std::uint8_t* bytes) {
    return Write(bytes, static_cast<std::uint32_t>(n) * kPositionRecordSize, kPositionRecordSize) ==
           0;
}

std::int16_t CpoIO::ReadNode(std::int32_t n, CpoNode& node) {
    const CpoNode* found = ReadNodeRef(n, node);
    if (!found)
        return -1;
    if (found != &node)
        node = *found;
    return kPositionRecordOk;
}

// A pointer into the cache shows later WriteNode changes and dies with ReleaseCache; for a node
// outside the cache the result lives only as long as the caller's buffer.
const CpoNode* CpoIO::ReadNodeRef(std::int32_t n, CpoNode& buffer) {
    if (n < 0 || n > kMaxNode)
        return nullptr;
    CacheEntry* entry = CachedEntry(n);
    if (entry && (entry->state & kPositionsLoaded))
        return &entry->node;
    std::uint8_t bytes[kPositionRecordSize];
    if (!ReadRaw34(n, bytes) || !DecodeCpoNode(bytes, buffer))
        return nullptr;
    if (!entry)
        return &buffer;
    entry->node = buffer;
    entry->state = kPositionsLoaded;
    return &entry->node;
}

std::int16_t CpoIO::WriteNode(std::int32_t n, const CpoNode& node) {
    if (n < 0 || n > kMaxNode)
        return -1;
    std::uint8_t bytes[kPositionRecordSize];
    // Encoding comes first even when the write is deferred, so a board that cannot be stored is
    // refused now and not at the release of the cache.
    if (!EncodeCpoNode(node, bytes))
        return -1;
    recordCount = std::max(recordCount, n + 1);
    CacheEntry* entry = CachedEntry(n);
    if (entry && cacheMode == 1) {
        entry->node = node;
        entry->state = kPositionsLoaded | kStateChanged;
        return kPositionRecordOk;
    }
    if (!WriteRaw34(n, bytes))
        return -1;
    // The cached copy follows only after the file write succeeded, so in this mode it does not run
    // ahead of the file.
    if (entry) {
        entry->node = node;
        entry->state = kPositionsLoaded;
    }
    return kPositionRecordOk;
}

// A result of 0 does not mean found: a nonzero comparison names the free child slot of the record,
// negative for left and positive for right.
std::int32_t CpoIO::FindPosition(const std::uint8_t* board, std::int32_t side, std::int32_t* record,
                                 std::int32_t* comparison) {
    std::uint8_t query[kNibbleBoardSize];
    PackNibbles(board, query);
    const std::uint8_t querySide = QuerySideCode(side);
    std::int32_t n = 1;
    // A damaged tree may loop; a search never needs more steps than there are records.
    for (std::int32_t steps = 0; steps <= std::max(recordCount, 2); ++steps) {
        CpoNode buffer;
        const CpoNode* node = ReadNodeRef(n, buffer);
        if (!node) {
            *record = 0;
            return -1;
        }
        std::int32_t difference = ComparePackedBoards(query, node->board);
        // The side breaks a tie between equal boards only when both codes are nonzero: query side
        // 1 (code 2) against a stored code 1 gives 1 and goes right.
        if (difference == 0 && querySide != 0 && node->side != 0)
            difference = std::int32_t(querySide) - std::int32_t(node->side);
        *record = n;
        *comparison = difference;
        if (difference == 0)
            return 0;
        const std::int32_t child = difference < 0 ? node->left : node->right;
        // Record 0 is the header, so a link of 0 is free to mean no child.
        if (child == 0)
            return 0;
        n = child;
    }
    *record = 0;
    return -1;
}

std::int32_t CpoIO::GetDepth(std::int32_t* depth) {
    CpoNode buffer;
    // The header is decoded as an ordinary node, which puts its bytes 1-3 into left.
    const CpoNode* header = ReadNodeRef(0, buffer);
    if (!header)
        return -1;
    *depth = header->left;
    return 0;
}

std::int32_t CpoIO::GetEntryRef(std::int32_t n, std::int32_t* value) {
    CpoNode buffer;
    const CpoNode* node = ReadNodeRef(n, buffer);
    if (!node)
        return -1;
    *value = node->value;
    return 0;
}

// Mode 2 sends a WriteNode to the file at once and still caches the nodes.
FileCpo::FileCpo(const SString& path, std::uint64_t kind) : CpoIO(path, true, 2, kind) {}
