/*
 * Keeps one search reply record as the running result of a search and answers the base class's
 * questions from it. Whole replies come in through MergeReply or Update, single values through the
 * Take methods; flag bits note what was stored, and the getters go by them. Scores from replies
 * are negated when Black is to move, so that stored scores refer to one fixed side. For the best
 * move the line table ranks before the main line, and the main line before the move list. Moves
 * are stored raw and converted against the root position only when asked for.
 */
#include "app/engines/thinkresult32.h"

#include "app/engines/evaluatedvariationvector.h"

#include <limits>
#include <utility>

namespace ChessEngine64 {

namespace {

using Reply = SearchReplyRecord;

// A score seen from the other side; the one value without a negation stays on its side.
std::int16_t OtherSideScore(std::int16_t score) {
    // Negating -32768 gives 32768, which does not fit into 16 bits, so it becomes 32767; an
    // ordinary 50 becomes -50.
    return score == std::numeric_limits<std::int16_t>::min()
               ? std::numeric_limits<std::int16_t>::max()
               : static_cast<std::int16_t>(-score);
}

// Whether the entry with score c (and type ct) goes before the one with score f (type f).
bool ReplyEntryGoesFirst(std::int16_t c, std::int16_t ct, std::int16_t f, std::int16_t ft) {
    // Scores are compared as the reply sent them, before any negation for Black. One of 0 or more
    // goes before a negative one, whatever the types.
    if (c >= 0 && f < 0)
        return true;
    if (ct == Reply::kScoreMate) {
        // Of two mate scores with the same sign the smaller number goes first: 3 before 5, and -7
        // before -2.
        if (ft == Reply::kScoreMate)
            return (c >= 0 && f >= 0 && c < f) || (c < 0 && f < 0 && c < f);
        // Against another type, a mate score of 0 or more goes first and a negative one does not.
        return c >= 0;
    }
    // The mirrored case: a centipawn score of -900 still goes before a negative mate score.
    if (ft == Reply::kScoreMate)
        return f < 0;
    // Centipawn scores: the better move first, for wins and losses alike.
    if ((c > 0 && f > 0) || (c < 0 && f < 0))
        return c > f;
    return c > 0 && f == 0;
}

} // namespace

ThinkResult32::ThinkResult32() : record(std::make_unique<SearchReplyRecord>()) {}

// The record is copied, not shared, so later replies to one result do not show in the other.
ThinkResult32::ThinkResult32(const ThinkResult32& other)
    : ThinkResult(other), record(std::make_unique<SearchReplyRecord>(*other.record)) {}

ThinkResult32& ThinkResult32::operator=(const ThinkResult32& other) {
    if (this != &other) {
        ThinkResult::operator=(other);
        *record = *other.record;
    }
    return *this;
}

void ThinkResult32::CopyFrom(const ThinkResult& other) {
    ThinkResult::CopyFrom(other);
    // The kind has to match before the cast. A result of another form hands over its base fields
    // only, and the record here keeps what it had.
    if (other.GetKind() == GetKind())
        *record = *static_cast<const ThinkResult32&>(other).record;
}

void ThinkResult32::Clear() {
    // Dropping the flags is enough to hide most old fields, because the getters test them first.
    // The depth is zeroed as well, since scores are built from it without a test of kDepth.
    record->flags = 0;
    record->depth = 0;
}

void ThinkResult32::SortMoveList(SearchReplyRecord& list) {
    // The counts serve as array bounds below, so Clamp has to run first.
    list.Clamp();
    // Entries of type 0 keep their places: the others are sorted among themselves.
    std::vector<int> movable;
    // The sorted entries go back into the places noted here. With A, an entry of type 0, and a
    // better B, the result is B, the type 0 entry, A.
    for (int i = 0; i < list.listCount; ++i)
        if (list.listTypes[static_cast<std::size_t>(i)] != Reply::kScoreNone)
            movable.push_back(i);
    struct Entry {
        EngMove move;
        std::int16_t score;
        std::int16_t type;
    };
    std::vector<Entry> entries;
    for (int i : movable) {
        const auto at = static_cast<std::size_t>(i);
        entries.push_back({list.listMoves[at], list.listScores[at], list.listTypes[at]});
    }
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const Entry moving = entries[i];
        std::size_t place = i;
        // An entry moves up only past those it beats, and equal ones do not beat each other, so
        // ties keep the engine's order: 10, 30, 10 becomes 30, 10, 10 with the first 10 still
        // ahead of the other.
        while (place > 0 && ReplyEntryGoesFirst(moving.score, moving.type, entries[place - 1].score,
                                                entries[place - 1].type)) {
            entries[place] = entries[place - 1];
            --place;
        }
        entries[place] = moving;
    }
    for (std::size_t k = 0; k < movable.size(); ++k) {
        const auto at = static_cast<std::size_t>(movable[k]);
        list.listMoves[at] = entries[k].move;
        list.listScores[at] = entries[k].score;
        list.listTypes[at] = entries[k].type;
    }
}

