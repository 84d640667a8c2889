/*
 * Merges moves, variations and annotations of a source game into a target cursor's game by
 * matching positions instead of move order. The constructor records the positions of the target's
 * tree; a merge walks a source line back from its end to the latest recorded position, copies the
 * moves after it into the target there, and repeats this for the source's variations. Copied
 * positions are recorded too, so later variations can attach to them. The recursive calls share
 * the depth, limits and mark settings as members, and limits once set stay for later merges on the
 * same object.
 */
#include "app/chess/gamemerge.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"

namespace {

// The merge's own result symbols: 0 black won "-+", 1 draw "=", 2 white won "+-"; empty for
// any other code.
struct MergeResultSymbol {
    static const char* GetSymbolText(int result) {
        switch (result) {
        case 0:
            return "-+";
        case 1:
            return "=";
        case 2:
            return "+-";
        default:
            return "";
        }
    }
};

// Stand-in for the positions' strict order (by variant, then board, side, rights, en passant).
bool LessThan(const Position& a, const Position& b) {
    return a.IsLess(b);
}

// Clears an en-passant file that no pawn can use, so that such positions count as one.
void Normalize(Position& position) {
    if (auto* chess = dynamic_cast<ChessPosition*>(&position))
        chess->ValidateEnPassant();
}

// The node whose alternatives the cursor offers: the next move, or the end node.
MoveNode& NodeAt(GameCursor& cursor) {
    return cursor.GetPly() < cursor.GetLineLength() ? cursor.GetMove(cursor.GetPly())
                                                    : cursor.endNode;
}

int VariationCount(const MoveNode& node) {
    return node.variations != nullptr ? node.variations->GetCount() : 0;
}

bool SamePlayers(const GameHeader& a, const GameHeader& b) {
    return a.whitePlayer.GetShortName() == b.whitePlayer.GetShortName() &&
           a.blackPlayer.GetShortName() == b.blackPlayer.GetShortName();
}

bool SameResultInfo(const GameHeader& a, const GameHeader& b) {
    std::uint8_t ra = 0, la = 0, qa = 0, rb = 0, lb = 0, qb = 0;
    a.GetResultInfo(ra, la, qa);
    b.GetResultInfo(rb, lb, qb);
    return ra == rb && la == lb && qa == qb;
}

} // namespace

bool GameMerge::PositionLess::operator()(const std::unique_ptr<Position>& a,
                                         const std::unique_ptr<Position>& b) const {
    return LessThan(*a, *b);
}

// Saves and restores the cursor's place around the walk. The start position is added here because
// CollectPositions records a position only after a move.
GameMerge::GameMerge(GameCursor* targetCursor) : target(targetCursor) {
    target->PushHistory();
    target->GotoStart();
    AddKnown(*target->position);
    CollectPositions();
    target->PopHistory();
}

GameMerge::~GameMerge() = default;

void GameMerge::AddKnown(Position& position) {
    Normalize(position);
    std::unique_ptr<Position> copy(position.Clone());
    copy->plyCount = 0;
    knownPositions.insert(std::move(copy));
}

bool GameMerge::IsKnown(Position& position) {
    Normalize(position);
    const std::unique_ptr<Position> probe(position.Clone());
    return knownPositions.count(probe) != 0;
}

// Records every position reached from the cursor's place, variations first at each ply.
void GameMerge::CollectPositions() {
    while (target->GetPly() < target->GetLineLength()) {
        const int count = VariationCount(target->GetMove(target->GetPly()));
        for (int v = 0; v < count; ++v) {
            if (target->EnterVariation(v) != 0)
                break;
            // The variation's first move is played here, so the recursion starts behind it and
            // records the rest.
            target->Forward();
            AddKnown(*target->position);
            CollectPositions();
            target->LeaveVariation();
        }
        const int before = target->GetPly();
        target->Forward();
        // A step that leaves the ply unchanged would repeat this loop forever, so the walk ends
        // there.
        if (target->GetPly() == before)
            return;
        AddKnown(*target->position);
    }
}

bool GameMerge::SameVariant(const Position& position) const {
    return target->position->GetVariant() == position.GetVariant();
}

// Answers 0 even when the games cannot be merged. Equal players, result and move count under
// different annotators are taken as a second annotation of one game: two 40-move copies annotated
// by A and by B get marked, two by A do not, unless a merge text is set.
int GameMerge::MergeGame(GameCursor& source) {
    if (target->game == nullptr || source.game == nullptr || !SameVariant(*source.position))
        return 0;
    const GameHeader& own = target->game->header;
    const GameHeader& other = source.game->header;
    const bool annotatedCopy = SamePlayers(own, other) && SameResultInfo(own, other) &&
                               own.GetLastByte() == other.GetLastByte() &&
                               own.annotator.GetDisplayName() != other.annotator.GetDisplayName();
    markSource = annotatedCopy || mergeText.Len() != 0;
    sourceName = other.annotator.GetDisplayName();
    MergeFromStart(source);
    target->GotoStart();
    target->ClearHistoryAndSaved();
    return 0;
}

