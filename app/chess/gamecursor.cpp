/*
 * Walks a game's move tree with a cursor made of two parts that must agree: a position, whose ply
 * count runs from the game's set-up, and a path of entered variations, whose entries hold the
 * positions they branched from. Look-ups by ply go through the path from the innermost variation
 * out to the main line. Stepping plays or undoes nodes on the position, while entering or leaving
 * a variation pushes or pops a path entry. The jumps, the counted tree walk and the position
 * search are built from these steps, so they move the cursor itself while they work.
 */
#include "app/chess/gamecursor.h"

#include "app/chess/gamebody.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"

namespace {

// Symbol codes from this value on are not stored.
constexpr int kFirstInvalidSymbol = 165;

// The line a missing game answers: empty, so every node of it is the shared empty node.
MoveLine& NoLine() {
    static MoveLine line;
    return line;
}

// The node standing before the first move of a game: every byte 0 but special 0x3F.
const MoveNode& NullNode() {
    static const MoveNode node = [] {
        MoveNode n;
        n.special = 0x3F;
        return n;
    }();
    return node;
}

// Same board, side to move and castling rights (ply count and en-passant file aside).
bool SamePlacement(const Position& a, const Position& b) {
    if (a.GetVariant() != b.GetVariant() || a.GetSideToMove() != b.GetSideToMove())
        return false;
    for (int square = 0; square < 64; ++square)
        if (a.GetBoard().squares[square] != b.GetBoard().squares[square])
            return false;
    // Castling rights count only when both sides are a ChessPosition; for other position classes
    // the board and the side to move decide alone.
    const auto* ca = dynamic_cast<const ChessPosition*>(&a);
    const auto* cb = dynamic_cast<const ChessPosition*>(&b);
    return ca == nullptr || cb == nullptr || ca->castlingRights == cb->castlingRights;
}

} // namespace

int TopLineLength(const PathStack& path) {
    const PathEntry& top = path.Top();
    return top.lines != nullptr ? top.lines->At(top.index).count : 0;
}

GameCursor::GameCursor(RZGame* game) : game(game) {
    position =
        game != nullptr ? game->body.setup.position->Clone() : CreatePosition(Variant::kClassical);
    GotoStart();
}

// History, saved position and askMode are not carried over: they start with the defaults of their
// declarations. The position is cloned because each cursor deletes its own.
GameCursor::GameCursor(const GameCursor& other)
    : game(other.game), position(other.position->Clone()) {
    path.Assign(other.path);
}

GameCursor::~GameCursor() {
    delete position;
    delete savedPosition;
}

void GameCursor::Assign(const GameCursor& other) {
    game = other.game;
    AssignPosition(position, *other.position);
    path.Assign(other.path);
    hasSaved = false;
}

void GameCursor::SavePosition() {
    // There is one slot, so a second save replaces the first. savedPosition is null until the
    // first save, which is why hasSaved, and not the pointer, tells whether there is something to
    // restore.
    AssignPosition(savedPosition, *position);
    savedPath.Assign(path);
    hasSaved = true;
}

void GameCursor::RestorePosition() {
    if (!hasSaved)
        return;
    AssignPosition(position, *savedPosition);
    path.Assign(savedPath);
    hasSaved = false;
}

void GameCursor::ClearHistoryAndSaved() {
    // The PathStack objects stay allocated for PushHistory to use again; historyCount alone says
    // how many hold an entry.
    historyCount = 0;
    hasSaved = false;
}

void GameCursor::PushHistory() {
    // Grows four stacks at a time when all are in use: the first push makes 4, the fifth makes 8.
    // Position and path are pushed as a pair and must be popped as one, or they would no longer
    // describe the same place.
    if (historyCount == historyPaths.size())
        for (int i = 0; i < 4; ++i)
            historyPaths.push_back(std::make_unique<PathStack>());
    historyPositions.Push(*position);
    historyPaths[historyCount]->Assign(path);
    ++historyCount;
}

int GameCursor::PopHistory() {
    if (historyCount == 0)
        return 0;
    --historyCount;
    historyPositions.Pop(*position);
    path.Assign(*historyPaths[historyCount]);
    return 1;
}