void ThinkResult32::MergeReply(const SearchReplyRecord& reply) {
    // The old data has to go before anything of the new reply is stored. The kNewSearch mark
    // itself is left out of the stored flags at the end, as it concerns this reply only.
    if (reply.flags & Reply::kNewSearch)
        Clear();
    Reply incoming = reply;
    incoming.Clamp();
    Reply& acc = *record;
    const bool black = BlackToMove();
    const std::uint32_t in = incoming.flags;
    if (in & Reply::kMainLine) {
        acc.mainLength = incoming.mainLength;
        acc.mainLine = incoming.mainLine;
    }
    // A bound belongs to the score it came with, so old bounds are removed first; those of this
    // reply come in with the flags at the end. A lower bound followed by an exact score thus reads
    // as exact.
    if ((in & Reply::kMainScore) && !(in & Reply::kKeepMainScore)) {
        acc.flags &= ~(Reply::kLowerBound | Reply::kUpperBound);
        acc.mainScore = black ? OtherSideScore(incoming.mainScore) : incoming.mainScore;
        acc.mainType = incoming.mainType;
    }
    if (in & Reply::kDepth)
        acc.depth = incoming.depth;
    if (in & Reply::kSelectiveDepth)
        acc.selectiveDepth = incoming.selectiveDepth;
    if (in & Reply::kCurrentMove)
        acc.currentMove = incoming.currentMove;
    if (in & Reply::kMoveNumber)
        acc.moveNumber = incoming.moveNumber;
    if (in & Reply::kMoveCount)
        acc.moveCount = incoming.moveCount;
    // Nodes and node rate share one field; GetNodes and GetNodeRate each look at their own flag
    // before reading it.
    if (in & (Reply::kNodes | Reply::kNodeRate))
        acc.nodes = incoming.nodes;
    if (in & Reply::kTablebaseHits)
        acc.tablebaseHits = incoming.tablebaseHits;
    if (in & Reply::kHashUsage)
        acc.hashUsage = incoming.hashUsage;
    if (in & Reply::kSearchTime)
        acc.searchTime = incoming.searchTime;
    if (in & Reply::kLines) {
        acc.lineCount = incoming.lineCount;
        for (int i = 0; i < incoming.lineCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            acc.lineLengths[at] = incoming.lineLengths[at];
            acc.lines[at] = incoming.lines[at];
            acc.lineScores[at] =
                black ? OtherSideScore(incoming.lineScores[at]) : incoming.lineScores[at];
            acc.lineTypes[at] = incoming.lineTypes[at];
        }
    }
    if (in & Reply::kMoveList) {
        // Update sorts the list and negates its scores for Black, so it is given the raw scores;
        // negating them here too would undo that. The copy has the list flag alone, because a main
        // score flag would make Update replace all stored flags.
        Reply listOnly;
        listOnly.flags = Reply::kMoveList;
        listOnly.listCount = incoming.listCount;
        listOnly.listMoves = incoming.listMoves;
        listOnly.listScores = incoming.listScores;
        listOnly.listTypes = incoming.listTypes;
        Update(listOnly, true);
    }
    if (in & Reply::kBoard)
        acc.board = incoming.board;
    // Flags add up over the replies, so a value sent once can still be read after later replies
    // that leave it out.
    acc.flags |= in & ~Reply::kNewSearch;
}

