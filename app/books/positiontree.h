#pragma once
// The position tree of an opening book or tree database: its three files (positions pages,
// page index, split bitmask) form an extendible hash table of position records. The tree opens
// or creates them, looks positions up (one, or every position a move away), changes single
// records, and adds and removes positions. Every public operation holds the tree's re-entrant
// lock.
#include "app/books/bitmaskfile.h"
#include "app/books/insertcache.h"
#include "app/books/pagefile.h"
#include "app/books/positionfile.h"
#include "app/books/positionitem.h"
#include "app/core/threads/critseclock.h"
#include "app/engines/booksettings.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChessPosition;
class GameCursor;
class GameHeader;
class RZGame;

class PositionTree {
public:
    // The most candidate moves a batch look-up considers.
    static constexpr int kMaxCandidates = 256;
    // Book flags that change how frequency classes count: only classes count, or classes with
    // the marks.
    static constexpr std::uint32_t kBookFlagClassesOnly = 2;
    static constexpr std::uint32_t kBookFlagMarkedClasses = 4;
    // The most rows a tree list shows: the children or parents of one position.
    static constexpr int kMaxTreeRows = 40;

    // Opens the set of files of the book at path (created empty when missing); see
    // GetOpenError.
    explicit PositionTree(const SString& path, int openFlags = 1);
    ~PositionTree();
    PositionTree(const PositionTree&) = delete;
    PositionTree& operator=(const PositionTree&) = delete;

    // The variant of a book path by its extension ("rtg-g" 1, "rtg-960" 2, "rtg-ouk" 3,
    // "rtg-t" 4, else 0) and the extension suffix of a variant.
    static int VariantOfPath(const SString& path);
    static SString SuffixOfVariant(int variant);

    // 0 when the tree is usable, else the code (TreeStatus) of the file that could not be
    // opened: the positions file's, then the bitmask's, then the index's.
    int GetOpenError() const { return openError_; }
    // Whether the book's files were made empty when the tree opened.
    bool WasCreated() const { return created_; }
    // Whether additions go through the insert cache now.
    bool UsesInsertCache() const { return cacheRequested_; }
    // The positions file's path; empty when none is open.
    SString GetFileName() const;
    // 0 when a file object is missing, else the AND of the three files' access rights (1
    // read-only, 3 writable).
    int GetAccessMode() const;
    // The three files' sizes together, in bytes and in KB.
    std::uint64_t GetTotalSize() const;
    std::uint32_t GetSizeKB() const;
    // Closes the files' handles; they reopen on their next access.
    void CloseHandles();
    // Writes the records the insert cache still holds, then closes the files' handles so that
    // the next access reads the files afresh; 0, or the error of the cache's write.
    int Reopen();
    // The book flags of the positions file (0 without one); setting writes them at close.
    std::uint32_t GetBookFlags() const;
    void SetBookFlags(std::uint32_t flags);
    int GetVariant() const { return variant_; }
    // The number of distinct positions stored.
    std::uint32_t GetPositionCount() const;
    // Copies the three files to target path, each with its own extension; 0, or 6 when a
    // target file cannot be written.
    int CopyFiles(const SString& targetPath);
    // Deletes the three files and opens the set again, empty; 0, or the open error of the new
    // set when it could not be made.
    int Clear();

    // Whether the position is stored; each output given receives that part of its record,
    // turned to the position's own orientation.
    bool Lookup(const ChessPosition& position, StatisticItem* statistics = nullptr,
                QuarnItem* learn = nullptr, EvalItem* evaluation = nullptr,
                BookMoveList* moves = nullptr);
    // For up to 256 candidate moves of the position, the stored positions they lead to, in page
    // order: each one's candidate goes to found and its record parts to the arrays given; at
    // most maximum. Answers the number found.
    int LookupMoves(const ChessPosition& position, const CompactMove* candidates, int count,
                    CompactMove* found, StatisticItem* statistics, QuarnItem* learn,
                    EvalItem* evaluation, BookMoveList* moves, int maximum);
    // LookupMoves for a tree list: at most kMaxTreeRows positions, with their statistics,
    // weight (learn) items, symbol (evaluation) items and move lists.
    int GetChildStatistics(const ChessPosition& position, const CompactMove* candidates, int count,
                           CompactMove* found, StatisticItem* statistics, QuarnItem* weights,
                           EvalItem* symbols, BookMoveList* moves) {
        return LookupMoves(position, candidates, count, found, statistics, weights, symbols, moves,
                           kMaxTreeRows);
    }

