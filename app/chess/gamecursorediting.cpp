// The editing operations of GameCursor: adding moves, deleting, promoting, inserting and
// exchanging variations, and changing the game's start.
#include <memory>
#include <string>

#include "app/chess/classicalposition.h"
#include "app/chess/gamebody.h"
#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"

namespace {

// Text key under which DeleteRemainingMoves reads and writes the comment it carries back to an
// earlier move.
constexpr int kCursorCommentKey = 7;
// Comments shorter than this, or without "/", are not carried by DeleteRemainingMoves.
constexpr unsigned kCarriedCommentLength = 16;
constexpr std::uint8_t kPromotionQueen = 2;

// Refusal of a promotion or deletion, as the 16-bit negative value callers test for.
constexpr int kFailed = -1;
// AddMove answers this when a new variation cannot be started or the current path entry has no
// line list; its other refusals answer 1.
constexpr int kNoVariation = 19;

// The length is tested first, so an empty text never gets indexed at -1.
bool EndsWith(const SString& text, char c) {
    return text.Len() > 0 && text[text.Len() - 1] == c;
}

// A variation of the line (after its first move) has variations of its own.
bool BranchesFurther(const MoveLine& line) {
    // Node 0 is left out because its variations branch from the same position as the line itself:
    // they are alternatives to the line, not branches inside it.
    for (int j = 1; j < line.count; ++j)
        if (line.nodes[j].variations != nullptr)
            return true;
    return false;
}

} // namespace

// Only the squares and the promotion piece are taken over; the rest of the node is worked out
// again from the cursor's position.
int GameCursor::AddMove(const Move& move, int mode) {
    return AddMove(move.from, move.to, move.promotion, mode);
}

// Annotations and variations of the given node are not copied, so adding a node from another game
// brings over the bare move.
int GameCursor::AddMove(const MoveNode& node, int mode) {
    return AddMove(node.from, node.to, node.promotion, mode);
}

// Reads the current position, so it has to run before the move is played on that position.
void GameCursor::CompleteNode(MoveNode& node, int from, int to, int promotion) const {
    node.from = static_cast<std::uint8_t>(from);
    node.to = static_cast<std::uint8_t>(to);
    node.promotion = static_cast<std::uint8_t>(promotion);
    Position::CompleteMove(*position, node);
    // Tested after CompleteMove, so that a promotion flag set there counts.
    if ((node.special & MoveFlag::kPromotion) && node.promotion == 0)
        node.promotion = kPromotionQueen;
}

// Adds a blank node only when the cursor stands exactly at the end of its line. Null means
// refusal, and then neither the line nor the cursor has changed. The caller must fill the node in
// and play it.
MoveNode* GameCursor::AppendEmptyNode() {
    if (game == nullptr)
        return nullptr;
    const int ply = GetPly();
    // The last ply at which a node can be added is kMaxPlies - 1, which keeps a line within
    // kMaxPlies moves.
    if (ply > kMaxPlies - 1)
        return nullptr;
    const bool inVariation = path.GetCount() > 0;
    const PathEntry* top = inVariation ? &path.Top() : nullptr;
    if (inVariation && top->lines == nullptr)
        return nullptr;
    MoveLine& line = inVariation ? top->lines->At(top->index) : game->body.mainLine;
    // Plies count from the start of the game, nodes from the start of their line. With a variation
    // starting at ply 10 and the cursor at ply 13 the index is 3, which fits only if the variation
    // holds exactly three nodes.
    const int index = inVariation ? ply - StartPly(*top) : ply;
    if (index != line.count)
        return nullptr;
    // The node is made in its place at the end of the line: out of memory nothing has changed.
    return line.AppendEmpty();
}

// The move is played first because the text is written from the position after it. The node must
// already be complete.
void GameCursor::PlayAppended(MoveNode& node) {
    position->DoMove(node);
    if (game->body.makeTexts)
        game->body.WriteNodeText(*position, node);
}

MoveNode* GameCursor::AppendMove(int from, int to, int promotion) {
    MoveNode* node = AppendEmptyNode();
    if (node == nullptr)
        return nullptr;
    CompleteNode(*node, from, to, promotion);
    PlayAppended(*node);
    return node;
}

