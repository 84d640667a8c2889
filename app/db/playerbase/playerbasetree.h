#pragma once
// The player tree of the encyclopedia: the sorted index file ("plh") of 88-byte player records
// in the key order of ComparePlayerKeys. A tree of the older 80-byte records is converted when
// it is opened; the old file stays beside it with the extension "plo".
#include "app/db/playerbase/playerrecord.h"
#include "framework/base/direntry.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DiskTree;

// Where the nodes of a tree file lie: header length, link bytes before each record, node count
// and root, read from the file's header (current form: 28 bytes + extra block and 9 link bytes;
// older form: 20 bytes and 12 link bytes).
struct PlayerTreeLayout {
    std::int32_t headerLength = 0;
    std::int32_t linkLength = 0;
    std::int32_t recordLength = 0;
    std::int32_t nodeCount = 0;
    std::int32_t root = -1;
    bool compact = true;

    // Bytes of one node.
    std::int32_t NodeLength() const { return linkLength + recordLength; }
    // Reads the layout from the start of a tree file; false when the header is too short or
    // its counts are impossible.
    bool Read(const std::uint8_t* bytes, std::size_t size);
};

class PlayerBaseTree {
public:
    // Status codes beyond the tree's own (10 missing, 11 not openable, 7 damaged).
    static constexpr std::int32_t kNoTree = 6;
    static constexpr std::int32_t kDamaged = 7;
    // Records read in one piece while converting.
    static constexpr std::int32_t kConvertBatch = 4096;

    // Opens the tree of the path (its extension becomes "plh"); converts an 80-byte tree first.
    explicit PlayerBaseTree(const DirEntry& path);
    ~PlayerBaseTree();
    PlayerBaseTree(const PlayerBaseTree&) = delete;
    PlayerBaseTree& operator=(const PlayerBaseTree&) = delete;

    // 0 while usable, else the tree's status (6 when it could not be made).
    std::int32_t GetStatus() const { return status_; }
    // Reads the record of tree number n; the status when it is not 0, 5 for no such record.
    std::int32_t ReadRecord(std::int32_t number, PlayerRecord& record);
    // The number of records between the two keys (both included); 0 when not usable.
    std::int32_t CountRange(const PlayerRecord& low, const PlayerRecord& high);
    // Appends the tree numbers of the records between the keys in key order; nothing when not
    // usable.
    void CollectRange(std::vector<std::int32_t>& numbers, const PlayerRecord& low,
                      const PlayerRecord& high);
    // Rewrites an 80-byte tree as an 88-byte one: each node's old bytes followed by 0xFF up to
    // the new length, so that values K and L read -1; the old file is kept as "plo". 0, or the
    // tree's status after a failure (the old file then stays in place).
    std::int32_t Convert();

    // The path of the "plh" file.
    const DirEntry& GetPath() const { return path_; }
    // The node layout read when the tree was opened.
    const PlayerTreeLayout& GetLayout() const { return layout_; }

    // Walks the tree held in memory (the whole file) in key order from the layout's root and
    // hands each record to the visitor; stops at once when abort is set. Nodes are checked
    // against the block, and a walk deeper than the tree can be or visiting more nodes than
    // there are stops as damaged. Answers 0, 7 for a damaged tree, or 2 when aborted.
    static std::int32_t WalkInMemory(const std::uint8_t* bytes, std::size_t size,
                                     const PlayerTreeLayout& layout, const std::atomic<bool>& abort,
                                     const std::function<void(const PlayerRecord&)>& visit);

private:
    std::int32_t Open();

    DirEntry path_;
    PlayerTreeLayout layout_;
    std::unique_ptr<DiskTree> tree_;
    std::int32_t status_ = kNoTree;
};