    // The base values (-125 best ... 125 worst) of count moves by their frequency classes
    // (secondSymbols) and their weight items (learn flags with the mark flags), under the
    // tree's book flags and the settings' statistics exponent: answers 0, or 1 when the classes
    // cannot be used (values then undone; WeightsFromStatistics decides).
    int WeightsFromMarks(const ChessEngine64::BookPlaySettings& settings, const QuarnItem* weights,
                         int count, std::int32_t* values, const std::uint8_t* secondSymbols) const;
    // The base values of count moves from the results of the positions they lead to: each
    // move's share of the games (counts raised to the statistics exponent / 100 x 0.7) scaled
    // by the mover's score; moves under 30 % and moves with fewer than the minimum games
    // (unless 2 or more games all won by players of 2650 on average) get 125. A tournament
    // book gives 125 to moves without results.
    static void WeightsFromStatistics(const ChessEngine64::BookPlaySettings& settings,
                                      const StatisticItem* statistics, int count,
                                      std::int32_t* values, bool whiteToMove, bool tournament);

    // The changes of one stored record: 0, the file error of the page write, or 1 when the
    // position is not stored or of another variant (or the tree is not usable).
    int Update(const ChessPosition& position, const StatisticItem& statistics,
               const QuarnItem& learn, const EvalItem& evaluation);
    int SetLearnItem(const ChessPosition& position, const QuarnItem& learn);
    int SetEvalItem(const ChessPosition& position, const EvalItem& evaluation);
    // Replaces the move list by the given moves (in the position's own orientation).
    int SetMoves(const ChessPosition& position, const BookMoveList& moves);
    // SetMoves under the name the tree panes use for storing a position's move marks.
    int WriteMoveList(const ChessPosition& position, const BookMoveList& moves) {
        return SetMoves(position, moves);
    }
    // Inserts the position without a move, its statistics from the header (one game scored 5
    // without one), merging with a stored record; 0, 1 (too deep, other variant), 7 (a file
    // step failed).
    int AddPosition(const ChessPosition& position, const GameHeader* header = nullptr);
    // Deletes the position's record; 0, 1 (not stored), or a file error.
    int RemovePosition(const ChessPosition& position);
    // Inserts a prepared item (position, current move, items) merging with a stored record;
    // the same answers as AddPosition.
    int Insert(const PositionItem& item);

    // Adding types: which positions a game marks as moves to play, and whose statistics go
    // in (see AddGame).
    static constexpr int kAddWhiteLines = 0;
    static constexpr int kAddBlackLines = 1;
    static constexpr int kAddMarked = 2;
    static constexpr int kAddGames = 3;

    // Adds the positions of the game's main line and (when wanted) variations up to the
    // maximum ply, each with the move played from it. Type kAddWhiteLines marks the positions
    // White's moves reach as moves to play, kAddBlackLines those Black's moves reach, both
    // with one unscored game; kAddMarked takes the marks from the move assessments (when merge
    // marks is on), kAddGames as well with the game's result and ratings. Counts one game
    // more; 0, 1 (another variant) or 7 (an insertion failed).
    int AddGame(RZGame& game, int type);
    // AddGame as a user operation of its own (message 1001) when none runs, with the insert
    // cache written afterwards when in use; 1 when another operation refuses it.
    int ImportGame(RZGame& game, int type);
    // Collects the following additions in the insert cache.
    void EnableInsertCache();
    // Writes and frees the insert cache; 0 or 7.
    int EndInsertCache();
    // Writes the cached records ordered by bucket; 0, or 7 when an insertion failed or the
    // drive has 15 MB or less free (the cached records are then dropped).
    int FlushInsertCache();
    // Adds every record of the other tree: statistics summed, marks and moves merged. Counts
    // its games too. 0, 1 (variants differ or a tree not usable) or 7.
    int MergeTree(PositionTree& other);
    // The number of games added.
    std::uint32_t GetGameCount() const;

    // Visit marks of a walk, in the visit file beside the book (or in the temporary folder):
    // 0, 6 (the file cannot be made) or 7 (no pages).
    int OpenVisitFile();
    // Closes and deletes the visit file.
    void CloseVisitFile();
    // Whether the position is stored and marked visited.
    bool IsVisited(const ChessPosition& position);
    // Marks a stored position visited.
    void MarkVisited(const ChessPosition& position);
    // Every record's learn value becomes 0 and its learn flags (flags & mask) | learn mask; 0.
    int ResetLearnValues(std::uint8_t mask);
    // Clears every stored move's assessment symbol except "!" and "!!"; 0.
    int KeepGoodMoveSymbols();
    // The stored positions from which the given moves (take-back entries of the position) lead
    // to the position, with their parts as Lookup gives them; at most maximum. Answers the
    // number found; found receives each one's entry.
    int LookupPredecessors(const ChessPosition& position, const MoveNode* entries, int count,
                           MoveNode* found, StatisticItem* statistics, QuarnItem* learn,
                           EvalItem* evaluation, BookMoveList* moves, int maximum);
    // LookupPredecessors for a tree list: at most kMaxTreeRows positions, without move lists.
    int GetParentStatistics(const ChessPosition& position, const MoveNode* entries, int count,
                            MoveNode* found, StatisticItem* statistics, QuarnItem* weights,
                            EvalItem* symbols) {
        return LookupPredecessors(position, entries, count, found, statistics, weights, symbols,
                                  nullptr, kMaxTreeRows);
    }
    // Whether an abort of the running walk was asked for; Abort asks, the walks clear it.
    void Abort() { abortRequested_ = true; }
    bool TakeAbort();

