// Adding games, cached records and whole trees to a position tree.
#include "app/books/positiontree.h"
#include "app/books/recordpage.h"
#include "app/books/treestatus.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/freediskspace.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>

namespace {

constexpr int kMoveSymbolQuestionable = 2;
constexpr int kMoveSymbolBlunder = 4;
constexpr int kMoveSymbolDubious = 6;

// The symbol word of a move (byte 0 its assessment, byte 1 the position symbol).
std::int32_t SymbolsOf(const MoveNode& node) {
    // A move with no annotations, or with annotations that hold no symbols, yields 0, so callers
    // can mask out either byte without a null test of their own.
    return node.annotations != nullptr && node.annotations->HasSymbols()
               ? node.annotations->GetSymbols()
               : 0;
}

// White's score in tenths of a line without a game, by the first position symbol of the line.
std::uint32_t LineScore(GameCursor& cursor, int start, int length) {
    // The first position symbol other than 0 decides the score and later ones are not looked at. A
    // line without one falls through to 5, the even score.
    for (int ply = start; ply < length; ++ply) {
        const int symbol = (SymbolsOf(cursor.GetMove(ply)) >> 8) & 0xFF;
        if (symbol == 0)
            continue;
        switch (symbol) {
        case 14:
            return 6;
        case 15:
            return 4;
        case 16:
            return 7;
        case 17:
            return 3;
        case 18:
            return 9;
        case 19:
            return 1;
        case 32:
        case 36:
        case 40: {
            // These symbols favour the side that made the move, so that side has to be worked out.
            // The cursor must still stand at the line's start: an even distance from there means
            // the side on move at the start. With Black to move at the start and the symbol one
            // ply later, White moved and the result is 6.
            const bool whiteMoved = ((ply - start) % 2 == 0) == !cursor.position->IsBlackToMove();
            return whiteMoved ? 6 : 4;
        }
        default:
            return 5;
        }
    }
    return 5;
}

// In AddLine these marks on a move give the position after it the flag 0x40; any other symbol, or
// none, gives 0x80.
bool IsAvoidMark(int symbol) {
    return symbol == kMoveSymbolQuestionable || symbol == kMoveSymbolBlunder ||
           symbol == kMoveSymbolDubious;
}

} // namespace

std::uint32_t PositionTree::GetGameCount() const {
    CritSecGuard guard(lock_);
    return positions_ && Usable() ? positions_->GetGameCount() : 0;
}

void PositionTree::EnableInsertCache() {
    CritSecGuard guard(lock_);
    // Only the wish is noted here. The cache itself is allocated by the next AddGame, when the
    // book's size is known.
    cacheRequested_ = true;
}

int PositionTree::EndInsertCache() {
    CritSecGuard guard(lock_);
    // The flush has to come before the reset, or the records still waiting in the cache would be
    // lost. Its result is what the caller gets, though the cache is gone either way.
    const int flushed = FlushInsertCache();
    cache_.reset();
    cacheRequested_ = false;
    return flushed;
}

// Walks the game from its first position and leaves the storing to AddLine, which also descends
// into variations. The game's variant must be the tree's own, otherwise nothing is added or
// counted.
int PositionTree::AddGame(RZGame& game, int type) {
    CritSecGuard guard(lock_);
    if (!Usable())
        return TreeStatus::kNotApplicable;
    GameCursor cursor(&game);
    cursor.GotoStart();
    const ChessPosition* start = cursor.position->AsChessPosition();
    if (start == nullptr || start->GetVariant() != variant_)
        return TreeStatus::kNotApplicable;
    if (cacheRequested_ && !cache_) {
        cache_ = std::make_unique<InsertCache>();
        // The limit grows with the book: it is the position count, but not less than kMinLimit. If
        // the memory can't be had, the request is withdrawn too, so later games don't try again
        // and Store inserts each record directly.
        if (!cache_->Allocate(
                std::max<std::size_t>(InsertCache::kMinLimit, positions_->GetPositionCount()))) {
            cache_.reset();
            cacheRequested_ = false;
        }
    }
    // The header, and with it the game's result, is used for kAddGames alone. The other types pass
    // null and their positions get the even line score.
    const int result = AddLine(cursor, type, type == kAddGames ? &game.header : nullptr);
    positions_->SetGameCount(positions_->GetGameCount() + 1);
    return result;
}

