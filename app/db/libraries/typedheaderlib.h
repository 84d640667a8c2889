#pragma once
// A header library bound to its record class: record length, key compare, file extensions.
#include "app/chess/rzannotator.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rzsource.h"
#include "app/chess/rzteam.h"
#include "app/chess/rztournament.h"
#include "app/core/data/byteorder.h"
#include "app/db/libraries/headerlib.h"
#include "app/db/libraries/knownslottable.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

// What differs between the record kinds of the libraries.
template <typename T> struct HeaderLibTraits;
template <> struct HeaderLibTraits<RZPlayer> {
    static constexpr const char* kExtension = "rzp";
    static constexpr const char* kTwinExtension = "rxp";
    static constexpr bool kTakesNewFields = false;
};
template <> struct HeaderLibTraits<RZTournament> {
    static constexpr const char* kExtension = "rzt";
    static constexpr const char* kTwinExtension = "rxt";
    // A tournament found by key takes over the new item's fields (type, country, ...).
    static constexpr bool kTakesNewFields = true;
};
template <> struct HeaderLibTraits<RZSource> {
    static constexpr const char* kExtension = "rzs";
    static constexpr const char* kTwinExtension = "rxs";
    static constexpr bool kTakesNewFields = false;
};
template <> struct HeaderLibTraits<RZAnnotator> {
    static constexpr const char* kExtension = "rzc";
    static constexpr const char* kTwinExtension = "rxc";
    static constexpr bool kTakesNewFields = false;
};
template <> struct HeaderLibTraits<RZTeam> {
    static constexpr const char* kExtension = "rze";
    static constexpr const char* kTwinExtension = "rxe";
    static constexpr bool kTakesNewFields = false;
};