// --- queries ---

int GameCursor::GetPly() const {
    return position->plyCount;
}

// The ply at which an entered variation begins, which is the ply of the position it was entered
// from. An entry without a branch position counts as starting at 0, like the main line.
int GameCursor::StartPly(const PathEntry& entry) const {
    return entry.branchPosition != nullptr ? entry.branchPosition->plyCount : 0;
}

bool GameCursor::StartsFromInitialPosition() const {
    return game != nullptr && (game->body.flags & GameBody::kSetupFlag) == 0;
}

// Needs a game; there is no fallback set-up to answer.
SetupPosition& GameCursor::GetSetupPosition() {
    return game->body.setup;
}

void GameCursor::MakeSetupFromCurrent(SetupPosition& out) const {
    const int ply = GetPly();
    out.Assign(*position);
    if (game == nullptr)
        return;
    const SetupPosition& setup = game->body.setup;
    const bool blackStarts = setup.position->IsBlackToMove();
    // Written after Assign, so it stands whatever Assign put there. With start move 10 and White
    // to begin, ply 3 gives 10 + 3 / 2 = 11; with Black to begin, ply 1 already gives 10 + (1 + 1)
    // / 2 = 11, because Black's first move completes move 10.
    out.startMoveNumber =
        static_cast<std::uint16_t>(setup.startMoveNumber + (blackStarts ? (ply + 1) / 2 : ply / 2));
}

int GameCursor::GetLineLength() {
    if (path.GetCount() == 0)
        return game != nullptr ? game->body.mainLine.count : 0;
    const PathEntry& top = path.Top();
    if (top.lines == nullptr)
        return 0;
    // Lengths are plies from the game's start, not move counts of the variation: one that branches
    // at ply 10 and holds 4 moves ends at 14.
    return StartPly(top) + TopLineLength(path);
}

MoveNode& GameCursor::GetMove(int ply) {
    // The innermost variation that starts at or before the ply supplies the node. With branches at
    // 10 and 14, ply 15 is node 1 of the inner line, ply 12 is node 2 of the outer one, and ply 9
    // falls through to the main line.
    for (int d = path.GetCount() - 1; d >= 0; --d) {
        const PathEntry& entry = path.At(d);
        if (StartPly(entry) > ply)
            continue;
        if (entry.lines != nullptr)
            return entry.lines->At(entry.index).At(ply - StartPly(entry));
        break;
    }
    return game != nullptr ? game->body.mainLine.At(ply) : NoLine().At(ply);
}

bool GameCursor::HasMoveAfterNext() {
    // With a line ending at 14, ply 12 qualifies (moves 12 and 13 remain) and ply 13 does not.
    return GetPly() < GetLineLength() - 1;
}

MoveNode& GameCursor::GetMoveAfterNext() {
    return HasMoveAfterNext() ? GetMove(GetPly() + 1) : endNode;
}

const MoveNode& GameCursor::GetLastMove() {
    if (GetPly() == 0)
        return NullNode();
    return GetMove(GetPly() - 1);
}

MoveLine& GameCursor::GetCurrentLine() {
    const PathEntry& top = path.Top();
    if (path.GetCount() > 0 && top.lines != nullptr)
        return top.lines->At(top.index);
    return game != nullptr ? game->body.mainLine : NoLine();
}

bool GameCursor::IsAtVariationStart() const {
    return path.GetCount() > 0 && GetPly() == StartPly(path.Top()) + 1;
}

LineList** GameCursor::GetVariationsAt(int ply) {
    for (int d = path.GetCount() - 1; d >= 0; --d) {
        const PathEntry& entry = path.At(d);
        const int start = StartPly(entry);
        // Unlike GetMove, a variation starting exactly at the ply is passed over. Inside a
        // variation entered at ply 10, GetMove(10) is that variation's first move, while this
        // answers the pointer in the parent line's node, whose list holds the entered variation.
        if (start >= ply)
            continue;
        if (entry.lines == nullptr || entry.index >= entry.lines->count)
            return nullptr;
        MoveLine& line = entry.lines->At(entry.index);
        if (ply - start >= line.count)
            return nullptr;
        // The address lies inside the line's own node, so it must not be kept while moves are
        // added to or removed from the line.
        return &line.nodes[ply - start].variations;
    }
    // Answering the shared empty node of an out-of-range look-up would let callers change
    // it, so a ply beyond the main line has no node.
    if (game == nullptr || ply < 0 || ply >= game->body.mainLine.count)
        return nullptr;
    return &game->body.mainLine.nodes[ply].variations;
}

