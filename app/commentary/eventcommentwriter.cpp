/*
 * Turns the events and evaluations of a replayed game into comments, arrows and coloured squares
 * tied to single plies. WriteEventComments sorts the model's events and then runs the comment
 * passes, which filter by score, timing and repetition and append what they find to three lists.
 * WriteInto copies those lists into the moves of a line afterwards, asking a callback for the
 * wording. ScoreFor gives the passes a score from one side's view, with 0 for a missing
 * evaluation, so their thresholds also decide what happens to unscored plies.
 */
#include "app/commentary/eventcommentwriter.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/core/data/boardmarks.h"

#include <map>

#include "app/chess/position.h"
#include "app/commentary/chesspatterns.h"

namespace {

// Index of the event list for a side's pawns. They share this one list, so CountPawnThreatsOnFile
// has to separate them by file.
constexpr int kPawnSlot = 9;

bool OnFile(int square, int file) {
    return FileOfSquare(square) == file;
}

// Rank index from lowest to highest of the side's enemy half, deep camp or advanced half.
bool InRanks(int square, int side, int whiteFirst) {
    // The bound is mirrored for Black: with whiteFirst 4, White gets indexes 4 to 7 (ranks 5 to 8)
    // and Black 0 to 3 (ranks 1 to 4).
    const int rank = RankOfSquare(square);
    return side == 0 ? rank >= whiteFirst : rank <= 7 - whiteFirst;
}

// The piece code of a slot of the side: 1 king, 2 queen, 3/4 knight, 5/6 bishop, 7/8 rook.
int PieceOfSlot(int slot, int side) {
    // Indexed directly by slot, so slot must lie between 0 and 9; entry 0 only fills the place
    // before the king.
    static constexpr int kKinds[] = {0,
                                     Piece::kKing,
                                     Piece::kQueen,
                                     Piece::kKnight,
                                     Piece::kKnight,
                                     Piece::kBishop,
                                     Piece::kBishop,
                                     Piece::kRook,
                                     Piece::kRook,
                                     Piece::kPawn};
    return kKinds[slot] | (side == 1 ? Piece::kBlack : 0);
}

} // namespace

// The model is kept by reference and must outlive the writer.
EventCommentWriter::EventCommentWriter(GameEventModel& eventModel, bool showGraphics)
    : model(eventModel), graphical(showGraphics) {}

void EventCommentWriter::WriteEventComments(int start, bool& attack) {
    attack = false;
    // Sorting comes first because FindPiecePlan depends on event order: it walks back to the
    // latest move and ends a run at the first event outside its window.
    model.SortEvents();
    std::vector<std::unique_ptr<MoveInterval>> intervals;
    // When the kFromFirstPly bit is set, the other bits of start are ignored and the search begins
    // at ply 0.
    model.FindInitiativeIntervals((start & kFromFirstPly) ? 0 : start, intervals);
    CommentInitiative(intervals, attack);
    CommentPawnStructure();
    CommentPawnPressure();
    CommentPreparedAdvance();
    CommentPiecePlans();
}

bool EventCommentWriter::HasScore(int ply) const {
    const EvalScore& entry = model.GetEvaluations().GetEntry(ply);
    return entry.kind != -1 && entry.ToScore() != EvalScore::kNoValue;
}

int EventCommentWriter::ScoreFor(int ply, int side) const {
    // 0 stands both for an even score and for no evaluation; a caller that needs the difference
    // asks HasScore, as CommentPawnPressure does.
    return HasScore(ply) ? model.GetEvaluations().GetEntry(ply).ToScoreForSide(side == 1) : 0;
}

void EventCommentWriter::Add(int ply, int symbol, std::vector<int> values, bool atFront) {
    EventComment comment;
    comment.ply = ply;
    comment.symbol = symbol;
    comment.values = std::move(values);
    comment.atFront = atFront;
    comments.push_back(std::move(comment));
}