// Adds one game and flushes the cache at once, so the records are in the book's pages when this
// returns.
int PositionTree::ImportGame(RZGame& game, int type) {
    constexpr std::int32_t kImportOperationMessage = 1001;
    FeedBackManager* feedback = GetFeedBackManager();
    // When a caller already has an operation running, as around a series of imports, this one
    // neither begins nor ends it.
    const bool began = feedback != nullptr && !feedback->IsOperationRunning();
    if (began && !feedback->BeginOperation(GetMessageText(kImportOperationMessage)))
        return TreeStatus::kNotApplicable;
    int result = AddGame(game, type);
    // A failed flush replaces only a good result; an error from AddGame is kept as it is.
    if (cache_ && FlushInsertCache() != TreeStatus::kOk && result == TreeStatus::kOk)
        result = TreeStatus::kInsertFailed;
    // The answer is dropped on purpose: the call clears an abort request that would otherwise stop
    // the next page pass before its first page.
    TakeAbort();
    if (began)
        feedback->EndOperation();
    return result;
}

// Stores the position at each ply from the cursor to the end of the line, then returns to the
// start and hands over to AddVariations, which calls back here for each side line. The cursor must
// stand at the start of the line to be added.
int PositionTree::AddLine(GameCursor& cursor, int type, const GameHeader* header) {
    const int start = cursor.GetPly();
    const int length = cursor.GetLineLength();
    // A line without moves adds nothing, not even its starting position.
    if (length <= start)
        return TreeStatus::kOk;
    // Under kAddGames a null header means a variation, which has no result of its own and is
    // scored by its symbols.
    const std::uint32_t lineScore =
        type == kAddGames && header == nullptr ? LineScore(cursor, start, length) : 5;
    int steps = 0;
    // The upper bound is included because the position after the last move is stored as well,
    // without a move: three moves give four records.
    for (int ply = start; ply <= length; ++ply) {
        if (ply > maxPly)
            break;
        const ChessPosition& position = *cursor.position->AsChessPosition();
        if (!work_->SetPosition(position))
            return TreeStatus::kNotApplicable;
        const int flags = work_->GetFlags();
        // Bit 0 of the item's flags tells that the values must be seen from the other colour. The
        // swap here and the mirrored symbol further down depend on the same bit and have to stay
        // in step.
        work_->statistics = header != nullptr ? StatisticItem::FromGame(*header)
                                              : StatisticItem::FromLine(lineScore);
        if (flags & 1)
            work_->statistics.SwapColours();
        // The same item serves every ply and every nested line, so marks left from the position
        // before must be cleared.
        work_->learn = QuarnItem();
        work_->evaluation = EvalItem();
        if (ply < length && ply < maxPly) {
            const MoveNode& move = cursor.GetMove(ply);
            const int symbol = withVariations ? SymbolsOf(move) & 0xFF : 0;
            // Promotions to another piece than the default and Chess960 castling are not recorded
            // as book moves. The positions before and after them are still stored.
            const bool plainPromotion = !(move.special & MoveFlag::kPromotion) ||
                                        move.promotion == position.GetDefaultPromotionKind();
            const bool castling960 =
                variant_ == Variant::kChess960 && (move.special & MoveFlag::kCastlingMask);
            if (plainPromotion && !castling960)
                work_->SetCurrentMove(CompactMove(move.from, move.to, 0, move.promotion),
                                      static_cast<std::uint8_t>(symbol), 0);
        }
        // Lines added for one side flag the positions where the other side is on move, which are
        // the ones that side's own moves lead to.
        const bool blackToMove = position.IsBlackToMove();
        if (type == kAddWhiteLines && blackToMove)
            work_->learn.userFlags = 0x80;
        else if (type == kAddBlackLines && !blackToMove)
            work_->learn.userFlags = 0x80;
        // The marks of a position come from the move that led to it, so the line's first position
        // gets none here. With learnMask 0, a previous move marked 4 gives 0x40 and an unmarked
        // one 0x80, replacing a flag set just above.
        if (ply > start) {
            const std::int32_t previous = SymbolsOf(cursor.GetMove(ply - 1));
            if ((type == kAddMarked || type == kAddGames) && mergeMarks)
                work_->learn.userFlags = static_cast<std::uint8_t>(
                    learnMask | (IsAvoidMark(previous & 0xFF) ? 0x40 : 0x80));
            if (withVariations) {
                work_->evaluation.symbol = static_cast<std::uint8_t>((previous >> 8) & 0xFF);
                if (flags & 1)
                    work_->evaluation.MirrorSymbol();
            }
        }
        const int stored = Store(*work_);
        // kNotApplicable passes through unchanged and any other error becomes kInsertFailed, so
        // callers meet just these two.
        if (stored != TreeStatus::kOk)
            return stored == TreeStatus::kNotApplicable ? TreeStatus::kNotApplicable
                                                        : TreeStatus::kInsertFailed;
        // Leaving before the step keeps the cursor inside the line and makes the count of steps
        // match the moves to take back.
        if (ply == length || ply >= maxPly)
            break;
        cursor.Forward();
        ++steps;
    }
    if (!withVariations)
        return TreeStatus::kOk;
    // Back to the line's start without leaving the line (a variation's own start included).
    for (; steps > 0; --steps)
        cursor.Back(false);
    return AddVariations(cursor, type, start, length);
}