// Shortcut for callers that already know the moving and the captured piece: CompleteMove is
// skipped and the node is filled by hand. The only flags it can set are capture and double step,
// so promotions, castling and en passant need AppendMove. Positions that are not chess positions
// take that route anyway.
MoveNode* GameCursor::AppendPlainMove(int from, int to, int piece, int captured) {
    const ChessPosition* chess = position != nullptr ? position->AsChessPosition() : nullptr;
    if (chess == nullptr)
        return AppendMove(from, to, 0);
    MoveNode* node = AppendEmptyNode();
    if (node == nullptr)
        return nullptr;
    node->from = static_cast<std::uint8_t>(from);
    node->to = static_cast<std::uint8_t>(to);
    node->piece = static_cast<std::uint8_t>(piece);
    node->captured = static_cast<std::uint8_t>(captured);
    // A pawn going from e2 to e4 changes rank by 2 and gets the flag; the two differences cover
    // both colours.
    const bool doubleStep =
        Piece::KindOf(piece) == Piece::kPawn &&
        (RankOfSquare(to) - RankOfSquare(from) == 2 || RankOfSquare(from) - RankOfSquare(to) == 2);
    node->special = static_cast<std::uint8_t>((captured != 0 ? MoveFlag::kCapture : 0) |
                                              (doubleStep ? MoveFlag::kDoubleStep : 0));
    // These are the values from before the move, so they are copied before PlayAppended advances
    // the position.
    node->oldEnPassant = chess->enPassantFile;
    node->oldCastling = chess->castlingRights;
    PlayAppended(*node);
    return node;
}

// Completes the move, picks the line it belongs to, then plays it and stores it there. At the end
// of a line the mode is ignored and the move is simply added. Inside a line the mode decides
// between overwriting the rest, replacing an existing variation or its first move, and starting a
// new variation. Answers 0 when the move was added.
int GameCursor::AddMove(int from, int to, int promotion, int mode) {
    if (game == nullptr || GetPly() > kMaxPlies - 1)
        return 1;
    MoveNode node;
    // Completed before any change of line. The node stays valid afterwards because a variation is
    // entered at the position it branches from.
    CompleteNode(node, from, to, promotion);

    bool revalidate = false;
    if (GetPly() < GetLineLength()) {
        if (mode == kModeAsk)
            mode = askMode != nullptr ? askMode->OnNewMoveQuestion(*this) : 0;
        if (mode == kModeCancel)
            return 1;
        if (mode != kModeOverwrite) {
            // The low six bits hold a zero-based variation index, so 2 picks the third variation.
            // If there is no such variation, the cursor stays in the current line and the
            // replacement happens there.
            const int d = mode & 0x3F;
            const LineList* variations = NodeAtCursor().variations;
            const int count = variations != nullptr ? variations->count : 0;
            if (mode & kModeReplaceVariation) {
                if (count > d)
                    EnterVariation(d);
            } else if (mode & kModeReplaceFirstMove) {
                if (count > d)
                    EnterVariation(d);
                // Here the moves after the replaced one are kept as far as they still work after
                // the new move, instead of being dropped.
                revalidate = true;
            } else if (StartNewVariation() != 0) {
                if (FeedBackManager* feedback = GetFeedBackManager())
                    feedback->SetMainWindowTitle("Couldn't start line");
                return kNoVariation;
            }
            if (path.GetCount() > 0 && path.Top().lines != nullptr)
                path.Top().lines->flags &= ~1u;
        }
    }
    // The target line is checked before the move is played, so that a refusal leaves the
    // cursor where it was.
    const bool inVariation = path.GetCount() > 0;
    if (inVariation && path.Top().lines == nullptr)
        return kNoVariation;
    MoveLine& line = GetCurrentLine();
    const int index = inVariation ? GetPly() - StartPly(path.Top()) : GetPly();
    // Only a revalidation replays from the position before the move.
    const std::unique_ptr<Position> before(revalidate ? position->Clone() : nullptr);
    position->DoMove(node);
    if (game->body.makeTexts)
        game->body.WriteNodeText(*position, node);
    if (revalidate) {
        // Revalidation empties the texts of the moves it keeps.
        line.ReplaceAndRevalidate(*before, node, index);
        game->body.FillAllTexts();
    } else {
        // At the end of a line nothing follows the index, so the same call serves as a plain
        // append.
        line.ReplaceFrom(node, index);
    }
    return 0;
}