void ThinkResult32::TakeCurrentMove(const EngMove& move, std::int16_t number, std::int16_t count) {
    record->currentMove = move;
    record->flags |= Reply::kCurrentMove;
    // Here 0 stands for not given: an earlier number stays, together with its flag. The count
    // below works the same way.
    if (number != 0) {
        record->moveNumber = number;
        record->flags |= Reply::kMoveNumber;
    }
    if (count != 0) {
        record->moveCount = count;
        record->flags |= Reply::kMoveCount;
    }
}

void ThinkResult32::TakeDepth(std::int16_t depth, std::int16_t selectiveDepth) {
    // The depth counts as reported even when it is 0; only the selective depth treats 0 as
    // missing.
    record->depth = depth;
    record->flags |= Reply::kDepth;
    if (selectiveDepth != 0) {
        record->selectiveDepth = selectiveDepth;
        record->flags |= Reply::kSelectiveDepth;
    }
}

void ThinkResult32::TakeNodes(std::int64_t nodes, std::int32_t tablebaseHits) {
    // Zero counts are taken as not sent, so a report without them does not wipe earlier ones.
    if (nodes != 0) {
        record->nodes = nodes;
        record->flags |= Reply::kNodes;
    }
    if (tablebaseHits != 0) {
        record->tablebaseHits = tablebaseHits;
        record->flags |= Reply::kTablebaseHits;
    }
}

void ThinkResult32::TakeHashUsage(std::int32_t usage) {
    // After a 0, GetHashUsage goes on giving its former answer, which is -1 if no usage was
    // stored.
    if (usage != 0) {
        record->hashUsage = usage;
        record->flags |= Reply::kHashUsage;
    }
}

bool ThinkResult32::Update(const SearchReplyRecord& reply, bool sort) {
    Reply incoming = reply;
    incoming.Clamp();
    Reply& acc = *record;
    const bool black = BlackToMove();
    if (incoming.flags & Reply::kMoveList) {
        acc.flags |= Reply::kMoveList;
        acc.listCount = incoming.listCount;
        acc.listMoves = incoming.listMoves;
        acc.listScores = incoming.listScores;
        acc.listTypes = incoming.listTypes;
        // Sorting has to come before the negation. For Black, scores of 40 and 10 are put in that
        // order and then stored as -40 and -10; sorted afterwards, -10 would lead.
        if (sort)
            SortMoveList(acc);
        if (black)
            for (int i = 0; i < acc.listCount; ++i)
                acc.listScores[static_cast<std::size_t>(i)] =
                    OtherSideScore(acc.listScores[static_cast<std::size_t>(i)]);
    }
    if (incoming.flags & Reply::kMainLine) {
        acc.mainLength = incoming.mainLength;
        acc.mainLine = incoming.mainLine;
    }
    if (incoming.flags & Reply::kMainScore) {
        acc.flags = incoming.flags;
        acc.mainScore = black ? OtherSideScore(incoming.mainScore) : incoming.mainScore;
        acc.mainType = incoming.mainType;
    }
    if (incoming.flags & Reply::kDepth) {
        acc.flags |= Reply::kDepth;
        acc.depth = incoming.depth;
    }
    return false;
}

const EngMove* ThinkResult32::MainSourceFirst() const {
    const Reply& r = *record;
    // A flagged source settles the answer even when it is empty: with kLines set but no lines the
    // result is null, and the main line is not tried. The pointer leads into the record, so it
    // must not be kept across changes to it.
    if (Has(Reply::kLines))
        return r.lineCount > 0 && r.lineLengths[0] > 0 ? &r.lines[0][0] : nullptr;
    if (Has(Reply::kMainLine))
        return r.mainLength > 0 ? &r.mainLine[0] : nullptr;
    if (Has(Reply::kMoveList))
        return r.listCount > 0 ? &r.listMoves[0] : nullptr;
    return nullptr;
}

bool ThinkResult32::HasBestMove() const {
    const EngMove* first = MainSourceFirst();
    // Only the squares are looked at here, not legality, so GetBestMove can still fail after a
    // true answer.
    return first != nullptr && IsValidEngineMove(*first);
}

