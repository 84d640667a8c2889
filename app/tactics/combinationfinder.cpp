#include "app/tactics/combinationfinder.h"

#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/see.h"
#include "app/core/texts/messagecatalog.h"
#include "app/tactics/plainchess.h"
#include "app/tactics/tacticssearch.h"

namespace {

// Scores above this are mates (a mate n plies away scores 30000 - n).
constexpr int kMateScore = 20001;

std::unique_ptr<ChessPosition> After(const ChessPosition& position, const CompactMove& move) {
    std::unique_ptr<ChessPosition> next(position.CloneChess());
    next->DoMove(move);
    return next;
}

bool SameMove(const CompactMove& a, const CompactMove& b) {
    return a.from == b.from && a.to == b.to && a.special == b.special &&
           (!(a.special & MoveFlag::kPromotion) || a.promotion == b.promotion);
}

// The legal moves of the side to move.
std::vector<CompactMove> LegalMoves(const ChessPosition& position) {
    std::unique_ptr<MoveList> list(position.NewMoveList(false, true));
    list->Generate(position, true);
    std::vector<CompactMove> moves;
    for (int i = 0; i < list->GetCount(); ++i)
        moves.push_back(list->At(i));
    return moves;
}

bool Contains(const std::vector<CompactMove>& moves, const CompactMove& move) {
    for (const CompactMove& m : moves) {
        if (m.from == move.from && m.to == move.to && m.promotion == move.promotion)
            return true;
    }
    return false;
}

bool IsCaptureIn(const ChessPosition& position, const CompactMove& move) {
    return position.GetBoard()[move.to] != 0 || (move.special & MoveFlag::kEnPassant);
}

} // namespace

int MotifTextNumber(int kind) {
    if (kind >= 1 && kind <= 18)
        return 217 + kind;
    switch (kind) {
    case 19:
        return 237;
    case 20:
        return 238;
    case 21:
        return 239;
    case 22:
        return 236;
    case 23:
        return 240;
    case 24:
        return 241;
    case 25:
        return 242;
    default:
        return 0;
    }
}

MotifEntry::MotifEntry(const MotifEntry& other)
    : reply(other.reply), bestScore(other.bestScore), hasMotifs(other.hasMotifs),
      inUse(other.inUse) {
    for (int i = 0; i < 26; ++i)
        slots[i] = other.slots[i];
    if (other.nested)
        nested = std::make_unique<CombinationResult>(*other.nested);
}

MotifEntry& MotifEntry::operator=(const MotifEntry& other) {
    if (this != &other) {
        MotifEntry copy(other);
        for (int i = 0; i < 26; ++i)
            slots[i] = copy.slots[i];
        nested = std::move(copy.nested);
        reply = copy.reply;
        bestScore = copy.bestScore;
        hasMotifs = copy.hasMotifs;
        inUse = copy.inUse;
    }
    return *this;
}

int CombinationResult::FindEntry(const CompactMove& move) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (SameMove(entries[i].reply, move))
            return static_cast<int>(i);
    }
    return -1;
}

void CombinationResult::WriteMotif(int kind, const CompactMove& move, std::int32_t score,
                                   bool withScore) {
    if (kind < 1 || kind > MotifKind::kLast || current < 0 ||
        current >= static_cast<int>(entries.size()))
        return;
    MotifEntry& entry = entries[current];
    MotifEntry::Slot& slot = entry.slots[kind];
    const bool write = withScore ? (!entry.hasMotifs || !slot.set || score > slot.score)
                                 : (!entry.hasMotifs || !slot.set);
    if (!write)
        return;
    slot.move = move;
    slot.score = withScore ? score : entry.bestScore;
    slot.set = true;
    entry.hasMotifs = true;
    found = true;
}

void CombinationResult::BuildLines(std::vector<EvaluatedVariation>& lines) const {
    if (!found)
        return;
    for (const MotifEntry& entry : entries) {
        if (!entry.hasMotifs)
            continue;
        EvaluatedVariation line;
        Move reply(entry.reply);
        const bool nullReply = entry.reply.from == entry.reply.to;
        line.moves.push_back(reply);
        for (int kind = 1; kind <= MotifKind::kLast; ++kind) {
            const MotifEntry::Slot& slot = entry.slots[kind];
            if (!slot.set)
                continue;
            const SString text = GetMessageText(MotifTextNumber(kind));
            if (line.moves.size() == 1) {
                Move second(slot.move);
                second.text = text;
                line.moves.push_back(second);
            } else if (line.moves[1].from == slot.move.from && line.moves[1].to == slot.move.to) {
                line.moves[1].text += SString(" ") + text;
            }
        }
        if (entry.bestScore > -100000)
            line.score.FromScore(entry.bestScore);
        if (nullReply && line.moves.size() == 1)
            continue; // a lone null move is not handed on
        lines.push_back(line);
    }
}

RZTacticsFinder::RZTacticsFinder(int searchTimeMs)
    : search(std::make_unique<TacticsSearch>()), searchTime(searchTimeMs) {}

RZTacticsFinder::~RZTacticsFinder() = default;

RZCombinationFinder::RZCombinationFinder(int searchTimeMs, int minimumSacrifice, int minimumGain)
    : RZTacticsFinder(searchTimeMs), minimumSacrifice(minimumSacrifice), minimumGain(minimumGain) {}

bool RZCombinationFinder::TestMove(const ChessPosition& position, const CompactMove& move,
                                   int& depthClass) {
    int deep = 0, sacrifice = 0, gain = 0;
    return IsCombination(position, move, deep, sacrifice, gain, depthClass);
}