int GameCursor::GetVariationCount(int ply) {
    LineList** variations = GetVariationsAt(ply);
    if (variations == nullptr || *variations == nullptr)
        return -1;
    return (*variations)->count;
}

int GameCursor::GetMoveSymbol(int ply) {
    const MoveNode& node = GetMove(ply);
    return node.annotations != nullptr ? node.annotations->GetSymbols() & 0xFF : 0;
}

bool GameCursor::SetSymbolByte(int ply, int byte, int value) {
    if (ply < 0 || ply >= GetLineLength())
        return false;
    MoveNode& node = GetMove(ply);
    // A node gets its annotation block on the first write, even when the value written is 0.
    if (node.annotations == nullptr)
        node.annotations = new MoveAnnoBlock;
    const int shift = byte * 8;
    // Codes outside the stored range clear the byte instead of being refused; the call still
    // counts as done.
    const std::int32_t code = value >= kFirstInvalidSymbol || value < 0 ? 0 : value;
    // Clears the chosen byte and puts the code in, leaving the others alone: byte 1 set to 5 turns
    // 0x0A0B0C into 0x0A050C.
    const std::int32_t word = (node.annotations->GetSymbols() & ~(0xFF << shift)) | (code << shift);
    node.annotations->SetSymbols(word);
    return true;
}

int GameCursor::SetMoveAnnotation(int ply, int value) {
    return SetSymbolByte(ply, 0, value) ? 0 : 1;
}
int GameCursor::SetPositionAnnotation(int ply, int value) {
    return SetSymbolByte(ply, 1, value) ? 0 : 1;
}
int GameCursor::SetPrefixAnnotation(int ply, int value) {
    return SetSymbolByte(ply, 2, value) ? 0 : 1;
}

SString GameCursor::GetMoveText(int ply) {
    if (game == nullptr || ply < 0 || ply >= GetLineLength())
        return SString();
    NotationSymbols writer(&game->body.setup);
    // Zeroed so that the result is an empty string if the writer adds nothing.
    char text[64] = {};
    writer.AppendMoveText(GetMove(ply), ply, true, text, sizeof text);
    return SString(text);
}

MoveNode& GameCursor::NodeAtCursor() {
    // At the end of a line there is no node to answer, so the cursor's own endNode stands in. It
    // belongs to no line: what is written to it does not reach the game.
    return GetPly() < GetLineLength() ? GetMove(GetPly()) : endNode;
}

bool GameCursor::TakeDepthMark() {
    LineList* variations = NodeAtCursor().variations;
    if (variations == nullptr)
        return false;
    // The mark is bit 0 of the list's flags, so it is shared by all variations of the node.
    // Reading it clears it, and a second call answers false.
    const bool mark = (variations->flags & 1) != 0;
    variations->flags &= ~1u;
    return mark;
}

// --- the tree walk ---

bool GameCursor::WalkLine(int& steps, const std::function<bool(int steps, bool atLineEnd)>& stop) {
    // Plays the line to its end first, then goes back and walks the variations met on the way, the
    // last move's first. A main line of 3 moves with a 2-move variation on its second move counts
    // 1 to 3 for the main line and 4 and 5 for the variation. On true the cursor stays where stop
    // accepted; on false it is back where the walk of this line began.
    const int lineStart = GetPly();
    while (GetPly() < GetLineLength()) {
        const int before = GetPly();
        Forward();
        // Forward may leave the ply unchanged, for instance at kMaxPlies; without this test the
        // loop would not end.
        if (GetPly() == before)
            break;
        ++steps;
        if (stop(steps, GetPly() == GetLineLength()))
            return true;
    }
    while (GetPly() > lineStart) {
        // The node must be fetched before it is taken back. Afterwards the cursor stands in front
        // of it, which is where EnterVariation finds its variations. The false keeps TakeBack from
        // leaving the line being walked when its first move is undone.
        MoveNode& node = GetMove(GetPly() - 1);
        TakeBack(node, false);
        for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v) {
            if (EnterVariation(v) != 0)
                break;
            if (WalkLine(steps, stop))
                return true;
            LeaveVariation();
        }
    }
    return false;
}