void EventCommentWriter::CommentInitiative(
    const std::vector<std::unique_ptr<MoveInterval>>& intervals, bool& attack) {
    const int plies = model.GetPlyCount();
    int highest = 0;
    for (const auto& interval : intervals) {
        const InitiativeInterval* initiative = interval->AsInitiativeInterval();
        if (initiative == nullptr)
            continue;
        const int side = initiative->side;
        const int v = initiative->evaluation.kind == -1
                          ? 0
                          : initiative->evaluation.ToScoreForSide(side == 1);
        // Won means that the interval reaches the closing plies and its side took the game: with
        // 60 plies it must start after ply 36 and end after ply 56.
        const bool won = initiative->endPly > plies - 4 && initiative->startPly > plies - 24 &&
                         model.GetResult() ==
                             (side == 0 ? GameEventModel::kWhiteWon : GameEventModel::kBlackWon);
        // An interval without an evaluation has v 0 and drops out here too.
        if (v <= 69)
            continue;
        int level = 0;
        int symbol = 0;
        if (initiative->kind == InitiativeInterval::kAttack) {
            level = won ? 6 : 5;
            symbol = won ? kWinningAttack : kAttack;
            // Setting this before the level test is harmless: only attacks have levels 5 and 6, so
            // an attack skipped below follows one that already has a comment.
            attack = true;
        } else if (initiative->averageThreat <= 250) {
            // At this strength the phrase is the same whether or not the game was won.
            level = 1;
            symbol = kInitiative;
        } else {
            level = won ? 3 : 2;
            symbol = won ? kWinningInitiative : kStrongInitiative;
        }
        // Comments only escalate. After levels 2 and 5, another attack is passed over unless it is
        // a winning one, level 6; of equal levels the first is kept.
        if (level <= highest)
            continue;
        Add(initiative->startPly, symbol, {side}, false);
        highest = level;
    }
}

void EventCommentWriter::CommentPawnStructure() {
    PawnStructureEventList events;
    model.GetTracker().GetEventsInRange(0, model.GetPlyCount(), events);
    for (int i = 0; i < events.GetCount(); ++i) {
        if (events.At(i).kind == PawnStructureEvent::kFilesOpened)
            CommentOpenFile(events.At(i));
        else if (events.At(i).kind == PawnStructureEvent::kPassedPawn)
            CommentPassedPawn(events.At(i));
    }
}

void EventCommentWriter::CountFileUse(int from, int to, int side, int file, int& threats,
                                      int& supports, int& value) const {
    threats = supports = value = 0;
    // The slots are scanned one after another, rooks before queen, and each counted event
    // overwrites value. It therefore comes from the last counted event of this scan, which need
    // not have the latest ply.
    for (int slot : {7, 8, 2}) {
        for (const auto& event : model.Events(side, slot)) {
            if (event->ply < from || event->ply > to)
                continue;
            bool counted = false;
            if (const ThreatensMoveEvent* threat = event->AsThreatensMoveEvent()) {
                const bool alongFile = OnFile(threat->to, file) && InRanks(threat->to, side, 4);
                // On the file the target may lie anywhere in the enemy half, off the file only in
                // the last three ranks. For a White piece on the e-file, e5 and d6 count but d5
                // does not.
                counted = OnFile(threat->from, file) && (alongFile || InRanks(threat->to, side, 5));
                threats += counted ? 1 : 0;
            } else if (const SupportsThreatEvent* support = event->AsSupportsThreatEvent()) {
                counted = OnFile(support->square, file) && OnFile(support->target, file);
                supports += counted ? 1 : 0;
            }
            if (counted)
                value = ScoreFor(event->ply, side);
        }
    }
}

void EventCommentWriter::CommentOpenFile(const PawnStructureEvent& event) {
    const int end = event.endPly;
    // The position before ply end is the one after move end - 1, which is the move that gets the
    // comment.
    const std::unique_ptr<ChessPosition> position = model.GetLine().PositionBefore(end);
    if (ChessPatterns::PieceMaterial(*position, 0, false) <= 1800)
        return;
    int t[2], s[2], v[2];
    for (int side = 0; side < 2; ++side)
        CountFileUse(end, end + 20, side, event.file, t[side], s[side], v[side]);
    // A threat weighs twice as much as a support. Two threats and one support make 5, enough for
    // the strong phrase; 3 or 4 gives the plain one and 2 or less no comment. A tie goes to White.
    const int white = s[0] + 2 * t[0];
    const int black = s[1] + 2 * t[1];
    const int side = white < black ? 1 : 0;
    const int most = std::max(white, black);
    if (v[side] <= 25 || most <= 2 || end <= 0)
        return;
    Add(end - 1, most < 5 ? kOpenFileUsed : kOpenFileUsedStrongly, {event.file, side}, false);
}

int EventCommentWriter::CountPawnThreatsOnFile(int from, int to, int side, int square) const {
    int count = 0;
    for (const auto& event : model.Events(side, kPawnSlot)) {
        const ThreatensMoveEvent* threat = event->AsThreatensMoveEvent();
        if (threat == nullptr || event->ply < from || event->ply > to)
            continue;
        // Only the departure square is tested, so a threat towards a neighbouring file counts as
        // much as one straight ahead.
        if (OnFile(threat->from, FileOfSquare(square)) && InRanks(threat->from, side, 4))
            ++count;
    }
    return count;
}

