#pragma once
// The library file of one header-record kind (players, tournaments, sources, annotators,
// teams): every distinct record once, sorted by the kind's key, with the counters of the
// games that refer to it. Games store the node slot of their record.
//
// File layout (a disk tree, all numbers little-endian), header of 28 bytes:
//    0 s32 N, node slots live and free      4 s32 root slot (-1 or anything while N is 0)
//    8 u32 1234567890 (current form)        12 u32 R, record length of the kind
//   16 s32 first free slot, -1 for none     20 s32 live count
//   24 s32 E, length of an extra area (0 in files written here)
// Node slot i at 28 + E + i * (9 + R):
//    0 s32 left child (-1 none; -999 marks a free slot)
//    4 s32 right child (in a free slot: the next free slot, -1 at the end)
//    8 u8  balance (-1 left higher, 0, +1 right higher)   9 R bytes: the library record
// The disk tree reads and writes this layout field by field.
#include "app/core/files/disktree.h"
#include "app/core/threads/critseclock.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class HeaderLibItem;

// Result codes of library operations.
namespace LibResult {
inline constexpr std::int32_t kDone = 0;
inline constexpr std::int32_t kClosed = 4;
inline constexpr std::int32_t kBadIndex = 5;
inline constexpr std::int32_t kMissing = 6;
inline constexpr std::int32_t kIoError = 7;
inline constexpr std::int32_t kNotFound = 10;
inline constexpr std::int32_t kBadKind = 23;
inline constexpr std::int32_t kNotWritable = 25;
} // namespace LibResult

// Picks one row of a list shown under the catalog text titleMessage; the row index, or -1
// when cancelled. Without a chooser installed every list counts as cancelled.
using ListChooser = std::function<std::int32_t(std::int32_t titleMessage,
                                               const std::vector<SString>& rows, void* parent)>;

// The file-bound library of one record kind; a usable library has Status 0.
class HeaderLib {
public:
    // Opens (with create, creates) the database path with its extension replaced by the
    // given one as a disk tree of recordLength-byte records ordered by compare.
    HeaderLib(const SString& databasePath, const SString& extension, std::uint16_t recordLength,
              KeyCompareFn compare, bool create);
    // Closes the tree, writing everything pending; Status becomes 4.
    virtual ~HeaderLib();
    HeaderLib(const HeaderLib&) = delete;
    HeaderLib& operator=(const HeaderLib&) = delete;

    // GameCount of the record, -1 when it cannot be read.
    virtual std::int32_t GetGameCount(std::int32_t index) = 0;
    // The name shown for a record index, "?" when unreadable.
    virtual SString GetItemName(std::int32_t index) = 0;
    // Counts a user of the sort tables, building them for the first; 0, 6, or 1 on cancel.
    virtual std::int32_t BuildSortCache(bool showProgress);
    // Drops a user of the sort tables; the last frees them.
    virtual void ReleaseSortCache();
    // Position of a record in key order; 0 without tables.
    virtual std::int32_t SortPosition(std::int32_t index);
    // Record index at a key-order position; 0 without tables.
    virtual std::int32_t IndexAtPosition(std::int32_t position);
    // Copies node index to slot newIndex of the target with the given links and counters.
    virtual std::int32_t CopyNodeTo(std::int32_t index, std::int32_t newIndex, std::int32_t left,
                                    std::int32_t right, std::uint32_t firstGame,
                                    std::uint32_t gameCount, DiskTree& target) = 0;
    // The two counters of a record; LibResult::kDone, or LibResult::kMissing when unreadable.
    virtual std::int32_t GetRefs(std::int32_t index, std::uint32_t& firstGame,
                                 std::uint32_t& gameCount) = 0;
    // Rewrites the counters of a record; LibResult::kDone, LibResult::kMissing unreadable,
    // LibResult::kIoError write failure.
    virtual std::int32_t SetRefs(std::int32_t index, std::uint32_t firstGame,
                                 std::uint32_t gameCount) = 0;
    // A new empty tree on the kind's temporary twin file (owned by the caller), or null.
    virtual std::unique_ptr<DiskTree> CreateTwin() = 0;
    // Lets the user choose a record matching a text; its index or -1.
    virtual std::int32_t ChooseFromList(const SString& text, void* parent) = 0;
    // A new default record of the kind.
    virtual std::unique_ptr<HeaderLibItem> NewItem() = 0;
    // Fills the item, counters included, from a record; LibResult::kDone or LibResult::kIoError.
    virtual std::int32_t ReadItem(HeaderLibItem& item, std::int32_t index) = 0;
    // The name of an item in item lists.
    virtual SString GetListName(const HeaderLibItem& item) = 0;
    // Joins the counters of from into into and removes from; 0 or a failure code.
    virtual std::int32_t Merge(std::int32_t from, std::int32_t into);
    // Rewrites the record at index; 10 for a changed key, 5 bad index, 7 I/O failure.
    virtual std::int32_t WriteItem(const HeaderLibItem& item, std::int32_t index) = 0;