int GameCursor::GetTreeIndex() {
    // The walk counts the main line's moves before any variation's: there the index is the ply.
    if (GetDepth() == 0)
        return GetPly();
    if (GetPly() == 0)
        return 0;
    // The walk starts by clearing the cursor's path, so a copy is needed both to recognise the
    // place and to return to it.
    PathStack savedWalkPath;
    savedWalkPath.Assign(path);
    const std::unique_ptr<Position> wanted(position->Clone());
    const int wantedPly = GetPly();
    GotoStart();
    int steps = 0;
    const bool found = WalkLine(steps, [&](int, bool) {
        // The position alone is not enough, since two variations can reach the same one; the path
        // tells them apart. If no step matches, the index is 0.
        return GetPly() == wantedPly && position->IsEqual(*wanted) && path.Equals(savedWalkPath);
    });
    GotoPath(savedWalkPath, wantedPly);
    return found ? steps : 0;
}

void GameCursor::GotoTreeIndex(int index, bool stopAtLineEnd) {
    GotoStart();
    int steps = 0;
    bool atLineEnd = false;
    WalkLine(steps, [&](int n, bool lineEnd) {
        // Stops one step too far, and Back(true) below then returns to the place that step was
        // played from. In a tree of 3 main moves and a variation on the second, index 3 stops on
        // the variation's first move and ends at ply 1 of the main line; with stopAtLineEnd it
        // stays at ply 3, the end of the main line.
        if (n > index)
            return true;
        atLineEnd = stopAtLineEnd && lineEnd && n >= index;
        return atLineEnd;
    });
    // Clears the depth mark on the lists entered on the way here, the same bit that TakeDepthMark
    // reads.
    for (int d = 0; d < path.GetCount(); ++d)
        if (path.At(d).lines != nullptr)
            path.At(d).lines->flags &= ~1u;
    if (!atLineEnd)
        Back(true);
}

// --- navigation ---

void GameCursor::ClearPath() {
    static const PathStack empty;
    path.Assign(empty);
}

void GameCursor::DropTopEntry() {
    // Pop writes the branch position into its argument. A scratch copy receives it, so the entry
    // goes while the cursor's own position stays as it is.
    const std::unique_ptr<Position> scratch(position->Clone());
    path.Pop(*scratch);
}

void GameCursor::GotoStart() {
    if (game == nullptr) {
        ResetToStart();
        return;
    }
    AssignPosition(position, *game->body.setup.position);
    // The set-up's position may carry a count of its own, but look-ups by ply need 0 at the start
    // of the game.
    position->plyCount = 0;
    ClearPath();
}

void GameCursor::ResetToStart() {
    // Taking the set-up's position first keeps the game's variant; SetStartPosition then puts up
    // the start. With a game this is an edit and not just a jump: the set-up is rewritten and its
    // flag cleared, while the moves are left alone.
    if (game != nullptr)
        AssignPosition(position, *game->body.setup.position);
    position->SetStartPosition();
    position->plyCount = 0;
    if (game != nullptr) {
        GameBody& body = game->body;
        if (!body.setup.isStandardStart) {
            body.setup.position->SetStartPosition();
            body.setup.startMoveNumber = 1;
            body.setup.halfMoveClock = 0;
            body.setup.isStandardStart = 1;
        }
        body.flags &= ~GameBody::kSetupFlag;
        body.SetVariantKind(*body.setup.position);
    }
    ClearPath();
}

