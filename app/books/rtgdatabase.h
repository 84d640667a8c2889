#pragma once
// An opening book presented as a database: it holds no games of its own; games copied or
// appended into it are played into its position tree, and another book copied into it is
// merged. The database manager makes it for the book kinds 4 and 13 to 16.
#include "app/books/positiontree.h"
#include "app/db/database/apprzfiledatabase.h"

#include <memory>
#include <vector>

class RtgDatabase : public AppRZFileDatabase {
public:
    // Bytes per game EstimateBytes counts.
    static constexpr std::int64_t kBytesPerGame = 1800;
    // Additions of more games than this go through the tree's insert cache.
    static constexpr int kBulkGames = 100;
    // The answer of an addition stopped by an error of the tree, and of a cancelled one.
    static constexpr int kAddFailed = 12;

    // The book of the path (its extension gives the kind); openError is the tree's open error
    // (0 for a new or an existing book).
    RtgDatabase(const SString& path, bool create, bool temporary);
    ~RtgDatabase() override;

    int OpenForWriting() override { return 0; }
    // The games added to the book.
    int GetGameCount() override;
    // A book holds no games: these answer 1.
    int LoadGame(int n, RZGame* game, int loadMode) override;
    int LoadHeader(int n, GameHeader* header) override;
    int WriteHeader(int n, GameHeader* header) override;
    int ReplaceGame(int n, RZGame* game) override;
    int ReadHeader(int n, GameHeader* header) override;
    int LoadGamePart(int n, RZGame* game, int nodeReserve, int loadMode,
                     bool withAnnotations) override;
    int LoadGameForSearch(int n, GameReplayBuffer* info, RZGame* game, int plyLimit) override;
    RZBaseTextItem* LoadTextItem(int n) override;
    bool IsHtmlText(GameHeader* header) override;
    int GetItemKind(int n) override;
    int RemoveHeaderFromLibraries(GameHeader* header) override;
    RtgDatabase* AsRtgDatabase() override { return this; }
    bool HoldsGames() override { return false; }
    bool CanWrite() override { return false; }
    bool StoresGames() override { return false; }
    int SetDeleted(int n, bool on) override;
    int ToggleSecondFlag(int n) override;
    int ToggleDeleted(int n) override;
    int RemoveDeleted(int** kept, int* keptCount, DirEntryList* media) override;
    int BeginSearch(GameSearchMask* mask) override;
    void Search(SearchJob* job) override;
    bool CanSort() override { return false; }
    std::int32_t* GetSortedOrder(int criterion, int* count) override;
    void NoOperation() override {}
    std::int64_t EstimateBytes(int n) override { return kBytesPerGame * n; }
    int AppendHeader(int* n, GameHeader* header) override;
    // Plays the game into the tree; 0 (the header's number becomes the book's game count),
    // 1 without tree, or the tree's error.
    int AppendGame(RZGame* game) override;
    // The tree's access mode (0 missing, 1 read-only, 3 read-write).
    int GetAccess() override;
    void CloseFiles() override;
    std::uint64_t GetDiskSize() override;
    bool WasCreated() override;
    // The full path of the positions file ("rtg" with the variant's suffix).
    SString* GetFullPath(SString* out) override;
    // Merges the source book into this one; 0, or 1 when the source is no usable book.
    int ImportTree(Database* source) override;
    // Plays games first to last of the source into the tree; 0, kAddFailed after an error.
    int CopyGames(Database* source, int first, int* last, ImportParameters* params) override;
    // Plays the listed games of the source into the tree; answers as CopyGames.
    int ImportGameList(Database* source, const std::vector<int>& numbers, ImportParameters* params);
    // On: additions go through the tree's insert cache until it is switched off.
    void SetDeferredWrite(bool on) override;

    // The book's tree; null when it could not be made.
    PositionTree* GetTree() { return tree_.get(); }
    // Whether the last copy of games ran through the insert cache.
    bool LastCopyWasBulk() const { return lastCopyBulk_; }

private:
    // Plays the games of the numbers into the tree: 0, kAddFailed after an error of the tree.
    int AddGamesToTree(Database* source, const std::vector<int>& numbers, ImportParameters* params);

    std::unique_ptr<PositionTree> tree_;
    bool lastCopyBulk_ = false;
};

// Records RtgDatabase as the class of the book kinds, so that the database manager's
// NewDatabaseObject makes it; the program calls it once at start.
void RegisterRtgDatabaseKinds();