int GameMerge::MergeWithOptions(GameCursor& source, int plies, int nesting, bool mark,
                                const SString& text) {
    if (source.game == nullptr || !SameVariant(*source.position))
        return 0;
    maxPlies = plies;
    maxDepth = nesting;
    markSource = mark;
    mergeText = text;
    if (markSource)
        sourceName = source.game->header.annotator.GetDisplayName();
    MergeFromStart(source);
    target->GotoStart();
    target->ClearHistoryAndSaved();
    return 0;
}

// Sets minPly so that CopyLine takes over variations only from the source's present ply on;
// earlier moves can still be copied when the latest known position lies before it.
int GameMerge::MergeFromCurrent(GameCursor& source) {
    if (!SameVariant(*source.position))
        return 0;
    minPly = source.GetPly();
    MergeCurrentLine(source);
    target->GotoStart();
    target->ClearHistoryAndSaved();
    return 0;
}

int GameMerge::MergeLine(const MoveLine& line) {
    if (target->game == nullptr)
        return 0;
    return MergeLineFrom(line, *target->game->body.setup.position);
}

// Wraps the bare line in a temporary game so that it can run through MergeGame. That game ends
// with this call, which works because CopyLine appends copies of the nodes.
int GameMerge::MergeLineFrom(const MoveLine& line, const Position& position) {
    if (!SameVariant(position))
        return 0;
    RZGame game;
    GameCursor cursor(&game);
    cursor.SetStartPosition(position);
    game.body.setup.startMoveNumber = 1;
    game.body.mainLine.CopyFrom(line, 0);
    return MergeTemporaryGame(game);
}

int GameMerge::MergeTemporaryGame(RZGame& game) {
    GameCursor cursor(&game);
    cursor.GotoStart();
    return MergeGame(cursor);
}

int GameMerge::MergeFromStart(GameCursor& source) {
    source.GotoStart();
    MergeFrom(source);
    if (markSource && source.game != nullptr) {
        MoveLine& line = target->GetCurrentLine();
        const SString name = source.game->header.annotator.GetDisplayName();
        // The count test keeps At(0) off an empty line.
        if (line.GetCount() > 0 && name.Len() != 0)
            line.At(0).AddComment(name, true, false, 0);
    }
    return 0;
}

// The target goes to the known position the source stands on and receives the source's moves
// from there to lineEnd; afterwards it stands on the known position again.
void GameMerge::CopyAfterKnown(GameCursor& source, int knownPly, int lineEnd) {
    // Done even when no moves are left to copy, because MergeFrom walks back from this place.
    target->FindPosition(*source.position);
    if (knownPly >= lineEnd)
        return;
    bool continueLine = false;
    const bool atLineEnd = target->GetPly() >= target->GetLineLength();
    // At the end of a variation the moves extend it. At the end of the main line, a first-level
    // variation that reaches the same position is preferred: it is extended if it ends there,
    // otherwise the moves branch off inside it. Without one the main line grows, since CopyLine
    // starts no variation at a line's end even when continueLine is false.
    if (atLineEnd && target->GetDepth() > 0) {
        continueLine = true;
    } else if (atLineEnd) {
        if (FindInFirstLevel(*source.position)) {
            continueLine = target->GetPly() >= target->GetLineLength();
        } else {
            target->GotoStart();
            target->GotoEnd();
        }
    }
    target->PushHistory();
    CopyLine(source, markSource, continueLine);
    target->PopHistory();
}

// Searches the wanted position on the lines branching from the main line only.
bool GameMerge::FindInFirstLevel(const Position& wanted) {
    target->GotoStart();
    for (;;) {
        const int ply = target->GetPly();
        const int count = ply < target->GetLineLength() ? VariationCount(target->GetMove(ply)) : 0;
        for (int v = 0; v < count; ++v) {
            if (target->EnterVariation(v) != 0)
                break;
            while (target->GetPly() < target->GetLineLength()) {
                target->Forward();
                // Returns without leaving the variation, so the cursor stays on the match for the
                // caller.
                if (!target->position->IsDifferent(wanted))
                    return true;
            }
            target->LeaveVariation();
        }
        if (ply >= target->GetLineLength())
            return false;
        target->Forward();
    }
}