bool ThinkResult32::GetBestMove(Move& move) const {
    move = Move();
    const EngMove* first = MainSourceFirst();
    if (first == nullptr || !ConvertEngineMove(GetRootPosition(), *first, false, move))
        return false;
    SetMoveText(move);
    return true;
}

bool ThinkResult32::PreparePonderMove() {
    const Reply& r = *record;
    Move first;
    // The first move is converted only to reach the position in which the second is tested, so the
    // root still has to be the position before it. With fewer than two moves ponderMove keeps its
    // old value.
    if (Has(Reply::kLines) && r.lineCount > 0 && r.lineLengths[0] >= 2)
        FirstTwoMoves(r.lines[0].data(), r.lineLengths[0], first, ponderMove);
    else if (Has(Reply::kMainLine) && r.mainLength >= 2)
        FirstTwoMoves(r.mainLine.data(), r.mainLength, first, ponderMove);
    else
        return false;
    return ponderMove.IsValid();
}

bool ThinkResult32::SetBestAndPonderFromResult() {
    bestMove = Move();
    ponderMove = Move();
    const Reply& r = *record;
    if (Has(Reply::kLines) && r.lineCount > 0 && r.lineLengths[0] > 0)
        return FirstTwoMoves(r.lines[0].data(), r.lineLengths[0], bestMove, ponderMove);
    if (Has(Reply::kMainLine) && r.mainLength > 0)
        return FirstTwoMoves(r.mainLine.data(), r.mainLength, bestMove, ponderMove);
    if (Has(Reply::kMoveList) && r.listCount > 0) {
        Move ignored;
        // List entries are alternatives, not a sequence. A count of 1 keeps the second entry from
        // being taken for a reply to the first, and ponderMove stays empty.
        return FirstTwoMoves(r.listMoves.data(), 1, bestMove, ignored);
    }
    return false;
}

bool ThinkResult32::GetMainLine(EvaluatedVariation& line) {
    const Reply& r = *record;
    line = EvaluatedVariation();
    ponderMove = Move();
    int sourceLength = 0;
    if (Has(Reply::kLines) && r.lineCount > 0) {
        sourceLength = r.lineLengths[0];
        line = MovesToVariation(r.lines[0].data(), sourceLength, false);
        line.score = MakeScore(r.lineScores[0], r.lineTypes[0], r.depth);
    } else if (Has(Reply::kMainLine)) {
        sourceLength = r.mainLength;
        line = MovesToVariation(r.mainLine.data(), sourceLength, false);
        // A main line without a reported score keeps the default score, so an old value in the
        // record does not show.
        if (Has(Reply::kMainScore))
            line.score = MakeScore(r.mainScore, r.mainType, r.depth);
    } else if (Has(Reply::kMoveList) && r.listCount > 0) {
        sourceLength = 1;
        line = MovesToVariation(r.listMoves.data(), 1, false);
        line.score = MakeScore(r.listScores[0], r.listTypes[0], r.depth);
    } else {
        return false;
    }
    // The ponder move is taken from the converted line, so it is known to be legal after the first
    // move.
    if (line.moves.size() >= 2)
        ponderMove = line.moves[1];
    // A source without moves still counts as an answer; what fails is a line whose first move is
    // illegal. Five moves with the third illegal give a line of two and true.
    return sourceLength == 0 || !line.moves.empty();
}

bool ThinkResult32::GetScore(EvalScore& score) const {
    const Reply& r = *record;
    score = EvalScore();
    // The order differs from GetMainLine: a stored main score answers ahead of the line table.
    if (Has(Reply::kMainScore))
        score = MakeScore(r.mainScore, r.mainType, r.depth);
    else if (Has(Reply::kLines) && r.lineCount > 0)
        score = MakeScore(r.lineScores[0], r.lineTypes[0], r.depth);
    else if (Has(Reply::kMoveList) && r.listCount > 0)
        score = MakeScore(r.listScores[0], r.listTypes[0], r.depth);
    else
        return false;
    return true;
}