// Follows the line from its start and adds the alternatives at each ply before moving on. The
// variations get no header, so the game's result counts for the main line alone. The cursor must
// be back at the start ply on entry.
int PositionTree::AddVariations(GameCursor& cursor, int type, int start, int length) {
    for (int ply = start; ply < length && ply < maxPly; ++ply) {
        const int count = cursor.GetVariationCount(ply);
        for (int i = 0; i < count; ++i) {
            // A variation that was not entered must not be left either, hence the skip.
            if (cursor.EnterVariation(i) != 0)
                continue;
            const int added = AddLine(cursor, type, nullptr);
            // The variation is left before the result is tested, so the cursor steps out of it
            // after an error as well.
            cursor.LeaveVariation();
            if (added != TreeStatus::kOk)
                return added;
        }
        cursor.Forward();
    }
    return TreeStatus::kOk;
}

int PositionTree::Store(const PositionItem& item) {
    if (!cache_)
        return Insert(item);
    // A full cache is emptied first to make room. If that fails, the item is not stored and
    // AddLine stops.
    if (cache_->IsFull() && FlushInsertCache() != TreeStatus::kOk)
        return TreeStatus::kNotApplicable;
    std::uint8_t record[PositionItem::kMaxRecordSize] = {};
    item.WriteBytes(record);
    cache_->Add(InsertCache::Compact(item, record));
    return TreeStatus::kOk;
}

// Gives the sort key for a flush: the page that InsertExpanded would look in for this hash, or
// kNoPage if the index has no answer.
std::uint32_t PositionTree::PageOfHash(std::uint32_t hash) const {
    std::uint32_t node = 0, mask = 0, page = PageFile::kNoPage;
    FindNode(hash, node, mask);
    if (index_->GetPage(node, page) != TreeStatus::kOk)
        return PageFile::kNoPage;
    return page;
}