void EventCommentWriter::CommentPassedPawn(const PawnStructureEvent& event) {
    const int end = event.endPly;
    const int side = event.side;
    // A ply without an evaluation scores 0 and passes the first test.
    if (ScoreFor(end, side) < -99 || CountPawnThreatsOnFile(end, end + 40, side, event.square) == 0)
        return;
    // The 40-ply window already held a threat, so a zero here means that the first one comes 21 to
    // 40 plies after the event.
    const int symbol = CountPawnThreatsOnFile(end, end + 20, side, event.square) != 0
                           ? kPassedPawnSoon
                           : kPassedPawnLater;
    if (end > 0 && model.IsFreeForAdvanceComment(end - 1))
        Add(end - 1, symbol, {event.square}, true);
}

// Earlier means lower in the list. If the same pawn has events with 2, 3, 3 and 4 attackers, the
// second and fourth return true: the first has nothing before it and the third does not exceed the
// second.
bool EventCommentWriter::IsGrowingPressure(int index) const {
    const auto& events = model.PawnPressureEvents();
    const PawnPressureEvent& current = events[static_cast<std::size_t>(index)];
    bool earlier = false;
    for (int i = 0; i < index; ++i) {
        const PawnPressureEvent& other = events[static_cast<std::size_t>(i)];
        if (other.square != current.square || other.side != current.side)
            continue;
        if (other.attackers >= current.attackers)
            return false;
        earlier = true;
    }
    return earlier;
}

// Matches on frontSquare and side and compares ownControl; a single earlier event with equal
// control is enough for false.
bool EventCommentWriter::IsGrowingSupport(int index) const {
    const auto& events = model.PrepareAdvanceEvents();
    const PrepareAdvanceEvent& current = events[static_cast<std::size_t>(index)];
    bool earlier = false;
    for (int i = 0; i < index; ++i) {
        const PrepareAdvanceEvent& other = events[static_cast<std::size_t>(i)];
        if (other.frontSquare != current.frontSquare || other.side != current.side)
            continue;
        if (other.ownControl >= current.ownControl)
            return false;
        earlier = true;
    }
    return earlier;
}

void EventCommentWriter::CommentPawnPressure() {
    const auto& events = model.PawnPressureEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PawnPressureEvent& event = events[i];
        const int ply = event.ply;
        // Pressure is commented only near balance: scores from -79 to 79 pass, whichever side is
        // pressing, and so does a ply without a score.
        const bool quiet =
            !HasScore(ply) || std::abs(model.GetEvaluations().GetEntry(ply).ToScore()) < 80;
        if (!quiet || !model.IsFreeForComment(ply) || !IsGrowingPressure(static_cast<int>(i)))
            continue;
        // The phrases lie in groups of three: plain, isolated, backward. Three attackers on a
        // backward pawn give 211 + 2 = 213; a pawn that is both isolated and backward gets the
        // isolated phrase.
        const int offset = event.isolated ? 1 : event.backward ? 2 : 0;
        const int symbol = (event.attackers <= 2 ? kPawnPressure : kPawnPressureHeavy) + offset;
        Add(ply, symbol, {event.square}, true);
        if (!graphical)
            continue;
        // Both sets hold one bit per square, so each set bit becomes an arrow from that square to
        // the pawn.
        for (int square = 0; square < 64; ++square) {
            if ((event.attackerSquares >> square) & 1U)
                arrows.push_back({ply, square, event.square, kAttackerColour});
            if ((event.defenderSquares >> square) & 1U)
                arrows.push_back({ply, square, event.square, kDefenderColour});
        }
    }
}

void EventCommentWriter::CommentPreparedAdvance() {
    const auto& events = model.PrepareAdvanceEvents();
    const ReplayedLine& line = model.GetLine();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PrepareAdvanceEvent& event = events[i];
        const int ply = event.ply;
        if (!model.IsFreeForComment(ply) || ply <= 20 || !IsGrowingSupport(static_cast<int>(i)))
            continue;
        // Neighbouring ranks of a file differ by 1 in the square number, so this is the square
        // directly behind frontSquare from the pawn's side.
        const int pawnSquare = event.frontSquare + (event.side == 0 ? -1 : 1);
        const int pawn = Piece::kPawn | (event.side == 1 ? Piece::kBlack : 0);
        bool advanced = false;
        // The advance must really be played between ply and ply + 8. Only the single step from
        // pawnSquare matches; a double step or a capture onto frontSquare starts elsewhere.
        for (int p = ply; p <= ply + 8 && p < line.GetCount() && !advanced; ++p) {
            const Move& move = line.MoveAt(p);
            advanced =
                move.piece == pawn && move.from == pawnSquare && move.to == event.frontSquare;
        }
        if (!advanced)
            continue;
        Add(ply, kPreparedAdvance, {event.side, event.frontSquare}, true);
        if (graphical)
            arrows.push_back({ply, pawnSquare, event.frontSquare, kAdvanceColour});
    }
}