// With 40 plies from ply 0 and the latest known position at ply 24, the moves at plies 24 to 39
// are copied, the variations at plies 39 down to 24 are merged, and the source then steps back
// from 24 to bring over annotations and earlier variations. If no position from p0 on is known,
// the line is skipped with its variations.
int GameMerge::MergeFrom(GameCursor& source) {
    const int p0 = source.GetPly();
    const int lineEnd = source.GetLineLength();
    if (lineEnd <= p0)
        return 0;
    source.GotoEnd();
    bool found = IsKnown(*source.position);
    while (!found && source.GetPly() > p0) {
        source.Back(false);
        found = IsKnown(*source.position);
    }
    if (!found)
        return 0;
    const int knownPly = source.GetPly();
    CopyAfterKnown(source, knownPly, lineEnd);

    // Runs after the copy, which has recorded the new positions, so that variations find the place
    // they branch from.
    source.GotoEnd();
    while (source.GetPly() > knownPly) {
        source.Back(false);
        ++depth;
        MergeVariations(source);
        --depth;
    }

    bool steppedBack = false;
    while (source.GetPly() > p0 && target->GetPly() > 0) {
        // Compared before both cursors step back: only when they stand on the same position does
        // the move that led there pass on its annotations. The address test below keeps a node
        // from being merged into itself.
        const bool equal = !target->position->IsDifferent(*source.position);
        source.Back(false);
        target->Back(false);
        steppedBack = true;
        MoveNode& from = source.GetMove(source.GetPly());
        MoveNode& into = target->GetMove(target->GetPly());
        if (equal && from.annotations != nullptr && &from != &into)
            into.AddAnnotations(*from.annotations, sourceName);
        // MergeVariations moves the target elsewhere, and the next step back has to start from
        // this place.
        target->PushHistory();
        ++depth;
        MergeVariations(source);
        --depth;
        target->PopHistory();
    }
    // Only the outermost line brings the game annotations, and only after a step back; a game that
    // shares just its start position with the target brings none.
    if (depth == 0 && steppedBack)
        MergeGameAnnotations(source);
    return 0;
}

void GameMerge::MergeGameAnnotations(GameCursor& source) {
    if (target->game == nullptr || source.game == nullptr || source.game == target->game)
        return;
    const MoveAnnoBlock* block = source.game->body.gameAnnotations;
    if (block != nullptr)
        target->game->body.GetGameAnnotations().MergeWithAttribution(*block, sourceName);
}

void GameMerge::MergeVariations(GameCursor& source) {
    const int count = VariationCount(NodeAt(source));
    for (int v = 0; v < count; ++v) {
        if (source.EnterVariation(v) != 0)
            return;
        MergeFrom(source);
        source.LeaveVariation();
    }
}

// Unlike MergeFrom, this searches for a known position back to ply 0, past the starting ply, and
// passes on no annotations of this line's shared moves. With start ply 10, line end 14 and a known
// position at 6, the moves at plies 6 to 13 are copied, and variations are then merged at plies 13
// down to 10.
int GameMerge::MergeCurrentLine(GameCursor& source) {
    const int p0 = source.GetPly();
    const int lineEnd = source.GetLineLength();
    if (lineEnd <= p0)
        return 0;
    source.PushHistory();
    source.GotoEnd();
    bool found = IsKnown(*source.position);
    while (!found && source.GetPly() > 0) {
        source.Back(false);
        found = IsKnown(*source.position);
    }
    if (found)
        CopyAfterKnown(source, source.GetPly(), lineEnd);
    source.PopHistory();

    source.GotoEnd();
    for (int i = 0; i < lineEnd - p0; ++i) {
        source.Back(false);
        ++depth;
        MergeVariations(source);
        --depth;
    }
    return 0;
}