// Moves the cached records into the pages and leaves the cache empty for further use. AddGame and
// EndInsertCache already hold the lock when they get here, so it must allow the same thread in
// again.
int PositionTree::FlushInsertCache() {
    CritSecGuard guard(lock_);
    if (!cache_ || cache_->IsEmpty())
        return TreeStatus::kOk;
    // A nearly full drive drops the cached records rather than leave a book half written.
    constexpr std::uint64_t kLeastFreeKB = 15 * 1024;
    const std::uint64_t freeKB = GetDriveFreeSpaceKB(positions_->GetPath());
    // A reading of 0 skips the check instead of counting as a full drive. The limit is 15360 KB:
    // at that figure the records are dropped, at 15361 the flush goes ahead.
    if (freeKB != 0 && freeKB <= kLeastFreeKB) {
        cache_->Clear();
        return TreeStatus::kInsertFailed;
    }
    // Small books are ordered by hash bits, which groups the records of every bucket at every
    // depth; larger ones by the page each record's bucket has now.
    constexpr std::uint32_t kPagesForPageOrder = 1001;
    // A book of 1000 pages still takes the hash order, one of 1001 the page order. InsertExpanded
    // looks up every page afresh, so the order affects how often pages are reloaded and not where
    // a record ends up.
    if (positions_->GetPageCount() < kPagesForPageOrder)
        cache_->SortByHashBits();
    else
        cache_->SortBy(
            [this](const InsertCache::Record& record) { return PageOfHash(record.hash); });
    positions_->SetWriteBehind(true);
    int result = TreeStatus::kOk;
    std::uint8_t record[PositionItem::kMaxRecordSize] = {};
    for (const InsertCache::Record& cached : cache_->GetRecords()) {
        const int size = InsertCache::Expand(cached, record);
        if (InsertExpanded(record, size, cached.hash) != TreeStatus::kOk) {
            result = TreeStatus::kInsertFailed;
            // Leaves the loop and not the method, because write-behind still has to be switched
            // off and the cache cleared.
            break;
        }
    }
    // Failures of delayed writes can show up here, so this result counts even if each insert
    // reported success.
    if (positions_->SetWriteBehind(false) != TreeStatus::kOk)
        result = TreeStatus::kInsertFailed;
    // Cleared after a failure too: records already merged would otherwise be added a second time
    // by the next flush.
    cache_->Clear();
    cache_->SetLimit(std::max<std::size_t>(InsertCache::kMinLimit, positions_->GetPositionCount()));
    return result;
}

// Merges the record into the one with the same key, or inserts it as new. The position count rises
// only in the second case.
int PositionTree::InsertExpanded(const std::uint8_t* record, int size, std::uint32_t hash) {
    std::uint32_t node = 0, mask = 0, page = PageFile::kNoPage;
    FindNode(hash, node, mask);
    // The order of the tests matters: the page number is used only after the index gave one, and
    // the page buffer only after that page was read.
    if (index_->GetPage(node, page) == TreeStatus::kOk && page != PageFile::kNoPage &&
        positions_->ReadPage(page) == TreeStatus::kOk) {
        RecordPage records(positions_->GetPage(), positions_->GetPageSize(),
                           positions_->GetFixedSize());
        int index = -1, offset = -1;
        // A record starts with its key, so the whole record can serve as the key to look for.
        records.Find(record, index, offset);
        if (index >= 0)
            return MergeRecord(page, index, offset, record);
    }
    const int inserted = InsertRecord(record, size, hash);
    if (inserted == TreeStatus::kOk)
        positions_->SetPositionCount(positions_->GetPositionCount() + 1);
    return inserted;
}