    // The writes of a split, in the order it makes them: the page of the moved records, the
    // page of the kept ones, the index entries of the two halves, the node's bit in the
    // bitmask and the node's own index entry.
    enum SplitStep : int {
        kSplitNewPage,
        kSplitOldPage,
        kSplitMovedEntry,
        kSplitKeptEntry,
        kSplitBit,
        kSplitNodeEntry,
        kSplitStepCount
    };
    // A function called before each write of a split with its step, for tests that stop the
    // program there; null (the default) calls nothing. Set it while no tree is in use.
    using SplitWriteHook = void (*)(int step);
    static void SetSplitWriteHook(SplitWriteHook hook) { splitWriteHook_ = hook; }

    // Options of adding: the learn flags or-ed into added records, whether new move marks
    // replace stored ones, the deepest ply added, and whether variations and annotations are
    // added.
    std::uint8_t learnMask = 0;
    bool mergeMarks = false;
    int maxPly = 600;
    bool withVariations = true;

private:
    void Open();
    bool Usable() const { return openError_ == 0; }
    // The bucket node of a hash and the level mask that reached it.
    void FindNode(std::uint32_t hash, std::uint32_t& node, std::uint32_t& mask) const;
    // Reads the page of the item's key and finds its record; false when absent.
    bool Locate(const PositionItem& item, std::uint32_t& page, int& index, int& offset);
    // Puts the position into the working item; false when the tree is not usable or the
    // position is of another variant.
    bool Prepare(const ChessPosition& position);
    void ReadParts(const PositionItem& item, const std::uint8_t* record, StatisticItem* statistics,
                   QuarnItem* learn, EvalItem* evaluation, BookMoveList* moves) const;
    int InsertRecord(const std::uint8_t* record, int size, std::uint32_t hash);
    int SplitAndInsert(std::uint32_t node, std::uint32_t mask, std::uint32_t page,
                       const std::uint8_t* record, int size, std::uint32_t hash);
    // The writes of one split after its new page: the kept records into the old page, then the
    // index entries and the bitmask bit; false when one fails.
    bool WriteSplit(std::uint32_t node, std::uint32_t page, std::uint32_t newPage,
                    std::uint32_t child0, std::uint32_t child1);
    static void BeforeSplitWrite(int step);
    int MergeRecord(std::uint32_t page, int index, int offset, const std::uint8_t* record);
    int ReplaceRecord(std::uint32_t page, int index, int offset, const std::uint8_t* record,
                      int size, std::uint32_t hash);
    int AddLine(GameCursor& cursor, int type, const GameHeader* header);
    int AddVariations(GameCursor& cursor, int type, int start, int length);
    int Store(const PositionItem& item);
    int InsertExpanded(const std::uint8_t* record, int size, std::uint32_t hash);
    std::uint32_t PageOfHash(std::uint32_t hash) const;
    int WriteInPlace(const ChessPosition& position, int part, const StatisticItem* statistics,
                     const QuarnItem* learn, const EvalItem* evaluation);

    static SplitWriteHook splitWriteHook_;
    mutable CritSecLock lock_;
    SString path_;
    int variant_ = 0;
    int openError_ = 0;
    bool created_ = false;
    std::unique_ptr<PositionFile> positions_;
    std::unique_ptr<PageFile> index_;
    std::unique_ptr<BitMaskFile> bitmask_;
    std::unique_ptr<PositionItem> work_;
    // The items of a batch look-up's children, kept for the next one.
    std::vector<std::unique_ptr<PositionItem>> lookupItems_;
    bool cacheRequested_ = false;
    std::unique_ptr<InsertCache> cache_;
    std::unique_ptr<VisitFile> visits_;
    bool abortRequested_ = false;
    // Puts the position into the working item and locates its stored record: its page, index
    // and offset in the page; false when the tree is not usable or the position is absent.
    bool LocateRecord(const ChessPosition& position, std::uint32_t& page, int& index, int& offset);
    // Runs change over every record of every readable page not on the free list, writing
    // each page back; stops at an abort.
    template <typename Change> void ForEachStoredRecord(Change change);
};