bool ThinkResult32::GetScoreBound(std::int32_t& bound) const {
    // With neither flag set the bound is 0, and the answer is true even if no score was reported.
    bound = Has(Reply::kLowerBound) ? 1 : Has(Reply::kUpperBound) ? -1 : 0;
    return true;
}

bool ThinkResult32::GetSearchTime(std::int32_t& searchTime) const {
    if (!Has(Reply::kSearchTime))
        return false;
    searchTime = record->searchTime;
    return true;
}

bool ThinkResult32::GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const {
    const Reply& r = *record;
    // Number and count are filled before the move is tested, so they hold what was reported even
    // when the answer is false.
    number = Has(Reply::kMoveNumber) ? r.moveNumber : -1;
    count = Has(Reply::kMoveCount) ? r.moveCount : -1;
    move = Move();
    if (!Has(Reply::kCurrentMove) ||
        !ConvertEngineMove(GetRootPosition(), r.currentMove, false, move)) {
        // A failed conversion may have left the rejected move behind, so it is wiped again.
        move = Move();
        return false;
    }
    SetMoveText(move);
    // An engine that numbers its moves but gives no total gets the number of legal root moves:
    // move 5 without a count becomes 5 of 20 in the classical start position.
    if (number > 0 && count < 1)
        count = CountLegalMoves();
    return true;
}

bool ThinkResult32::GetStats(SearchStatistics& stats) const {
    const Reply& r = *record;
    bool any = false;
    if (Has(Reply::kDepth)) {
        stats.depth = r.depth;
        any = true;
    }
    if (Has(Reply::kSelectiveDepth)) {
        stats.selectiveDepth = r.selectiveDepth;
        any = true;
    }
    // The shared field may hold a node rate, so kNodes alone decides here. Fields that were not
    // reported stay as passed in, which leaves -1 in a fresh SearchStatistics.
    if (Has(Reply::kNodes)) {
        stats.nodes = r.nodes;
        any = true;
    }
    if (Has(Reply::kTablebaseHits)) {
        stats.tablebaseHits = r.tablebaseHits;
        any = true;
    }
    return any;
}

bool ThinkResult32::GetLines(EvaluatedVariationVector& list) const {
    const Reply& r = *record;
    list.Tidy();
    if (Has(Reply::kLines)) {
        for (int i = 0; i < r.lineCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EvaluatedVariation line =
                MovesToVariation(r.lines[at].data(), r.lineLengths[at], false);
            line.score = MakeScore(r.lineScores[at], r.lineTypes[at], r.depth);
            list.Add(std::move(line));
        }
        RemoveEmptyLines(list);
        // A table sent with no lines is a valid answer; a table with lines of which none is left
        // is not.
        return r.lineCount == 0 || list.GetCount() > 0;
    }
    if (Has(Reply::kMoveList)) {
        for (int i = 0; i < r.listCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Each list entry is a root move of its own, so it becomes a separate line of one move
            // starting from the root.
            EvaluatedVariation line = MovesToVariation(&r.listMoves[at], 1, false);
            // List entries get depth 0 here, whereas GetMainLine gives the first entry the stored
            // depth.
            line.score = MakeScore(r.listScores[at], r.listTypes[at], 0);
            list.Add(std::move(line));
        }
        RemoveEmptyLines(list);
        return r.listCount == 0 || list.GetCount() > 0;
    }
    return false;
}

std::int32_t ThinkResult32::GetDepth() const {
    return Has(Reply::kDepth) ? record->depth : 0;
}

std::int64_t ThinkResult32::GetNodes() const {
    return Has(Reply::kNodes) ? record->nodes : 0;
}

std::int64_t ThinkResult32::GetNodeRate() const {
    return Has(Reply::kNodeRate) ? record->nodes : 0;
}

std::int32_t ThinkResult32::GetTablebaseHits() const {
    return Has(Reply::kTablebaseHits) ? record->tablebaseHits : 0;
}

std::int32_t ThinkResult32::GetSecondaryHits() const {
    // The record's tablebase count answers both questions.
    return GetTablebaseHits();
}

std::int32_t ThinkResult32::GetHashUsage() const {
    return Has(Reply::kHashUsage) ? record->hashUsage : -1;
}