// Takes over the other game's start, then replays the line its cursor is in, from ply 0 to the end
// of that line. The result is one flat line without variations or annotations. kModeOverwrite
// keeps AddMove from asking questions or opening variations. Without a set-up start, the other
// cursor must have a position.
void GameCursor::CopyLineFrom(GameCursor& other) {
    if (other.game != nullptr && (other.game->body.flags & GameBody::kSetupFlag))
        SetupFromPosition(other.game->body.setup);
    else
        SetVariant(other.position->GetVariant());
    const int length = other.GetLineLength();
    for (int i = 0; i < length; ++i)
        AddMove(other.GetMove(i), kModeOverwrite);
}

// Cuts the current line at the cursor. Before the cut, a long comment containing "/" and an
// embedded game on the last move are handed to the last move that stays.
int GameCursor::DeleteRemainingMoves() {
    if (GetPly() >= GetLineLength())
        return 0;
    MoveLine& line = GetCurrentLine();
    // Number of nodes of this line that remain. With 0 there is no earlier move in the line to
    // receive anything, so nothing is carried.
    const int i = path.GetCount() > 0 ? GetPly() - StartPly(path.Top()) : GetPly();
    if (i > 0 && line.count > 1) {
        const MoveNode& last = line.nodes[line.count - 1];
        MoveNode& target = line.nodes[i - 1];
        const SString carried =
            last.annotations != nullptr ? last.annotations->GetText(kCursorCommentKey) : SString();
        if (carried.Search('/') != StringNotFound && carried.Len() > kCarriedCommentLength) {
            SString text = carried;
            // The suffix is the full-move number of the line's end: 41 plies give (41 + 1) / 2 =
            // 21 and thus " (21)", 40 plies give 20. A text already ending in ")" gets no further
            // number.
            if (!EndsWith(text, ')')) {
                text += " (";
                text += (GetLineLength() + 1) / 2;
                text += ")";
            }
            if (target.annotations == nullptr)
                target.annotations = new MoveAnnoBlock;
            const SString old = target.annotations->GetText(kCursorCommentKey);
            // A comment already on the receiving move is kept behind the carried one.
            if (old.Len() > 0) {
                text += " ";
                text += old;
            }
            target.annotations->SetText(text, 0, kCursorCommentKey);
        }
        if (last.annotations != nullptr && last.annotations->HasEmbeddedGame()) {
            const AnnoObject* embedded = last.annotations->GetEmbeddedGame();
            if (target.annotations == nullptr)
                target.annotations = new MoveAnnoBlock;
            // A receiving move that has its own embedded game keeps it; the carried game is then
            // put as text in front of the comment, which may already include the comment carried
            // above.
            if (target.annotations->HasEmbeddedGame()) {
                SString text = embedded->ToText();
                text += " ";
                text += target.annotations->GetText(kCursorCommentKey);
                target.annotations->SetText(text, 0, kCursorCommentKey);
            } else {
                // Cloned because the original belongs to a node that the truncation below removes.
                target.annotations->SetEmbeddedGame(embedded->Clone());
            }
        }
    }
    line.Truncate(i, false);
    return 0;
}

// The body is emptied before GotoStart, so that the cursor ends up at the start of the emptied
// game.
void GameCursor::ClearGame() {
    if (game != nullptr)
        game->body.Clear();
    GotoStart();
}

void GameCursor::RemoveAllAnnotations() {
    if (game != nullptr)
        game->body.RemoveAnnotations(-1, true);
}

// Removes the variation the cursor is in and leaves the cursor in the line it branched from. In
// the main line it does nothing and answers 0.
int GameCursor::DeleteVariation() {
    if (path.GetCount() == 0)
        return 0;
    LineList* lines = path.Top().lines;
    if (lines == nullptr)
        return kFailed;
    const int index = path.Top().index;
    // The list and index were copied out first because leaving the variation gives up the path
    // entry that held them.
    LeaveVariation();
    lines->At(index).Truncate(0, true);
    lines->Remove(index);
    MoveNode& node = NodeAtCursor();
    // An emptied list is freed, since BranchesFurther takes any non-null list for a branch. The
    // pointer comparison makes sure the list really belongs to this node.
    if (lines->count == 0 && node.variations == lines)
        node.FreeVariations();
    return 0;
}