// Tries each threat event from index on as the start of a plan. It needs a real move of the piece
// fewer than 20 plies earlier, then an unbroken run with at least three threats and one support.
bool EventCommentWriter::FindPiecePlan(const GameEventModel::EventList& events, std::size_t& index,
                                       int& startPly, int& square) {
    for (std::size_t e = index; e < events.size(); ++e) {
        const PieceEvent& first = *events[e];
        if (!first.IsThreat())
            continue;
        int moved = -1;
        // This may go back past index, since the move that brought the piece can lie among events
        // an earlier call has consumed.
        for (std::size_t k = e; k-- > 0;)
            if (events[k]->AsRealMoveEvent() != nullptr) {
                moved = events[k]->ply;
                break;
            }
        // Also rejects -1, when no move was found, and a move at ply 0.
        if (moved <= 0 || first.ply - moved >= 20)
            continue;
        int threats = 0;
        int supports = 0;
        std::size_t after = e;
        // The run ends at the first event that is not a threat, or once 20 plies, counting the
        // first, are used up.
        for (; after < events.size() && events[after]->IsThreat() &&
               events[after]->ply <= first.ply + 19;
             ++after) {
            threats += events[after]->AsThreatensMoveEvent() != nullptr ? 1 : 0;
            supports += events[after]->AsSupportsThreatEvent() != nullptr ? 1 : 0;
        }
        if (threats > 2 && supports > 0) {
            startPly = moved;
            square = first.AsThreatensMoveEvent() != nullptr
                         ? first.AsThreatensMoveEvent()->from
                         : first.AsSupportsThreatEvent()->square;
            // The event that ended the run is skipped as well. If the run reached the end of the
            // list, index becomes size + 1, which the loop condition above still handles.
            index = after + 1;
            return true;
        }
    }
    index = events.size();
    return false;
}

void EventCommentWriter::CommentPiecePlans() {
    const int plies = model.GetPlyCount();
    for (int side = 0; side < 2; ++side) {
        for (int slot = 1; slot <= 8; ++slot) {
            const auto& events = model.Events(side, slot);
            std::size_t index = 0;
            int start = 0;
            int square = 0;
            while (FindPiecePlan(events, index, start, square)) {
                // Skipping is safe for the loop because FindPiecePlan has already moved index on.
                // The limit keeps start + 10 inside the game for the later score.
                if (start >= plies - 10)
                    continue;
                const int before = ScoreFor(start, side);
                const int later = ScoreFor(start + 10, side);
                // The plan must pay off within ten plies: -40 rising to 30 passes, -40 rising to
                // -10 does not. A missing later score reads as 0 and fails.
                if (before >= later || later <= 0 || before < -99 || !model.IsFreeForComment(start))
                    continue;
                Add(start, kPiecePlan, {PieceOfSlot(slot, side), square}, true);
                // Changes the comment that Add has just appended, so nothing may be added in
                // between.
                comments.back().blankAfter = true;
                squares.push_back({start, square, kPlanColour});
            }
        }
    }
}

void EventCommentWriter::WriteInto(MoveLine& line, const PhraseSource& phrases) const {
    constexpr int kPeriodStyle = 1;
    for (const EventComment& comment : comments) {
        // Plies are checked against this line, which may be shorter than the game the comments
        // were made from.
        if (comment.ply < 0 || comment.ply >= line.GetCount())
            continue;
        SString text = phrases(comment.symbol, comment.values);
        if (comment.blankAfter)
            text += " ";
        line.At(comment.ply).AddComment(text, comment.atFront, true, kPeriodStyle);
    }
    // Arrows are gathered by ply first because SetArrows replaces a move's list; setting them one
    // at a time would leave only the last.
    std::map<int, ArrowList> arrowLists;
    for (const EventArrow& arrow : arrows)
        arrowLists[arrow.ply].Add({static_cast<std::uint8_t>(arrow.colour),
                                   static_cast<std::uint8_t>(arrow.from),
                                   static_cast<std::uint8_t>(arrow.to)});
    // A move without an annotation block gets no arrows, and the same holds for the squares below.
    for (const auto& [ply, list] : arrowLists)
        if (ply >= 0 && ply < line.GetCount())
            if (MoveAnnoBlock* block = line.At(ply).GetAnnotations())
                block->SetArrows(list.GetText());
    std::map<int, SquareList> squareLists;
    for (const EventSquare& square : squares)
        squareLists[square.ply].Add(
            {static_cast<std::uint8_t>(square.colour), static_cast<std::uint8_t>(square.square)});
    for (const auto& [ply, list] : squareLists)
        if (ply >= 0 && ply < line.GetCount())
            if (MoveAnnoBlock* block = line.At(ply).GetAnnotations())
                block->SetColoredSquares(list.GetText());
}