void GameCursor::SetVariant(int variant) {
    const std::unique_ptr<Position> scratch(position->Clone());
    // Empties the position history until Pop reports that nothing is left, so that no position of
    // the former variant can come back. historyCount must go to 0 with it.
    while (historyPositions.Pop(*scratch) == 0) {
    }
    historyCount = 0;
    if (game != nullptr) {
        game->body.ResetToVariant(variant);
        AssignPosition(position, *game->body.setup.position);
    } else {
        SetupPosition setup;
        setup.SetStandard(variant);
        AssignPosition(position, *setup.position);
        setup.Free();
    }
    position->plyCount = 0;
    ClearPath();
}

void GameCursor::SetStartPosition(const Position& start) {
    if (game != nullptr) {
        GameBody& body = game->body;
        // The copy is made before GotoStart overwrites the cursor's position, so the cursor's own
        // position may be passed in. Without a game the argument is not used and the cursor goes
        // to the standard start.
        body.setup.Assign(start);
        body.flags |= GameBody::kSetupFlag;
        body.SetVariantKind(*body.setup.position);
    }
    GotoStart();
}

void GameCursor::SetupFromPosition(const SetupPosition& setup) {
    if (game != nullptr)
        game->body.SetSetupPosition(setup);
    GotoStart();
}

void GameCursor::PlayMove(const MoveNode& node) {
    if (GetPly() < kMaxPlies)
        position->DoMove(node);
}

// Does nothing at the end of the line or at kMaxPlies and reports neither, so loops that call it
// compare the ply before and after.
void GameCursor::Forward() {
    const int ply = GetPly();
    if (ply < GetLineLength() && ply < kMaxPlies)
        position->DoMove(GetMove(ply));
}

void GameCursor::Back(bool leaveVariation) {
    if (GetPly() > 0)
        TakeBack(GetMove(GetPly() - 1), leaveVariation);
}

// The node must be the one last played, because UndoMove reverses exactly that move.
void GameCursor::TakeBack(const MoveNode& node, bool leaveVariation) {
    if (GetPly() == 0)
        return;
    // Applies at the first move of a variation and also at its branch position. For a branch at
    // 10, both ply 11 and ply 10 end at ply 10 in the parent line.
    if (leaveVariation && path.GetCount() > 0 && path.Top().lines != nullptr &&
        GetPly() <= StartPly(path.Top()) + 1) {
        LeaveVariation();
        return;
    }
    // At the branch position of an entered variation the step goes back in the parent line:
    // the variation no longer applies, so its entry is dropped rather than left behind the
    // position (where it would mislead every later look-up and path walk).
    while (path.GetCount() > 0 && StartPly(path.Top()) >= GetPly())
        DropTopEntry();
    position->UndoMove(node);
}

int GameCursor::EnterVariation(int i) {
    LineList* variations = NodeAtCursor().variations;
    if (i < 0 || variations == nullptr || variations->count < i + 1)
        return 2;
    // The current position becomes the entry's branch position, and its ply the start of the new
    // line. That is why the cursor must stand in front of the move the variation replaces.
    return path.PushBranch(*position, variations, i) == 0 ? 0 : 2;
}

int GameCursor::LeaveVariation() {
    // Pop puts the branch position back into the cursor in one go, however many moves of the
    // variation were played.
    if (path.GetCount() == 0 || path.Pop(*position) != 0)
        return 2;
    return 0;
}

int GameCursor::VariationsAt(int ply) {
    if (ply < 0 || ply >= GetLineLength())
        return 0;
    const LineList* variations = GetMove(ply).variations;
    return variations != nullptr ? variations->count : 0;
}

void GameCursor::ReturnToLine(int depth, int ply) {
    // Stops if a variation cannot be left, as the depth would then no longer fall.
    while (GetDepth() > depth)
        if (LeaveVariation() != 0)
            break;
    if (GetPly() != ply)
        GotoPly(ply);
}

int GameCursor::StartNewVariation() {
    // At the end of a line the node at the cursor is endNode, which belongs to no line: a
    // variation added there would be lost.
    if (GetPly() >= GetLineLength())
        return 1;
    // The stored forms read variations down to this depth only: a deeper one could be written
    // but never read back. The bound also keeps every walk over the tree shallow.
    if (GetDepth() >= GameBody::kMaxReadDepth)
        return kVariationTooDeep;
    MoveNode& node = GetMove(GetPly());
    if (node.AddVariation(MoveLine()) != 0)
        return 1;
    if (node.variations == nullptr)
        return 2;
    // AddVariation puts the new line last, hence the index. The cursor then stands at the end of
    // an empty line, ready for a move to be appended.
    return EnterVariation(node.variations->count - 1);
}