// Looks backwards from the cursor, without the variation's first move, for the nearest move having
// a variation that branches again. If one is found, only the line's continuation from there is
// deleted, and the last variation takes its place; otherwise the whole variation goes.
int GameCursor::DeleteVariationOrTail() {
    if (path.GetCount() == 0)
        return 0;
    if (path.Top().lines == nullptr)
        return kFailed;
    const int a = GetPly();
    const int s = StartPly(path.Top());
    for (int i = a - 1; i > s; --i) {
        const int c = GetVariationCount(i);
        if (c <= 0)
            continue;
        GotoPly(i);
        LineList* variations = GetMove(i).variations;
        bool further = false;
        for (int k = 0; k < c && !further; ++k)
            further = BranchesFurther(variations->At(k));
        if (!further)
            continue;
        // Promotion puts the old continuation into the slot the promoted variation had, so the
        // same index is entered twice. With line A B C and variations X and Y to B, entering 1 and
        // promoting gives A Y with variations X and B C; entering 1 again and deleting removes B
        // C.
        if (EnterVariation(c - 1) != 0 || PromoteVariation() != 0 || EnterVariation(c - 1) != 0 ||
            DeleteVariation() != 0) {
            GotoPly(a);
            return kFailed;
        }
        return 0;
    }
    GotoPly(a);
    return DeleteVariation();
}

// Finds the line that the current variation branches from, and its starting ply. The path must not
// be empty: one entry means the main line, more mean the line of the entry below the top.
MoveLine* GameCursor::ParentLine(int& parentStart) {
    parentStart = 0;
    if (path.GetCount() == 1)
        return game != nullptr ? &game->body.mainLine : nullptr;
    const PathEntry& below = path.At(path.GetCount() - 2);
    if (below.lines == nullptr || below.index >= below.lines->count)
        return nullptr;
    parentStart = StartPly(below);
    return &below.lines->At(below.index);
}

// Exchanges the current variation with the parent's moves from the branch point on, keeping the
// cursor at the same ply. With parent A B C D and variation X Y at index 2, the parent becomes A B
// X Y and C D becomes a variation to X.
int GameCursor::PromoteVariation() {
    if (path.GetCount() == 0)
        return 0;
    const PathEntry& top = path.Top();
    int parentStart = 0;
    MoveLine* parent = ParentLine(parentStart);
    if (top.lines == nullptr || top.index >= top.lines->count || parent == nullptr)
        return kFailed;
    MoveLine& variation = top.lines->At(top.index);
    // Index in the parent of the move the variation replaces: a variation from ply 14 in a parent
    // starting at ply 10 gives 4. It must name an existing node, because that node holds the
    // variation list.
    const int k = StartPly(top) - parentStart;
    if (k < 0 || k >= parent->count || variation.count == 0)
        return kFailed;
    const int ply = GetPly();

    MoveLine continuation;
    continuation.MoveFrom(*parent, k);
    // The variation's first node may carry alternatives of its own; they branch at the same
    // position as the list it takes over, so they join that list instead of being freed.
    LineList* own = variation.nodes[0].variations;
    variation.nodes[0].variations = nullptr;
    variation.nodes[0].TakeVariations(continuation.nodes[0]);
    if (own != nullptr) {
        for (int v = 0; v < own->count; ++v)
            variation.nodes[0].AddVariation(own->lines[v]);
        delete own;
    }
    parent->AppendFrom(variation, 0);
    // The slot emptied by the append now receives the old continuation, so the other variations
    // keep their indexes.
    variation.MoveFrom(continuation, 0);

    // The parent now contains the promoted moves, so going back to the saved ply reaches the same
    // position as before.
    LeaveVariation();
    if (GetPly() != ply)
        GotoPly(ply);
    return 0;
}

int GameCursor::SwapVariations(int i, int j) {
    LineList* variations = NodeAtCursor().variations;
    if (variations == nullptr || variations->Swap(i, j) != 0)
        return kFailed;
    return 0;
}

// Works only from the start of a variation and answers 1 on refusal. The line and branch position
// are read from the top path entry, which is dropped only after the insertion has succeeded.
int GameCursor::InsertVariationIntoGame() {
    if (!IsAtVariationStart() || GetPly() == 0 || GetVariationCount(GetPly() - 1) < 0)
        return 1;
    int parentStart = 0;
    MoveLine* parent = ParentLine(parentStart);
    const PathEntry& top = path.Top();
    if (parent == nullptr || top.lines == nullptr)
        return 1;
    const int k = StartPly(top) - parentStart;
    if (parent->InsertLine(*top.branchPosition, top.lines->At(top.index), k) != 0)
        return 1;
    game->body.FillAllTexts();
    DropTopEntry();
    SavePosition();
    return 0;
}