void ThinkResult32::SelectLine(int index) {
    Reply& r = *record;
    // Choosing a line clears kLines below, so a second call does nothing until a line table is
    // reported again.
    if (!Has(Reply::kLines) || index < 0 || index >= r.lineCount)
        return;
    const auto at = static_cast<std::size_t>(index);
    // The line's score was already negated for Black when it was merged, so it is copied as it
    // stands. The old bounds are dropped below because they spoke of the former main score.
    r.mainLength = r.lineLengths[at];
    r.mainLine = r.lines[at];
    r.mainScore = r.lineScores[at];
    r.mainType = r.lineTypes[at];
    // The chosen line is the main line from now on, with its score.
    r.flags = (r.flags & ~(Reply::kLines | Reply::kLowerBound | Reply::kUpperBound)) |
              Reply::kMainLine | Reply::kMainScore;
}

bool ThinkResult32::SetSingleMove(const EngMove& move, std::int32_t value, int mode) {
    Reply& r = *record;
    r.mainLine[0] = EngMove{move.from, move.to, 0, move.promotion};
    r.mainLength = 1;
    // The flags are assigned, not added to, which retires everything reported before; otherwise an
    // old line table would answer ahead of this move.
    r.flags = Reply::kMainLine | Reply::kMainScore;
    r.nodes = 0;
    // Values outside 16 bits are held at the limit: 40000 becomes 32767, where a bare cast would
    // turn it into -25536.
    r.mainScore = static_cast<std::int16_t>(std::clamp<std::int32_t>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    r.mainType = mode == 1 ? Reply::kScoreBook : Reply::kScoreCentipawns;
    return true;
}

bool ThinkResult32::HasProgress() const {
    return Has(Reply::kCurrentMove | Reply::kDepth);
}

bool ThinkResult32::HasLineData() const {
    return Has(Reply::kMainLine | Reply::kLines | Reply::kMoveList);
}

bool ThinkResult32::HasMoveList() const {
    return Has(Reply::kMoveList) && record->listCount > 0;
}

int ThinkResult32::CountLeadingTies() const {
    if (!HasMoveList())
        return 0;
    const Reply& r = *record;
    int tied = 1;
    // The type has to match along with the score, since a mate score of 3 and 3 centipawns are no
    // tie. Scores 20, 20, 15 of one type give 2.
    while (tied < r.listCount && r.listScores[static_cast<std::size_t>(tied)] == r.listScores[0] &&
           r.listTypes[static_cast<std::size_t>(tied)] == r.listTypes[0])
        ++tied;
    return tied;
}

bool ThinkResult32::GetListMove(int index, Move& move) const {
    move = Move();
    if (!HasMoveList() || index < 0 || index >= record->listCount)
        return false;
    return ConvertEngineMove(GetRootPosition(), record->listMoves[static_cast<std::size_t>(index)],
                             false, move);
}

void ThinkResult32::SwapWithFirstListEntry(int index) {
    Reply& r = *record;
    // Index 0 would swap the first entry with itself, and an index past the list is ignored.
    if (index <= 0 || index >= r.listCount)
        return;
    const auto at = static_cast<std::size_t>(index);
    // Move, score and type lie in three parallel arrays and have to change places together, or a
    // move would end up with another's evaluation.
    std::swap(r.listMoves[0], r.listMoves[at]);
    std::swap(r.listScores[0], r.listScores[at]);
    std::swap(r.listTypes[0], r.listTypes[at]);
}

void ThinkResult32::TakeFirstListEntryAsMainLine() {
    Reply& r = *record;
    if (!HasMoveList())
        return;
    // The list itself stays stored, now ranked behind the main line. To choose another of the tied
    // moves, SwapWithFirstListEntry has to be called before this.
    r.mainLine[0] = r.listMoves[0];
    r.mainLength = 1;
    r.mainScore = r.listScores[0];
    r.mainType = r.listTypes[0];
    // A line table would answer before the main line; without this the result would lose
    // its best move, so the table goes with its flag.
    r.lineCount = 0;
    r.flags &= ~Reply::kLines;
    r.flags |= Reply::kMainLine | Reply::kMainScore;
}

} // namespace ChessEngine64