// Copies at most maxPlies moves from the source's cursor on and puts the source back afterwards.
// Answers 1 when the first copied move has alternatives within the limits; these are not copied
// here, and the caller has to place them inside the new variation.
int GameMerge::CopyLine(GameCursor& source, bool markFirst, bool continueCurrent) {
    source.PushHistory();
    bool started = false;
    if (target->GetPly() < target->GetLineLength() && !continueCurrent) {
        if (target->StartNewVariation() != 0) {
            source.PopHistory();
            return 0;
        }
        started = true;
    }
    int result = 0;
    int copied = 0;
    for (; source.GetPly() < source.GetLineLength() && copied < maxPlies; ++copied) {
        MoveNode& from = source.GetMove(source.GetPly());
        MoveLine& line = target->GetCurrentLine();
        // The move is appended before its alternatives: the recursive calls then find the target
        // short of the line's end and start their variations beside this move.
        if (line.Append(MoveNode(from)) == 0) {
            MoveNode& added = line.At(line.GetCount() - 1);
            added.CopyAnnotations(from);
            if (copied == 0 && markFirst) {
                if (mergeText.Len() != 0)
                    added.AddComment(mergeText, true, true, 0);
                else if (sourceName.Len() != 0)
                    added.AddComment(sourceName, true, false, 2);
            }
        }
        if (depth < maxDepth && source.GetPly() >= minPly && VariationCount(from) > 0) {
            if (copied == 0) {
                result = 1;
            } else {
                for (int v = 0; v < VariationCount(from); ++v) {
                    if (source.EnterVariation(v) != 0)
                        break;
                    ++depth;
                    const int answer = CopyLine(source, false, false);
                    --depth;
                    if (answer == 1)
                        CopyFirstMoveAlternatives(source);
                    source.LeaveVariation();
                }
            }
        }
        const int before = target->GetPly();
        target->Forward();
        source.Forward();
        // Ends the copy when the target made no step, since the next move would no longer follow
        // the one before.
        if (target->GetPly() == before)
            break;
        AddKnown(*source.position);
    }
    // Only an outermost copy of two or more moves is described. One that used up maxPlies counts
    // as cut: with a limit of 20, 12 moves are complete and 20 are not.
    if (depth == 0 && copied > 1 && describeSource && source.game != nullptr) {
        MoveLine& line = target->GetCurrentLine();
        if (line.GetCount() > 0)
            line.At(line.GetCount() - 1)
                .AddComment(DescribeSource(*source.game, copied < maxPlies), false, false, 0);
    }
    if (started)
        target->LeaveVariation();
    source.PopHistory();
    return result;
}

// The source stands in a variation just copied as the target's last variation at the cursor:
// the alternatives of its first move are copied inside that variation.
void GameMerge::CopyFirstMoveAlternatives(GameCursor& source) {
    // The target enters the variation before its first move, so each CopyLine below starts a
    // nested variation beside that move.
    const int index = VariationCount(NodeAt(*target)) - 1;
    if (index < 0 || target->EnterVariation(index) != 0)
        return;
    ++depth;
    const int count = VariationCount(NodeAt(source));
    for (int k = 0; k < count; ++k) {
        if (source.EnterVariation(k) != 0)
            break;
        ++depth;
        CopyLine(source, false, false);
        --depth;
        source.LeaveVariation();
    }
    --depth;
    target->LeaveVariation();
}

// A complete copy gives, for example, "+- White (2700)-Black (2650)/Open 2001/Base/[N]"; a cut one
// has "/+-" behind the text instead. Black's name appears only together with white's.
SString GameMerge::DescribeSource(const RZGame& game, bool complete) const {
    const GameHeader& header = game.header;
    SString text = header.whitePlayer.GetShortName();
    const SString black = header.blackPlayer.GetShortName();
    if (text.Len() != 0 && header.GetWhiteElo() != 0) {
        text += " (";
        text += static_cast<int>(header.GetWhiteElo());
        text += ")";
    }
    if (text.Len() != 0 && black.Len() != 0) {
        text += "-";
        text += black;
        if (header.GetBlackElo() != 0) {
            text += " (";
            text += static_cast<int>(header.GetBlackElo());
            text += ")";
        }
    }
    SString event = header.tournament.GetName();
    if (event.Len() == 0)
        event = header.tournament.GetTitle();
    if (event.Len() != 0) {
        text += "/";
        text += event;
        text += " ";
        // The shift drops the low nine bits of the packed date: 1024512 gives 2001. A date of 0 is
        // still written, as 0.
        text += static_cast<int>(header.GetDate() >> 9);
    }
    const SString sourceTitle = header.source.GetDisplayName();
    if (sourceTitle.Len() != 0) {
        text += "/";
        text += sourceTitle;
    }
    const SString annotator = header.annotator.GetDisplayName();
    if (annotator.Len() != 0) {
        text += "/[";
        text += annotator;
        text += "]";
    }
    const int result = header.GetResult();
    if (result >= 0 && result <= 2) {
        if (complete)
            text = SString(MergeResultSymbol::GetSymbolText(result)) + " " + text;
        else
            text += SString("/") + MergeResultSymbol::GetSymbolText(result);
    }
    // The move count is added only above the copy limit: 45 moves with a limit of 40 append "
    // (45)".
    if (header.GetLastByte() > maxPlies) {
        text += " (";
        text += static_cast<int>(header.GetLastByte());
        text += ")";
    }
    return text;
}