// Adds the records and the game count of another tree of the same variant. Positions present in
// both have their statistics summed and their marks and moves combined; the rest are taken over as
// they are.
int PositionTree::MergeTree(PositionTree& other) {
    CritSecGuard guard(lock_);
    CritSecGuard otherGuard(other.lock_);
    if (!Usable() || !other.Usable() || other.variant_ != variant_)
        return TreeStatus::kNotApplicable;
    // Both caches are emptied first, because the scan below sees only what is in the pages.
    FlushInsertCache();
    other.FlushInsertCache();
    // Gathered first, so that merging a tree into itself reads each record once.
    std::vector<std::vector<std::uint8_t>> records;
    const std::uint32_t pages = other.positions_->GetPageCount();
    for (std::uint32_t p = 0; p < pages; ++p) {
        if (other.positions_->IsFreePage(p) || other.positions_->ReadPage(p) != TreeStatus::kOk)
            continue;
        RecordPage page(other.positions_->GetPage(), other.positions_->GetPageSize(),
                        other.positions_->GetFixedSize());
        if (!page.IsSane())
            continue;
        int at = RecordPage::kHeaderSize;
        for (int i = 0; i < page.GetCount(); ++i) {
            const int size = page.RecordSizeAt(at);
            // Size 0 means no valid record begins here. Without a size the next offset is unknown,
            // so the rest of the page is passed over.
            if (size == 0)
                break;
            records.emplace_back(page.At(at), page.At(at) + size);
            at += size;
        }
    }
    const std::uint32_t otherGames = other.positions_->GetGameCount();
    PositionItem decoded(variant_);
    for (const auto& bytes : records) {
        decoded.ReadBytes(bytes.data());
        // The clone keeps the position independent of the item that is filled again for the next
        // record.
        const std::unique_ptr<ChessPosition> owned(decoded.GetBookPosition().CloneChess());
        const ChessPosition& position = *owned;
        const int keyLength = PositionKey::LengthOf(bytes.data());
        PositionItem turned(variant_);
        turned.SetPosition(position);
        BookMoveList otherMoves;
        // The move block follows the key directly. It is decoded by an item that was given the
        // position, since stored moves are read in relation to it.
        turned.DecodeMoves(bytes.data() + keyLength, otherMoves);
        StatisticItem statistics;
        QuarnItem learn;
        EvalItem evaluation;
        BookMoveList moves;
        if (Lookup(position, &statistics, &learn, &evaluation, &moves)) {
            statistics.Add(decoded.statistics);
            // With mergeMarks the incoming marks win, except that an empty evaluation symbol does
            // not erase an existing one. Without it the tree's own marks stay and the other
            // evaluation only fills a gap.
            if (mergeMarks) {
                learn = decoded.learn;
                if (decoded.evaluation.symbol != 0)
                    evaluation = decoded.evaluation;
            } else if (evaluation.symbol == 0) {
                evaluation = decoded.evaluation;
            }
            if (Update(position, statistics, learn, evaluation) != TreeStatus::kOk)
                return TreeStatus::kInsertFailed;
            for (int i = 0; i < otherMoves.count; ++i) {
                const MoveNode& move = otherMoves.moves[i];
                int found = -1;
                for (int j = 0; j < moves.count; ++j) {
                    if (moves.moves[j].from == move.from && moves.moves[j].to == move.to &&
                        moves.moves[j].promotion == move.promotion)
                        found = j;
                }
                const std::uint8_t symbol = otherMoves.moveSymbols[i];
                if (found >= 0) {
                    // If this tree has symbol 1 for a move and the other has 3, the result is 3
                    // with mergeMarks and 1 without. An incoming 0 never removes a symbol.
                    if ((mergeMarks && symbol != 0) ||
                        (!mergeMarks && moves.moveSymbols[found] == 0))
                        moves.moveSymbols[found] = symbol;
                } else if (moves.count < BookMoveList::kMaxMoves) {
                    // Moves known only to the other tree are appended while there is room; beyond
                    // kMaxMoves they are left out.
                    moves.Add(move, symbol, 0);
                }
            }
        } else {
            if (AddPosition(position) != TreeStatus::kOk ||
                Update(position, decoded.statistics, decoded.learn, decoded.evaluation) !=
                    TreeStatus::kOk)
                return TreeStatus::kInsertFailed;
            moves = otherMoves;
        }
        if (SetMoves(position, moves) != TreeStatus::kOk)
            return TreeStatus::kInsertFailed;
    }
    positions_->SetGameCount(positions_->GetGameCount() + otherGames);
    return TreeStatus::kOk;
}