void GameCursor::GotoPly(int ply) {
    // Clamped against the line entered now, before any entry is dropped. With a branch at 10 and
    // the line ending at 14, ply 99 becomes 14, ply 12 is replayed from the branch position, and
    // ply 10 drops the variation and ends in the parent line.
    const int target = std::max(0, std::min(ply, GetLineLength()));
    while (path.GetCount() > 0 && StartPly(path.Top()) >= target)
        DropTopEntry();
    if (path.GetCount() > 0) {
        AssignPosition(position, *path.Top().branchPosition);
    } else {
        GotoStart();
    }
    while (GetPly() < target) {
        const int before = GetPly();
        Forward();
        if (GetPly() == before)
            break;
    }
}

void GameCursor::GotoEnd() {
    GotoPly(GetLineLength());
}

void GameCursor::GotoPath(const PathStack& other, int ply) {
    // This clears the cursor's path, so the argument must be a copy and not that path itself. Of
    // its entries just the start ply and the variation index are used; the lists are looked up
    // again in the tree.
    GotoStart();
    for (int d = 0; d < other.GetCount(); ++d) {
        const PathEntry& entry = other.At(d);
        const int start = StartPly(entry);
        while (GetPly() < start && GetPly() < GetLineLength()) {
            const int before = GetPly();
            Forward();
            if (GetPly() == before)
                break;
        }
        // If a variation is missing, the rest of the path is given up and the cursor goes towards
        // the ply along the line reached so far.
        if (EnterVariation(entry.index) != 0)
            break;
    }
    while (GetPly() < ply && GetPly() < GetLineLength()) {
        const int before = GetPly();
        Forward();
        if (GetPly() == before)
            break;
    }
}

bool GameCursor::SearchLevel(int remaining, const Position& wanted, bool& anyVariations) {
    // remaining is the number of variations still to be entered. At 0 the positions along this
    // line are compared; above 0 the line is just walked to reach its variations.
    if (remaining == 0) {
        if (SamePlacement(*position, wanted))
            return true;
        while (GetPly() < GetLineLength()) {
            // Noted before the step, while the node is still the next one. It tells FindPosition
            // whether a deeper level is worth a pass.
            anyVariations = anyVariations || GetMove(GetPly()).variations != nullptr;
            const int before = GetPly();
            Forward();
            if (GetPly() == before)
                return false;
            if (SamePlacement(*position, wanted))
                return true;
        }
        return false;
    }
    for (;;) {
        const int ply = GetPly();
        LineList* variations = ply < GetLineLength() ? GetMove(ply).variations : nullptr;
        for (int v = 0; variations != nullptr && v < variations->count; ++v) {
            if (EnterVariation(v) != 0)
                break;
            // The branch position belongs to the parent line, so the search goes on after the
            // variation's first move. An empty variation leaves the ply unchanged and is skipped.
            Forward();
            if (GetPly() > ply && SearchLevel(remaining - 1, wanted, anyVariations))
                return true;
            // The failed search has left the variations it entered itself but stands somewhere
            // along this one; popping it brings back the branch position for the next.
            LeaveVariation();
        }
        if (ply >= GetLineLength())
            return false;
        Forward();
        if (GetPly() == ply)
            return false;
    }
}

bool GameCursor::FindPosition(const Position& wanted) {
    // Passes go by depth, so a match in the main line wins over one in a variation. When a pass
    // sees no variations, no deeper level exists and the search ends.
    for (int level = 0; level <= kMaxPlies; ++level) {
        GotoStart();
        bool anyVariations = false;
        if (SearchLevel(level, wanted, anyVariations))
            return true;
        if (!anyVariations)
            break;
    }
    // A failed search ends at the start, not where the cursor stood before; a caller that needs
    // that place must save it first.
    GotoStart();
    return false;
}