// Like promotion, but a variation shorter than the moves it replaces first gets the parent's tail
// spliced in. With 10 parent nodes, k = 4 and a variation of 2, 2 < 6 and the splice is done; with
// 6 or more it is promoted as it stands.
int GameCursor::ExchangeMoves() {
    if (!IsAtVariationStart() || GetPly() == 0 || GetVariationCount(GetPly() - 1) < 0)
        return 1;
    int parentStart = 0;
    MoveLine* parent = ParentLine(parentStart);
    const PathEntry& top = path.Top();
    if (parent == nullptr || top.lines == nullptr)
        return 1;
    const int k = StartPly(top) - parentStart;
    MoveLine& variation = top.lines->At(top.index);
    if (variation.count < parent->count - k &&
        parent->SpliceTail(*top.branchPosition, variation, k) != 0)
        return 1;
    game->body.FillAllTexts();
    return PromoteVariation() == 0 ? 0 : 1;
}

int GameCursor::MakeCurrentPositionStart() {
    if (GetPly() == 0 || game == nullptr)
        return 0;
    const int ply = GetPly();
    // Each promotion takes one entry off the path, so the loop ends with the cursor's moves in the
    // main line. Promotions made before a failure remain.
    while (path.GetCount() > 0)
        if (PromoteVariation() != 0)
            return kFailed;
    GotoPly(ply);
    MoveLine rest;
    // Moves the nodes from the cursor on out and back in as the whole main line: of 30 moves with
    // the cursor at ply 12, the last 18 remain.
    rest.MoveFrom(game->body.mainLine, ply);
    game->body.mainLine.MoveFrom(rest, 0);
    SetupPosition setup;
    MakeSetupFromCurrent(setup);
    SetupFromPosition(setup);
    setup.Free();
    return 0;
}

// Converts the cursor's position and, where needed, the game's start to classical chess, then
// replays the main line from that start. The history is cleared first, even if the position then
// turns out not to be convertible.
void GameCursor::ConvertToClassical() {
    ClearHistoryAndSaved();
    const auto* chess = dynamic_cast<const ChessPosition*>(position);
    Position* classical = chess != nullptr ? chess->ToClassical() : nullptr;
    if (classical == nullptr)
        return;
    delete position;
    position = classical;
    if (game == nullptr)
        return;
    GameBody& body = game->body;
    // A rule-less game always starts from its own (set-up) board, so its start is converted
    // as well even when the set-up flag is clear; otherwise the cursor would fall back to the
    // rule-less start position at the next GotoStart.
    const auto* start = dynamic_cast<const ChessPosition*>(body.setup.position);
    if ((body.flags & GameBody::kSetupFlag) || body.GetVariant() != Variant::kClassical) {
        Position* converted = start != nullptr ? start->ToClassical() : nullptr;
        if (converted != nullptr) {
            delete body.setup.position;
            body.setup.position = converted;
            body.setup.isStandardStart = 0;
            body.setup.startMoveNumber = 1;
            body.flags |= GameBody::kSetupFlag;
            body.SetVariantKind(*converted);
        }
    }
    GotoStart();
    // The replay runs on a copy, so the cursor itself stays at the start.
    const std::unique_ptr<Position> replay(position->Clone());
    NotationSymbols writer(&body.setup);
    ReplayLine(body.mainLine, *replay, writer);
}

// Traces the piece on each given square back through the moves before the cursor. For a knight on
// e5 that went g1-f3-e5, the first arrow is f3-e5 in colour 1 and the next g1-f3 in colour 2.
ArrowList GameCursor::PiecePathArrows(const SquareList& squares) {
    ArrowList arrows;
    for (std::uint16_t e = 0; e < squares.GetCount(); ++e) {
        int tracked = squares.GetAt(e).square;
        std::uint8_t colour = 1;
        for (int ply = GetPly() - 1; ply >= 0; --ply) {
            const MoveNode& node = GetMove(ply);
            // Going backwards, the first move found that ends on the tracked square is the one
            // that brought the present piece there.
            if (node.to != tracked)
                continue;
            arrows.Add({colour, node.from, static_cast<std::uint8_t>(tracked)});
            tracked = node.from;
            colour = colour == 1 ? 2 : 1;
        }
    }
    return arrows;
}