// The library of record class T (RZPlayer, RZTournament, RZSource, RZAnnotator, RZTeam).
template <typename T> class TypedHeaderLib : public HeaderLib {
public:
    // Record length of the kind.
    static constexpr std::uint16_t kLength = std::uint16_t(T::kRecordSize);

    // Opens the kind's standard file and repairs a wrong stored live count.
    TypedHeaderLib(const SString& path, bool create)
        : HeaderLib(path, HeaderLibTraits<T>::kExtension, kLength, &CompareKeys, create) {
        RepairLiveCount();
    }
    // Opens the file with any extension (temporary twins), without repair.
    TypedHeaderLib(const SString& path, const SString& extension, bool create)
        : HeaderLib(path, extension, kLength, &CompareKeys, create) {}

    // The kind's key compare over raw records.
    static int CompareKeys(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t length) {
        return T::CompareRecords(std::span<const std::uint8_t>(a, length),
                                 std::span<const std::uint8_t>(b, length));
    }

    std::int32_t GetGameCount(std::int32_t index) override {
        std::uint32_t first = 0, count = 0;
        return GetRefs(index, first, count) == 0 ? std::int32_t(count) : -1;
    }

    std::int32_t CopyNodeTo(std::int32_t index, std::int32_t newIndex, std::int32_t left,
                            std::int32_t right, std::uint32_t firstGame, std::uint32_t gameCount,
                            DiskTree& target) override {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        TreeNode node;
        if (tree->IsBadSlot(index) || tree->ReadNode(node, index) != 0 ||
            node.key.GetLength() != kLength)
            return LibResult::kMissing;
        T item(std::span<const std::uint8_t>(node.key.GetBytes(), kLength));
        item.FirstGame = firstGame;
        item.GameCount = gameCount;
        TreeNode copy;
        copy.left = left;
        copy.right = right;
        copy.balance = node.balance;
        copy.key = KeyOf(item);
        return target.WriteNode(copy, newIndex) == 0 ? LibResult::kDone : LibResult::kIoError;
    }

    std::int32_t GetRefs(std::int32_t index, std::uint32_t& firstGame,
                         std::uint32_t& gameCount) override {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        T item;
        if (ReadAt(item, index) != 0)
            return LibResult::kMissing;
        firstGame = item.FirstGame;
        gameCount = item.GameCount;
        return LibResult::kDone;
    }

    std::int32_t SetRefs(std::int32_t index, std::uint32_t firstGame,
                         std::uint32_t gameCount) override {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        T item;
        if (ReadAt(item, index) != 0)
            return LibResult::kMissing;
        item.FirstGame = firstGame;
        item.GameCount = gameCount;
        return Rewrite(item, index);
    }

    std::unique_ptr<DiskTree> CreateTwin() override {
        const SString twin = PathWithExtension(HeaderLibTraits<T>::kTwinExtension);
        std::error_code error;
        std::filesystem::remove(twin.GetStr(), error);
        auto made = std::make_unique<DiskTree>(twin, kLength, &CompareKeys, true);
        Status = made->GetStatus() == 3 ? LibResult::kDone : made->GetStatus();
        return made;
    }

    std::unique_ptr<HeaderLibItem> NewItem() override { return std::make_unique<T>(); }

    std::int32_t ReadItem(HeaderLibItem& item, std::int32_t index) override {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        auto* typed = dynamic_cast<T*>(&item);
        if (!typed)
            return LibResult::kIoError;
        return ReadAt(*typed, index) == 0 ? LibResult::kDone : LibResult::kIoError;
    }

    std::int32_t WriteItem(const HeaderLibItem& item, std::int32_t index) override {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        if (tree->IsBadSlot(index))
            return LibResult::kBadIndex;
        T stored;
        if (ReadAt(stored, index) != 0)
            return LibResult::kIoError;
        const ByteKey key = KeyOf(item);
        const ByteKey old = KeyOf(stored);
        if (key.Compare(old) != 0)
            return LibResult::kNotFound;
        return Rewrite(item, index);
    }

    // Registers one more game for the item's record, adding the record when new.
    std::int32_t AddItem(T& item, std::int32_t& index, std::uint32_t game) {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        index = -1;
        const std::uint8_t* key = RecordOf(item);
        // Games in a row share their tournament, source and annotator: the record found last
        // answers them without a hash.
        if (SameKeyAt(lastSlot, key)) {
            index = lastSlot;
            return CountGameAt(lastSlot, game);
        }
        const std::uint64_t hash = HashOfRecord(key);
        std::int32_t slot = KnownSlot(hash, key);
        if (slot < 0) {
            // A new record needs its room reserved before the insert, so the tree is searched
            // first; in a deferred run (an import), which reserves no room, one walk adds the
            // name or finds the record it already has.
            ByteKey found;
            if (tree->IsDeferring() ||
                tree->Find(ByteKey(key, kLength, &CompareKeys), found, slot, true) != 0) {
                const std::uint32_t firstGame = item.FirstGame;
                const std::uint32_t gameCount = item.GameCount;
                item.FirstGame = game;
                item.GameCount = 1;
                bool added = false;
                std::int32_t rc = ReserveSlot();
                if (rc == 0)
                    rc = tree->Insert(KeyOf(item), slot, added);
                if (rc != 0)
                    return rc;
                RememberSlot(hash, slot);
                lastSlot = slot;
                index = slot;
                if (added) {
                    AddLiveCount(1);
                    return LibResult::kDone;
                }
                item.FirstGame = firstGame;
                item.GameCount = gameCount;
                RecordOf(item);
                return CountGameAt(slot, game);
            }
            RememberSlot(hash, slot);
        }
        index = slot;
        lastSlot = slot;
        return CountGameAt(slot, game);
    }

    // Finds the record with the entry's key; 0 with the record and its index, or 10.
    std::int32_t FindItem(const T& entry, T& record, std::int32_t& index) {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        ByteKey found;
        std::int32_t slot = -1;
        if (tree->Find(KeyOf(entry), found, slot, true) != 0)
            return LibResult::kNotFound;
        record = T(std::span<const std::uint8_t>(found.GetBytes(), found.GetLength()));
        index = slot;
        return LibResult::kDone;
    }

    // Inserts the entry with its own counters; an entry already present is left alone.
    std::int32_t InsertItem(const T& entry) {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        ByteKey found;
        std::int32_t slot = -1;
        if (tree->Find(KeyOf(entry), found, slot, true) == 0)
            return LibResult::kDone;
        std::int32_t rc = ReserveSlot();
        if (rc == 0)
            rc = tree->Insert(KeyOf(entry), slot);
        if (rc == 0)
            AddLiveCount(1);
        return rc;
    }

    // Removes the record with the entry's key.
    std::int32_t RemoveItem(const T& entry) {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        const std::int32_t rc = tree->Delete(KeyOf(entry));
        if (rc == 0)
            SubLiveCount(1);
        return rc;
    }

    // Releases one game of the entry found by key; the last one removes the record.
    std::int32_t ReleaseGame(const T& entry, std::int32_t& index, std::uint32_t game,
                             std::uint32_t nextFirst) {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        index = -1;
        ByteKey found;
        std::int32_t slot = -1;
        if (tree->Find(KeyOf(entry), found, slot, true) != 0)
            return LibResult::kNotFound;
        index = slot;
        T stored(std::span<const std::uint8_t>(found.GetBytes(), found.GetLength()));
        if (stored.GameCount <= 1) {
            stored.GameCount = 0;
            std::int32_t rc = tree->UpdateRecord(KeyOf(stored), slot);
            if (rc == 0)
                rc = tree->Delete(KeyOf(stored));
            if (rc == 0)
                SubLiveCount(1);
            return rc;
        }
        stored.GameCount -= 1;
        if (nextFirst != 0 && stored.FirstGame == game)
            stored.FirstGame = nextFirst;
        return tree->UpdateRecord(KeyOf(stored), slot);
    }

    // Releases one game of the record at index; the last one removes the record.
    std::int32_t ReleaseGameAt(std::int32_t index, std::uint32_t game, std::uint32_t nextFirst) {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        T stored;
        if (ReadItem(stored, index) != 0)
            return LibResult::kIoError;
        if (stored.GameCount <= 1)
            return RemoveItem(stored);
        stored.GameCount -= 1;
        if (std::int32_t(nextFirst) > 0 && stored.FirstGame == game)
            stored.FirstGame = nextFirst;
        return WriteItem(stored, index);
    }

    // One more game for the record at index; 6 when there is none.
    std::int32_t AddGameAt(std::int32_t index, std::uint32_t game) {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        T stored;
        if (ReadAt(stored, index) != 0)
            return LibResult::kMissing;
        stored.GameCount += 1;
        stored.FirstGame = std::min(stored.FirstGame, game);
        return Rewrite(stored, index);
    }

    // n more games for the record at index, first game unchanged; 6 when there is none.
    std::int32_t AddToGameCountAt(std::int32_t index, std::int32_t n) {
        CritSecGuard guard(lock);
        if (Status != 0)
            return Status;
        T stored;
        if (ReadAt(stored, index) != 0)
            return LibResult::kMissing;
        stored.GameCount += std::uint32_t(n);
        return Rewrite(stored, index);
    }

protected:
    // The item's library record as a key of this kind.
    ByteKey KeyOf(const HeaderLibItem& item) {
        int length = 0;
        item.ToRecord(std::span<std::uint8_t>(buffer.data(), buffer.size()), length);
        return ByteKey(buffer.data(), kLength, &CompareKeys);
    }
    // Reads the live record at index into item; 0 or a failure code.
    std::int32_t ReadAt(T& item, std::int32_t index) {
        std::vector<std::uint8_t> record;
        const std::int32_t rc = ReadRecordBytes(index, record);
        if (rc == 0)
            item = T(std::span<const std::uint8_t>(record.data(), record.size()));
        return rc;
    }
    // Writes the item's record over slot index (key unchanged); LibResult::kDone,
    // LibResult::kNotFound or LibResult::kIoError.
    std::int32_t Rewrite(const HeaderLibItem& item, std::int32_t index) {
        const std::int32_t rc = tree->UpdateRecord(KeyOf(item), index);
        return rc == 0 || rc == LibResult::kNotFound ? rc : LibResult::kIoError;
    }

private:
    // Every record kind ends with its two counters, little-endian: the game count, then the
    // first game.
    static constexpr std::size_t kGameCountAt = kLength - 8;
    static constexpr std::size_t kFirstGameAt = kLength - 4;

    // The item's library record, written into the key buffer.
    const std::uint8_t* RecordOf(const HeaderLibItem& item) {
        int length = 0;
        item.ToRecord(std::span<std::uint8_t>(buffer.data(), buffer.size()), length);
        return buffer.data();
    }
    // The hash of a record's bytes, counters included as they came.
    static std::uint64_t HashOfRecord(const std::uint8_t* record) {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(record), kLength));
    }
    // The slot last found or added for a record of this hash when it still holds a record
    // with the key; -1 otherwise. Deletions and merges may have freed or refilled the slot
    // since, so the tree's record is always compared: the key lies in the bytes before the
    // counters, so equal bytes there spare the kind's compare.
    std::int32_t KnownSlot(std::uint64_t hash, const std::uint8_t* key) {
        const std::int32_t known = knownSlots.Find(hash);
        if (known < 0)
            return -1;
        const std::uint8_t* stored = tree->PeekKey(known);
        const bool same = stored && (std::equal(key, key + kGameCountAt, stored) ||
                                     CompareKeys(key, stored, kLength) == 0);
        return same ? known : -1;
    }
    // True when slot holds a record whose bytes before the counters are the key's.
    bool SameKeyAt(std::int32_t slot, const std::uint8_t* key) {
        if (slot < 0)
            return false;
        const std::uint8_t* stored = tree->PeekKey(slot);
        return stored && std::equal(key, key + kGameCountAt, stored);
    }
    // One more game for the record at slot, whose key equals the record in the key buffer:
    // the stored record (a tournament: the new one) with the count raised and the first game
    // lowered to game when smaller, patched in place of the stored bytes; LibResult::kDone or
    // LibResult::kIoError.
    std::int32_t CountGameAt(std::int32_t slot, std::uint32_t game) {
        const std::uint8_t* stored = tree->PeekKey(slot);
        if (!stored)
            return LibResult::kIoError;
        std::array<std::uint8_t, kLength> written;
        const std::uint8_t* kept = HeaderLibTraits<T>::kTakesNewFields ? buffer.data() : stored;
        std::copy_n(kept, kLength, written.begin());
        byteorder::PutLE32(&written[kGameCountAt], byteorder::GetLE32(stored + kGameCountAt) + 1);
        byteorder::PutLE32(&written[kFirstGameAt],
                           std::min(byteorder::GetLE32(stored + kFirstGameAt), game));
        return tree->ReplaceKey(slot, written.data()) == 0 ? LibResult::kDone : LibResult::kIoError;
    }

    void RepairLiveCount() {
        if (Status != 0)
            return;
        const std::int32_t live = tree->GetLiveCount();
        if (live >= 0 && live != tree->GetKeyCount())
            tree->SetKeyCount(live);
    }

    // Remembers the slot of the record bytes' hash. Past KnownSlotTable::kMostEntries names the
    // memory starts again, so that a run over many distinct names stays bounded; a forgotten
    // name is found in the tree.
    void RememberSlot(std::uint64_t hash, std::int32_t slot) { knownSlots.Remember(hash, slot); }

    // Slots of the records that repeated names find again without walking the tree, by the
    // hash of the record bytes they were looked up with; the tree stays the stored form.
    KnownSlotTable knownSlots;
    // The slot AddItem found or added last; -1 before the first.
    std::int32_t lastSlot = -1;
};
