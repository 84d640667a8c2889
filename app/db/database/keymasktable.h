#pragma once
// The key-mask table of a theme key: one game search mask per key entry, kept in a stream file
// beside the key file ("cpn", "cp1", "cp2", "cp3"). A game belongs to the deepest entries of
// each branch whose masks it matches.
//
// Mask file (big-endian): u16 version (16), u16 entry count, then per entry four u16 table
// links (parent, previous sibling, next sibling, first child; 0xFFFF none), the u32 key entry
// (0 for the root) and the entry's search mask in the stream form of the file's version.
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class BusyListener;
class FileCgi;
class FileCko;
class GameSearchMask;
class RZFileDatabase;
class SortedLONGArr;
struct QuerySnapshot;

// One entry of the table.
struct KeyMaskEntry {
    // An entry with an empty mask and no links.
    KeyMaskEntry();
    ~KeyMaskEntry();
    KeyMaskEntry(KeyMaskEntry&&) noexcept;
    KeyMaskEntry& operator=(KeyMaskEntry&&) noexcept;

    std::unique_ptr<GameSearchMask> mask; // the entry's criteria
    std::unique_ptr<QuerySnapshot> query; // the booster query made from the mask, or none
    std::uint32_t queryWord = 0;          // the booster's material word of that query
    std::int16_t parent = -1;             // table indices, -1 none
    std::int16_t previousSibling = -1;
    std::int16_t nextSibling = -1;
    std::int16_t firstChild = -1;
    std::int32_t keyEntry = 0;  // record number in the key file
    std::uint8_t maskEmpty = 1; // the mask has no criteria
};

// The game being classified, loaded lazily as far as the masks need it.
struct KeyGameBuffers {
    RZGame game;             // header and moves
    GameReplayBuffer info;   // the positions of the moves for the body criteria
    std::int32_t number = 0; // the game these buffers hold
    bool headerLoaded = false;
    bool infoLoaded = false;
    bool movesLoaded = false;
    bool fullLoaded = false;

    // Forgets what was loaded; the next game is number n.
    void Reset(std::int32_t n);
};

class KeyMaskTable {
public:
    // Status codes.
    static constexpr std::int32_t StatusUsable = 0;
    static constexpr std::int32_t StatusRecreated = 3;
    static constexpr std::int32_t StatusReleased = 4;
    static constexpr std::int32_t StatusNoMemory = 6;
    static constexpr std::int32_t StatusBroken = 7;
    static constexpr std::int32_t StatusNewer = 21;
    // Status of Load for a missing mask file.
    static constexpr std::int32_t StatusMissing = 5;
    // Entries the table holds at most.
    static constexpr std::int32_t kCapacity = 2321;
    // The mask file version this program writes.
    static constexpr std::uint16_t kVersion = 16;
    // Classification modes.
    static constexpr std::int32_t ModeEnter = 0;
    static constexpr std::int32_t ModeCollect = 1;

    // A table for the key file held in the slot (the slot is where a recreated key file goes);
    // the root entry with an empty mask. Status 6 without memory.
    KeyMaskTable(std::unique_ptr<FileCko>* keySlot, std::uint64_t kind);
    // Releases the table (saving it when changed).
    ~KeyMaskTable();
    KeyMaskTable(const KeyMaskTable&) = delete;
    KeyMaskTable& operator=(const KeyMaskTable&) = delete;

    // Loads the mask file once; see the status afterwards.
    void EnsureLoaded();
    // The listener told while the mask file is read or saved (not owned; null: none).
    void SetBusyListener(BusyListener* listener) { busyListener = listener; }
    // The table index of the key entry: 0 for the root (0), -1 when absent.
    std::int32_t FindEntryIndex(std::int32_t keyEntry);
    // The entry of the key entry, or null; forChange marks the table for saving.
    KeyMaskEntry* FindEntry(std::int32_t keyEntry, bool forChange);
    // Notes which masks are empty and makes the booster query of every other mask (with a
    // booster).
    void PrepareQueries(FileCgi* booster);
    // Classifies game n into the entries below the root: mode 0 enters it into the key file,
    // mode 1 collects the matching key entries. 0 or the first error.
    std::int32_t Classify(RZFileDatabase* database, KeyGameBuffers& buffers, std::int32_t n,
                          std::int32_t mode);
    // Saves a changed usable table, deletes masks, queries and entries; status 4.
    void Release();

    // Reads the mask file: 0, 5 missing, 7 broken, 21 newer version.
    std::int32_t Load();
    // Writes the mask file anew: 0, or 7 (refused or not written).
    std::int32_t Save();
    // Links the entries below the key entry as the key file orders them.
    void BuildTree(std::int32_t keyEntry);
    // Classifies into the entry at index and its subtree; matched tells whether it took the
    // game or a descendant did. 0 or 7.
    std::int32_t ClassifyEntry(std::int32_t index, RZFileDatabase* database,
                               KeyGameBuffers& buffers, std::int32_t mode, bool& matched);
    // The match value of game n for the entry's mask, kNoMatch (0x1FFFFFFF), or -1 when the
    // game cannot be loaded.
    std::int32_t MatchGame(RZFileDatabase* database, KeyMaskEntry& entry, KeyGameBuffers& buffers,
                           std::int32_t n);

    // The status code.
    std::int32_t GetStatus() const { return status; }
    // Entries in use, the root included.
    std::int32_t GetEntryCount() const { return static_cast<std::int32_t>(entries.size()); }
    // The entry at a table index, or null.
    KeyMaskEntry* GetEntry(std::int32_t index);
    // Whether the table was changed since it was loaded or saved.
    bool IsChanged() const { return changed; }
    // Whether EnsureLoaded ran.
    bool IsLoaded() const { return loaded; }
    // The key entries collected by a mode-1 classification, or null.
    SortedLONGArr* GetCollected() const { return collected.get(); }
    // Starts collecting anew (an empty list).
    void ResetCollected();
    // The mask file's version as read (16 for a new table).
    std::uint16_t GetVersion() const { return version; }
    // The mask file's path.
    SString GetMaskPath() const;

private:
    FileCko* KeyFile() const;
    void TellBusy(bool on);
    bool AskRecreate();
    void RecreateKeyFile();
    std::int32_t EnterGame(RZFileDatabase* database, KeyMaskEntry& entry, std::int32_t n,
                           std::int32_t mode);
    void BuildTreeFrom(std::int32_t keyEntry, std::vector<std::int32_t>& path);

    std::int32_t status = StatusUsable;
    std::vector<KeyMaskEntry> entries;
    std::unique_ptr<FileCko>* keySlot;
    std::uint64_t kind;
    SString keyPath;
    bool changed = false;
    bool loaded = false;
    std::unique_ptr<SortedLONGArr> collected;
    std::uint16_t version = kVersion;
    BusyListener* busyListener = nullptr;
};
