#pragma once
// The database of the older single-file format: all games in one "rzf" file (FileRzf) with
// the offset index beside it. Games are appended at the end, replaced by splicing bytes, and
// carry two flags in their record heads; the games sort by an external merge sort.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/db/database/apprzfiledatabase.h"

class FileRzf;

// The fields the sort compares, with the game's zero-based position.
struct RzfSortRecord {
    // Bytes of a record in a run file: position 4, ECO 2, tournament date 4, title 40, round 1,
    // sub-round 1, white last 30 and first 20, black last 30 and first 20 (big-endian numbers,
    // texts zero-padded).
    static constexpr int kBytes = 152;

    std::int32_t position = 0;
    std::uint16_t eco = 0;
    std::int32_t tournamentDate = 0;
    std::string title;
    std::uint8_t round = 0;
    std::uint8_t subRound = 0;
    std::string whiteLast, whiteFirst, blackLast, blackFirst;

    // The fields of a header.
    static RzfSortRecord FromHeader(std::int32_t position, const GameHeader& header);
    void ToBytes(std::uint8_t* bytes) const;
    static RzfSortRecord FromBytes(const std::uint8_t* bytes);
};

class RzfDatabase : public AppRZFileDatabase {
public:
    // Bytes per game EstimateBytes counts.
    static constexpr std::int64_t kBytesPerGame = 200;
    // Run files merged into one at a time.
    static constexpr int kMergeWidth = 5;
    // OpenForWriting's answer when a file cannot be opened for writing.
    static constexpr int kNotWritable = 25;
    // When above 0, no sort run holds more records than this (tests force merging with it).
    static inline int maxRunRecords = 0;

    // Opens (or, with create, makes) the game file of the path ("rzf", or "rxf" when temporary)
    // and its index; openError is the file's GetError, 6 when it could not be made.
    RzfDatabase(const SString& path, bool create, bool temporary);
    ~RzfDatabase() override;

    // 0 when game file and index both open for writing, else 25.
    int OpenForWriting() override;
    // Entries of the index minus 1; 0 without file.
    int GetGameCount() override;
    // Game n whole (loadMode not 0: with move texts); codes of FileRzf::ReadGame, 1 without file.
    int LoadGame(int n, RZGame* game, int loadMode) override;
    // Header n with its texts; codes of FileRzf::ReadHeader, 1 without file.
    int LoadHeader(int n, GameHeader* header) override;
    // 1: the format's headers are written with their games only.
    int WriteHeader(int n, GameHeader* header) override;
    // Writes the game over game n through a one-game scratch file, widening the file when the
    // game grew; n past the last appends. 0; 1 when refused or a step failed.
    int ReplaceGame(int n, RZGame* game) override;
    // Header n from the record head only; 1 without file.
    int ReadHeader(int n, GameHeader* header) override;
    // Header and main line up to nodeReserve plies; 1 without file.
    int LoadGamePart(int n, RZGame* game, int nodeReserve, int loadMode,
                     bool withAnnotations) override;
    // Header and main-line moves into the search information; 1 without file.
    int LoadGameForSearch(int n, GameReplayBuffer* info, RZGame* game, int plyLimit) override;
    RzfDatabase* AsRzfDatabase() override { return this; }
    bool HasKeys() override { return true; }
    bool StoresGames() override { return true; }
    bool CanSort() override { return true; }
    // Sets or clears the deletion mark in game n's record head; 0, 1 refused, or the file's code.
    int SetDeleted(int n, bool on) override;
    // Flips the marked flag in the record head; codes as SetDeleted.
    int ToggleSecondFlag(int n) override;
    // Flips the deletion mark; codes as SetDeleted.
    int ToggleDeleted(int n) override;
    // The zero-based positions of the games without deletion mark (a new array for the
    // caller); games whose header cannot be read are left out. 0.
    int RemoveDeleted(int** kept, int* keptCount, DirEntryList* media) override;
    // The games' positions in sorted order (a new array; empty for an empty database), or null
    // when the disk lacks room for the run files (after an error box from the catalog) or a
    // step failed; every run file is removed in every case.
    std::int32_t* GetSortedOrder(int criterion, int* count) override;
    void NoOperation() override {}
    std::int64_t EstimateBytes(int n) override { return kBytesPerGame * n; }
    // 1: headers are not stored without their games.
    int AppendHeader(int* n, GameHeader* header) override;
    // Writes the game at the end offset and the new end after it; 0, or 1 when refused.
    int AppendGame(RZGame* game) override;
    int GetAccess() override;
    void CloseFiles() override;
    std::uint64_t GetDiskSize() override;
    bool WasCreated() override;
    SString* GetFullPath(SString* out) override;
    void SetDeferredWrite(bool on) override;

    // Copies the records first to *last of another database of this format behind the last
    // game here, with their index entries; 0, or 1 when refused or a copy failed.
    virtual int AppendRawGames(RzfDatabase* source, int first, int* last, ImportParameters* unused);

    // True when a sorts before b: criterion 1 by ECO, any other by tournament year (ascending
    // for 7, else descending), title, round and sub-round; then white and black player.
    static bool CompareHeaders(const GameHeader& a, const GameHeader& b, int criterion);
    // The same on the sort records.
    static bool CompareRecords(const RzfSortRecord& a, const RzfSortRecord& b, int criterion);
    // Sorts records first to last (inclusive) in memory.
    static void SortRecords(std::vector<RzfSortRecord>& records, int first, int last,
                            int criterion);

    std::unique_ptr<FileRzf> file; // the game file; null when it could not be made

private:
    bool CanWriteFiles();
    int ChangeFlags(int n, std::uint8_t set, std::uint8_t clear, std::uint8_t flip);
    bool HasRoomForSort(int games, int runs);
    SString NewRunPath() const;
};