    // 0 when usable, else the failure that made it unusable; 4 once closed.
    std::int32_t Status = LibResult::kDone;

    // Live count, -1 when unusable.
    std::int32_t GetLiveCount();
    // Raises the live count and writes the header.
    void AddLiveCount(std::int32_t n);
    // Lowers the live count and writes the header.
    void SubLiveCount(std::int32_t n);
    // Number of node slots N, -1 when unusable.
    std::int32_t GetNodeCount();
    // Status when not 0; else 1 for -1, an index at or beyond N, or a failed tree; else 0.
    std::int32_t IsInvalidIndex(std::int32_t index);
    // Size of the library file in bytes (0 when missing).
    std::int64_t GetFileSize() const;
    // Writes everything pending, drops the sort tables and closes the file.
    std::int32_t Flush();
    // Writes the changed records to the file and keeps it open; 0, Status or 7.
    std::int32_t WritePending();
    // Holds the tree's header and new slots in memory until WritePending (on), or writes them
    // (off); see DiskTree::DeferWrites. 0, Status or 7.
    std::int32_t DeferWrites(bool on);
    // Appends the index of every record from <= r <= to in key order; 0 or Status.
    std::int32_t CollectRange(std::vector<std::int32_t>& ids, const ByteKey& from,
                              const ByteKey& to);
    // Number of records from <= r <= to; 0 when unusable.
    std::int32_t CountRange(const ByteKey& from, const ByteKey& to);
    // Counts (and appends) the records for which the prefix test of the text answers 0.
    std::int32_t CollectTitlePrefix(const ByteKey& text, KeyMatchFn prefixTest,
                                    std::vector<std::int32_t>& ids);
    // Calls visit(slot, record bytes) per record in slot order, for a walk that needs no key
    // order (see DiskTree::ForEachUsedSlot); Status, or 7 for a damaged tree.
    std::int32_t ForEachRecord(const std::function<void(std::int32_t, const std::uint8_t*)>& visit);
    // Calls link(slot, record bytes) per record in key order; Status or the first nonzero.
    std::int32_t
    ForEach(const std::function<std::int32_t(std::int32_t, const std::uint8_t*)>& link);
    // Opens the file for reading and writing; LibResult::kDone or LibResult::kNotWritable.
    std::int32_t OpenForWriting();
    // Makes the file long enough for one more node slot when no free slot is left, so that
    // a new record is never counted in the header without room for it on disk; LibResult::kDone or
    // LibResult::kIoError.
    std::int32_t ReserveSlot();
    // The record length R of the kind.
    std::uint16_t GetRecordLength() const { return recordLength; }
    // The tree, for the typed libraries and database maintenance.
    DiskTree* GetTree() { return tree.get(); }

    // Installs the chooser that list selections use.
    static void SetListChooser(ListChooser chooser);

protected:
    // Runs the chooser; -1 without one.
    static std::int32_t ChooseRow(std::int32_t titleMessage, const std::vector<SString>& rows,
                                  void* parent);
    // Reads the record bytes of a slot into out; LibResult::kDone, LibResult::kBadIndex for a bad
    // slot, LibResult::kIoError unreadable.
    std::int32_t ReadRecordBytes(std::int32_t index, std::vector<std::uint8_t>& out);
    // The database path with its extension replaced.
    SString PathWithExtension(const SString& extension) const;

    std::unique_ptr<DiskTree> tree;
    std::vector<std::uint8_t> buffer; // R + 10 bytes, keys are built here
    SString databasePath;
    SString fileExtension;
    std::uint16_t recordLength;
    KeyCompareFn compare;
    CritSecLock lock;
    std::int32_t sortUsers = 0;
};