bool RZCombinationFinder::IsCombination(const ChessPosition& position, const CompactMove& move,
                                        int& deepScore, int& sacrifice, int& gain,
                                        int& depthClass) {
    depthClass = 0;
    if (!search || !IsPlainChessPosition(position) || stop != 0)
        return false;
    sacrifice = -ExchangeValueOfMove(position, move.from, move.to);
    if (sacrifice < minimumSacrifice)
        return false;
    std::unique_ptr<ChessPosition> after = After(position, move);
    if (!after->HasLegalMove())
        return false;
    if (!after->IsInCheck()) {
        // The sacrifice must be genuine: with the mover to move again, no capture that wins as
        // much was there before the move or became possible only by it.
        std::unique_ptr<ChessPosition> again(after->CloneChess());
        again->SetSideToMove(position.GetSideToMove());
        again->enPassantFile = 0;
        const std::vector<CompactMove> before = LegalMoves(position);
        const bool targetAttacked = after->GetBoard()[move.to] != 0;
        for (const CompactMove& x : LegalMoves(*again)) {
            if (stop != 0)
                return false;
            if (x.from == move.to || !IsCaptureIn(*again, x) ||
                ExchangeValueOfMove(*again, x.from, x.to) < sacrifice)
                continue;
            if (Contains(before, x) ? ExchangeValueOfMove(position, x.from, x.to) >= sacrifice
                                    : targetAttacked)
                return false;
        }
    }
    const int base = search->Evaluate(position);
    const int c1 = stop ? 0 : -search->SearchAfterMove(position, move, 1, 0);
    const int c3 = stop ? 0 : -search->SearchAfterMove(position, move, 3, 0);
    const int deep = stop ? 0 : -search->SearchAfterMove(position, move, 0, searchTime);
    deepScore = deep;
    gain = deep - base;
    if (stop != 0 || gain < minimumGain)
        return false;
    depthClass = 3;
    if (c3 - base >= minimumGain)
        depthClass = 2;
    if (c1 - base >= minimumGain)
        depthClass = 1;
    return true;
}

bool RZCombinationFinder::MotifSearch(const ChessPosition& position, CombinationResult& result) {
    ++result.recursion;
    std::unique_ptr<ChessPosition> after = After(position, result.keyMove);
    const bool everyReply = result.recursion >= 2 && after->IsInCheck();
    bool any = false;
    for (const CompactMove& reply : LegalMoves(*after)) {
        if (stop != 0)
            break;
        if (!everyReply && (reply.to != result.keyMove.to ||
                            ExchangeValueOfMove(*after, reply.from, reply.to) <= 0))
            continue;
        int index = result.FindEntry(reply);
        if (index < 0) {
            result.entries.emplace_back();
            result.entries.back().reply = reply;
            result.entries.back().inUse = true;
            index = static_cast<int>(result.entries.size()) - 1;
        }
        result.current = index;
        std::unique_ptr<ChessPosition> afterReply = After(*after, reply);
        std::vector<EvaluatedVariation> lines;
        const int c = search->SearchLines(*afterReply, 0, searchTime, 1, lines);
        result.entries[index].bestScore = c;
        if (lines.empty() || lines[0].moves.empty())
            continue;
        const CompactMove best(lines[0].moves[0]);
        result.WriteMotif(c >= kMateScore ? MotifKind::kMate : MotifKind::kBestReply, best, c,
                          true);
        any = true;
    }
    return any || result.found;
}

bool RZCombinationFinder::Explain(const ChessPosition& position, const CompactMove& move,
                                  CombinationResult& result) {
    int deep = 0, sacrifice = 0, gain = 0, depthClass = 0;
    if (!IsCombination(position, move, deep, sacrifice, gain, depthClass))
        return false;
    result.keyMove = move;
    result.deepScore = deep;
    result.sacrifice = sacrifice;
    result.gain = gain;
    result.depthClass = depthClass;
    bool found = MotifSearch(position, result);
    if (deep >= kMateScore) {
        if (result.current < 0) {
            result.entries.emplace_back();
            result.entries.back().reply = CompactMove(0, 0, MoveFlag::kNullMove, 0);
            result.current = static_cast<int>(result.entries.size()) - 1;
        }
        result.WriteMotif(MotifKind::kMate, move, deep, true);
        return true;
    }
    // What the sacrificed piece threatens: the mover moves again after the key move.
    std::unique_ptr<ChessPosition> after = After(position, move);
    if (!after->IsInCheck() && stop == 0) {
        std::unique_ptr<ChessPosition> again(after->CloneChess());
        again->SetSideToMove(position.GetSideToMove());
        again->enPassantFile = 0;
        std::vector<EvaluatedVariation> lines;
        const int score = search->SearchLines(*again, 0, searchTime, 1, lines);
        if (!lines.empty() && !lines[0].moves.empty()) {
            const CompactMove t(lines[0].moves[0]);
            result.entries.emplace_back();
            result.entries.back().reply = CompactMove(0, 0, MoveFlag::kNullMove, 0);
            result.entries.back().bestScore = score;
            result.current = static_cast<int>(result.entries.size()) - 1;
            if (score > 20000) {
                result.WriteMotif(MotifKind::kMateThreat, t, score, true);
                found = true;
            } else if (t.from == move.to) {
                const int value = ExchangeValueOfMove(*again, t.from, t.to);
                result.WriteMotif(value < 1 ? MotifKind::kSacrificedPieceCaptures
                                            : MotifKind::kDesperado,
                                  t, value, true);
                found = true;
            }
        }
    }
    return found;
}
