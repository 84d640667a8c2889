/*
 * Rebuilds the opening-tree pane's move lists from the game cursor's position, and turns keys,
 * wheel steps and selections into cursor moves and tree writes. Recompute clears and refills the
 * lists, and Refresh runs it before updating the child windows, which read the same lists. Playing
 * a move commits the edited weights first, then moves the cursor or hands the move to a callback,
 * and CallChanged refreshes before it notifies. Cursor, book and tree are plain pointers that may
 * be null. Lookups and writes work on the position a move reaches, built on a clone so the
 * cursor's own position stays untouched.
 */
#include "app/panes/tree/treenotawindow.h"

#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/treeweeder.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/movelist.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/retractlist.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/fontdialog.h"
#include "app/engines/bookmanager.h"
#include "app/panes/tree/treebottomwindow.h"
#include "app/panes/tree/treelistwindow.h"
#include "app/panes/tree/treeoptionsdialog.h"
#include "app/panes/tree/treesort.h"
#include "app/panes/tree/treetopwindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/settings/treeparams.h"
#include "framework/draw/texture.h"
#include "framework/window/inputevent.h"
#include "framework/window/scrollbar.h"

#include <algorithm>
#include <vector>

namespace {

// The style of the list's scroll bar.
constexpr int kScrollBarStyle = 8192;
// The second symbol of a move the pane learnt into a tree whose book flag 0x01 is set.
constexpr std::uint8_t kLearnedSecondSymbol = 7;
// Insertion of a move the game does not hold: as a new variation.
constexpr int kInsertAsVariation = 0x200;
// Keys of the framework's key table.
constexpr std::uint16_t kKeyDown = 1024;
constexpr std::uint16_t kKeyUp = 1025;
constexpr std::uint16_t kKeyLeft = 1026;
constexpr std::uint16_t kKeyRight = 1027;
constexpr std::uint16_t kKeyHome = 1028;
constexpr std::uint16_t kKeyEnd = 1029;

// Text and symbols are not carried over; QueryInto completes the node and writes its text
// afterwards.
MoveNode NodeOf(const CompactMove& move) {
    MoveNode node;
    node.from = move.from;
    node.to = move.to;
    node.special = move.special;
    node.promotion = move.promotion;
    return node;
}

// Compares with SameTreeMove, so two entries that differ just in text or symbols count as the same
// move.
bool ListHolds(const NotaStatistic& list, const MoveNode& move) {
    for (int i = 0; i < list.count; ++i)
        if (SameTreeMove(list.moves[i], move))
            return true;
    return false;
}

} // namespace

// The special bits must match first, so testing the promotion bit of one move covers both. Without
// that bit, differing promotion fields are ignored.
bool SameTreeMove(const MoveNode& a, const MoveNode& b) {
    return a.from == b.from && a.to == b.to && a.special == b.special &&
           ((a.special & MoveFlag::kPromotion) == 0 || a.promotion == b.promotion);
}

// The tree comes from the book, so a null book leaves both null. The scroll bar is made here, the
// header and list windows in Init.
TreeNotaWindow::TreeNotaWindow(Window* parent, GameCursor* cursor, RtgBook* book,
                               TreeParams& params)
    : Window(parent, 0, WinKindChild), params(params), cursor(cursor), book(book),
      tree(book ? book->GetTree() : nullptr), sortKey(params.Sort) {
    scrollBar = std::make_unique<ScrollBar>(this, kScrollBarStyle);
}

// Pending weight edits are written while the list window still exists, so a non-null tree must
// outlive the pane.
TreeNotaWindow::~TreeNotaWindow() {
    params.Sort = static_cast<std::int16_t>(sortKey);
    if (list)
        list->CommitWeights();
}

// The order matters: ShowBottom copies the background brush set first, and SetFont reaches the
// child windows created before it. Until the formatter is made at the end, Recompute returns early
// with empty lists.
void TreeNotaWindow::Init(const Font& font) {
    ChangeBackgroundBrush(Brush(Color(ColorButtonFace)));
    top = CreateTop();
    list = CreateList();
    list->SetLists(treeMoves, retroMoves, gameMoves);
    list->SetMoveMarks(moveMarks);
    ShowBottom(params.BottomWin);
    SetFont(font);
    top->Show();
    list->Show();
    scrollBar->Show();
    if (cursor)
        formatter = std::make_unique<NotationSymbols>(&cursor->GetSetupPosition());
    else
        formatter = std::make_unique<NotationSymbols>();
}

void TreeNotaWindow::SetFont(const Font& font) {
    paneFont = font;
    paneFont.ChangeTransparent(true);
    paneFont.ChangeColor(Color(ColorWindowText));
    ChangeFont(paneFont);
    // The lower bound of 1 keeps rows from collapsing if the text measures zero. A text height of
    // 16 gives rows of 18 pixels, or 2 * 16 + 4 = 36 with "Next", where a row also holds the
    // replies.
    const int height = std::max(GetTextSize("Xg", 0, 2).Height(), 1);
    rowHeight = params.Next ? 2 * height + 4 : height + 2;
    // Measures with the font ChangeFont has just set, so it has to come after that call.
    columns = TreeColumns::Measure(
        GetTextSize(" ", 0, 1).Width(),
        [this](const char* text) { return GetTextSize(text, 0, SString(text).Len()).Width(); },
        params.Elos);
    if (top)
        top->SetFont(paneFont);
    if (list)
        list->SetFont(paneFont);
    if (bottom)
        bottom->SetFont(paneFont);
    // Before the pane has a size there is nothing to place; Resize lays it out later.
    if (GetSizePixel().Width() > 0)
        Layout();
}

bool TreeNotaWindow::ChooseFont() {
    Font chosen(paneFont);
    if (!PickFont(chosen, false))
        return false;
    // SetFont adjusts its own copy, so the setting below stores the font as picked, without the
    // forced transparency and text colour.
    SetFont(chosen);
    if (ChessParams* chess = GetChessSettings())
        chess->TreeFnt = chosen;
    Layout();
    if (top)
        top->Invalidate();
    Refresh();
    return true;
}

bool TreeNotaWindow::ApplySettings() {
    if (!RunTreeOptions(tree, params))
        return false;
    // A result pane that stays keeps the row it shows.
    if ((bottom != nullptr) != params.BottomWin)
        ShowBottom(params.BottomWin);
    // The row height follows "Next" and the columns "Elos": both are measured with the font.
    SetFont(paneFont);
    Layout();
    if (top)
        top->Invalidate();
    Refresh();
    return true;
}

Color TreeNotaWindow::BackgroundOf(const Texture& texture) {
    // A shade lighter than the texture, so the lists stand out on true-colour displays.
    const Color base = texture.GetColor();
    // The colour takes its channels in the 16-bit scale.
    const auto lighter = [](unsigned char channel) {
        // The cap applies before the shift: 200 becomes 210 and then 53760, while 250 would become
        // 262 and is held at 255. Uncapped, 262 << 8 would no longer fit in 16 bits.
        return std::min(255u, static_cast<unsigned>(channel * 1.05)) << 8;
    };
    return Color(lighter(base.Get8BitRed()), lighter(base.Get8BitGreen()),
                 lighter(base.Get8BitBlue()));
}

void TreeNotaWindow::SetTexture(const Texture& texture) {
    const Brush brush(BackgroundOf(texture));
    ChangeBackgroundBrush(brush);
    // The casts give the braced list a single element type. Windows that do not exist are skipped;
    // a result pane made later takes this brush in ShowBottom.
    for (Window* child : {static_cast<Window*>(top.get()), static_cast<Window*>(list.get()),
                          static_cast<Window*>(bottom.get())})
        if (child)
            child->ChangeBackgroundBrush(brush);
    scrollBar->ChangeBackgroundTexture(texture);
    Invalidate();
}

// Any existing result pane is destroyed first, so switching on while it is on gives a new pane
// that has lost its row. The setting follows each call, including the one Layout makes when the
// height is too small.
void TreeNotaWindow::ShowBottom(bool on) {
    bottom.reset();
    if (on) {
        bottom = CreateBottom();
        bottom->ChangeBackgroundBrush(GetBackgroundBrush());
        bottom->SetFont(paneFont);
        bottom->Show();
    }
    params.BottomWin = on;
    if (GetSizePixel().Width() > 0)
        Layout();
}

void TreeNotaWindow::Resize() {
    Layout();
}

// Stacks header, separator, list, separator and result pane from top to bottom. The last step
// recomputes the scroll state, since it needs the list's new size.
void TreeNotaWindow::Layout() {
    const Size size = GetSizePixel();
    const int g = kSeparatorWidth;
    // ShowBottom(false) removes the pane and calls Layout again when the width is positive. That
    // second run finds no result pane and finishes the work, so this one must stop here.
    if (size.Height() < kMinHeightWithResults && bottom) {
        ShowBottom(false);
        return;
    }
    headerHeight = top ? top->PreferredHeight() : 0;
    const int resultHeight = bottom ? std::max((rowHeight + 5) * 2, bottom->PreferredHeight()) : 0;
    // The extra 4 is the gap above the result pane. With g = 4, a header of 40, results of 60 and
    // a height of 400, the list gets 400 - 8 - 60 - 40 - 4 = 288, and the result pane starts at
    // 340 and ends exactly at 400.
    const int listHeight = std::max(size.Height() - 2 * g - resultHeight - headerHeight - 4, 0);
    if (top)
        top->SetPosSizePixel(Point(0, 0), Size(size.Width(), headerHeight));
    if (list)
        list->SetPosSizePixel(Point(0, headerHeight + g),
                              Size(std::max(size.Width() - kScrollBarWidth, 0), listHeight));
    scrollBar->SetPosSizePixel(Point(size.Width() - kScrollBarWidth, headerHeight + g),
                               Size(kScrollBarWidth, listHeight));
    if (bottom)
        bottom->SetPosSizePixel(Point(4, headerHeight + listHeight + 2 * g + 4),
                                Size(std::max(size.Width() - 8, 0), resultHeight));
    lowerSeparator = headerHeight + g + listHeight;
    if (list)
        list->RecomputeScroll();
}

void TreeNotaWindow::Paint(const CRectangle& /*area*/) {
    Recompute();
    const int width = GetSizePixel().Width();
    ChangePen(Pen(Color(ColorGray)));
    // Both positions come from the latest Layout; the lower strip is drawn even when there is no
    // result pane below it.
    for (int y : {headerHeight, lowerSeparator}) {
        Erase(Color(ColorButtonFace), CRectangle(0, y, width, y + kSeparatorWidth));
        DrawLine(Point(0, y), Point(width, y));
    }
}

// Recompute reloads the edit weights from the tree list, so callers that want to keep pending
// edits call CommitWeights first, as PlayMove and SetSortKey do. The result says whether a tree is
// open, not whether it knows the position.
bool TreeNotaWindow::Refresh() {
    Recompute();
    if (list) {
        list->RecomputeScroll();
        list->Invalidate();
    }
    if (top) {
        top->SetTotals(totals);
        top->PaintTotals();
    }
    if (bottom)
        bottom->Invalidate();
    return tree != nullptr;
}

void TreeNotaWindow::SetBook(RtgBook* newBook) {
    book = newBook;
    tree = book ? book->GetTree() : nullptr;
    if (top)
        top->Invalidate();
    Refresh();
}

// The formatter is built on the cursor's setup position, so a new cursor needs a new formatter
// before Refresh formats any move.
void TreeNotaWindow::SetCursor(GameCursor* newCursor) {
    cursor = newCursor;
    if (cursor)
        formatter = std::make_unique<NotationSymbols>(&cursor->GetSetupPosition());
    Refresh();
}

// One flag governs both playing moves from the pane and editing in the list.
void TreeNotaWindow::SetDisplayFlags(std::uint32_t flags) {
    navigationAllowed = (flags & kNavigationFlag) != 0;
    if (list)
        list->SetEditingAllowed(navigationAllowed);
}

// The pointer tests come first because the later conditions dereference them. A tree of another
// chess variant counts as not writable, just as Recompute does not query it for moves.
bool TreeNotaWindow::IsTreeWritable() const {
    return !editingEnded && tree && cursor && cursor->position &&
           tree->GetVariant() == cursor->position->GetVariant() && (tree->GetAccessMode() & 2);
}

int TreeNotaWindow::GetSideToMove() const {
    return cursor && cursor->position ? cursor->position->GetSideToMove() : 0;
}

SString TreeNotaWindow::NumberedMoveText(const MoveNode& move) const {
    if (!cursor || !cursor->position || !formatter)
        return NotationSymbols::FigurineToText(SString(move.text), false);
    // The pane draws with a text font: figurines become the interface's piece letters.
    return NotationSymbols::FigurineToText(
        formatter->FormatMoveAt(*cursor->position, move, cursor->GetPly()), false);
}

// The reply belongs to the position after the move, so it is formatted there and one ply later: at
// ply 4 the tree move is numbered for ply 4 and its reply for ply 5.
SString TreeNotaWindow::NumberedReplyText(const MoveNode& move, const MoveNode& reply) const {
    const ChessPosition* position =
        cursor && cursor->position ? cursor->position->AsChessPosition() : nullptr;
    if (!position || !formatter)
        return NotationSymbols::FigurineToText(SString(reply.text), false);
    std::unique_ptr<ChessPosition> after(position->CloneChess());
    after->DoMove(move);
    return NotationSymbols::FigurineToText(
        formatter->FormatMoveAt(*after, reply, cursor->GetPly() + 1), false);
}

// Weights and symbols are stored under the position a move reaches, not under the move, so an edit
// shows up for other move orders that reach the same position. A null result means no tree or no
// chess position, and callers treat it as failure.
std::unique_ptr<ChessPosition> TreeNotaWindow::PositionAfter(const MoveNode& move) const {
    const ChessPosition* position =
        cursor && cursor->position ? cursor->position->AsChessPosition() : nullptr;
    if (!tree || !position)
        return nullptr;
    std::unique_ptr<ChessPosition> after(position->CloneChess());
    after->DoMove(move);
    return after;
}

// Unlike the other writers this one does not refresh: that would reload the edit weights from the
// tree list while other changed weights may still wait to be written.
bool TreeNotaWindow::WriteWeightItem(const MoveNode& move, const QuarnItem& item) {
    const std::unique_ptr<ChessPosition> after = PositionAfter(move);
    return after && tree->SetLearnItem(*after, item) == 0;
}

bool TreeNotaWindow::WriteSymbolItem(const MoveNode& move, const EvalItem& item) {
    const std::unique_ptr<ChessPosition> after = PositionAfter(move);
    // The tree calls return 0 for success. The refresh below runs even after a failed write, so
    // the lists show what the tree really holds.
    const bool written = after && tree->SetEvalItem(*after, item) == 0;
    Refresh();
    return written;
}

// Move marks belong to the position the moves start from, so the whole list is written under the
// current position and not under the one a move reaches.
bool TreeNotaWindow::WriteMoveMarks(const BookMoveList& marks) {
    const ChessPosition* position =
        cursor && cursor->position ? cursor->position->AsChessPosition() : nullptr;
    const bool written = tree && position && tree->WriteMoveList(*position, marks) == 0;
    Refresh();
    return written;
}

bool TreeNotaWindow::ReopenTree() {
    const bool written = tree && tree->Reopen() == 0;
    Refresh();
    return written;
}

bool TreeNotaWindow::DeleteTarget(const MoveNode& move, bool branch) {
    const std::unique_ptr<ChessPosition> after = PositionAfter(move);
    // Leaves before the hourglass is shown, so each switch-on has its switch-off.
    if (!after)
        return false;
    Window::ShowHourGlass(true);
    TreeWeeder weeder(*tree);
    const int answer = branch ? weeder.DeleteBranch(*after) : weeder.DeletePosition(*after);
    Window::ShowHourGlass(false);
    Refresh();
    return answer == 0;
}

// The weights are committed before the refresh, which re-sorts the rows and reloads the edit
// weights.
void TreeNotaWindow::SetSortKey(int key) {
    if (list)
        list->CommitWeights();
    sortKey = key;
    Refresh();
}

// Clearing comes first so that each early return leaves empty lists rather than rows of an earlier
// position.
void TreeNotaWindow::Recompute() {
    treeMoves.Clear();
    retroMoves.Clear();
    gameMoves.Clear();
    const ChessPosition* position =
        cursor && cursor->position ? cursor->position->AsChessPosition() : nullptr;
    if (!tree || !position || !formatter)
        return;
    // The marks are completed here because QueryInto compares them with nodes completed the same
    // way. If the position is not stored, the marks are emptied but the query still runs: with
    // "Transpositions", legal moves into stored positions can be found without it.
    if (tree->Lookup(*position, &totals, nullptr, nullptr, &moveMarks)) {
        for (int i = 0; i < moveMarks.count; ++i)
            Position::CompleteMove(*position, moveMarks.moves[i]);
    } else {
        totals.Clear();
        moveMarks = BookMoveList();
    }
    if (top)
        top->SetTotals(totals);
    if (tree->GetVariant() == position->GetVariant())
        QueryTree(*position);
    // Must follow QueryTree, because moves already listed in the tree section are left out of the
    // game section.
    FillGameMoves();
    if (params.RetroMoves)
        FillRetroMoves(*position);
    // Comes last, since the edit weights are copied from the freshly sorted tree list.
    if (list)
        list->ResetWeights();
}

// With "Next", the first query also collects the stored moves after each tree move, and a second
// pass turns those into reply statistics.
void TreeNotaWindow::QueryTree(const ChessPosition& position) {
    const bool next = params.Next;
    treeMoves.nextMode = next;
    if (next)
        treeMoves.EnsureNextLevel();
    QueryInto(position, moveMarks, treeMoves, next ? treeMoves.subLists->data() : nullptr);
    if (!next)
        return;
    // The replies to each tree move, from the moves stored after it.
    for (int j = 0; j < treeMoves.count; ++j) {
        // Row j and subLists[j] must still belong together here, after QueryInto has sorted the
        // rows; otherwise the replies would be completed and looked up in the wrong position.
        std::unique_ptr<ChessPosition> after(position.CloneChess());
        after->DoMove(treeMoves.moves[j]);
        BookMoveList& replies = (*treeMoves.subLists)[static_cast<std::size_t>(j)];
        for (int i = 0; i < replies.count; ++i)
            Position::CompleteMove(*after, replies.moves[i]);
        NotaStatistic& level = (*treeMoves.subStatistics)[static_cast<std::size_t>(j)];
        // The reply levels are reused between queries, and QueryInto returns without touching its
        // target when there are no candidates, so old rows have to be cleared here.
        level.Clear();
        // The null sublist stops the query at one level of replies.
        QueryInto(*after, replies, level, nullptr);
    }
    treeMoves.filledLevels = treeMoves.count;
}

void TreeNotaWindow::QueryInto(const ChessPosition& position, const BookMoveList& marks,
                               NotaStatistic& target, BookMoveList* subLists) {
    // Candidates are all legal moves with "Transpositions", otherwise just the stored moves.
    // Stored moves are looked up in the legal list, which supplies the compact form and drops
    // those that are not legal here.
    std::vector<CompactMove> candidates;
    std::unique_ptr<MoveList> legal(position.NewMoveList(true, true));
    if (params.Transpositions) {
        for (int i = 0; i < legal->GetCount(); ++i)
            candidates.push_back(legal->At(i));
    } else {
        for (int i = 0; i < marks.count; ++i) {
            const MoveNode& mark = marks.moves[i];
            const int index = legal->IndexOf(::Move(mark.from, mark.to, mark.promotion));
            if (index >= 0)
                candidates.push_back(legal->At(index));
        }
    }
    if (candidates.empty())
        return;
    // The row arrays have a fixed size; this ties them to the tree's row limit, so raising that
    // limit alone fails to compile.
    static_assert(NotaStatistic::kMaxRows >= PositionTree::kMaxTreeRows);
    CompactMove found[NotaStatistic::kMaxRows];
    // Statistics, weights and symbols land directly in the target rows, and found[j] names the
    // move of row j. The loop below fills the remaining columns.
    const int count = tree->GetChildStatistics(
        position, candidates.data(), static_cast<int>(candidates.size()), found,
        target.statistics.data(), target.weights.data(), target.symbols.data(), subLists);
    std::int32_t sum = 0;
    for (int j = 0; j < count; ++j) {
        MoveNode node = NodeOf(found[j]);
        Position::CompleteMove(position, node);
        const SString text = formatter->FormatMoveAt(position, node, 0x8000);
        std::snprintf(node.text, sizeof node.text, "%s", text.GetStr());
        target.moves[j] = node;
        // These columns are zeroed first because a row found by transposition may match no mark
        // and would otherwise keep values from an earlier query.
        target.moveSymbols[j] = 0;
        target.secondSymbols[j] = 0;
        target.bookWeights[j] = 0;
        target.probabilities[j] = 0;
        target.percentages[j] = 0;
        for (int m = 0; m < marks.count; ++m) {
            if (!SameTreeMove(marks.moves[m], node))
                continue;
            target.moveSymbols[j] = marks.moveSymbols[m];
            target.secondSymbols[j] = marks.secondSymbols[m];
            target.weights[j].markFlags =
                BookMarkFlags(marks.moveSymbols[m], book ? book->options.bookType : 0);
        }
        sum += static_cast<std::int32_t>(target.statistics[j].games);
    }
    // The count must be set before the calls below, since FillBookWeights loops up to it. Sorting
    // comes last, when the weight columns are filled.
    target.count = static_cast<std::uint16_t>(count);
    target.gameSum = sum;
    FillBookWeights(position, target);
    if (list)
        list->FillWeightColumns(target);
    SortTreeList(target, position.GetSideToMove(), sortKey, tree->GetGameCount() > 0);
}

// Lists the game's next move and the first move of each of its variations, skipping those the tree
// or an earlier row already shows. At the end of the line there is nothing to add.
void TreeNotaWindow::FillGameMoves() {
    const int ply = cursor->GetPly();
    if (ply >= cursor->GetLineLength())
        return;
    auto append = [this](const MoveNode& move) {
        if (gameMoves.count >= NotaStatistic::kMaxRows || ListHolds(treeMoves, move) ||
            ListHolds(gameMoves, move))
            return;
        const int row = gameMoves.count++;
        gameMoves.moves[row].CopyMoveData(move);
        std::int32_t symbols = 0;
        // The low byte is the move symbol and the next byte the position symbol: 0x0502 gives 2
        // and 5.
        move.GetSymbols(symbols);
        gameMoves.moveSymbols[row] = static_cast<std::uint8_t>(symbols & 0xFF);
        gameMoves.symbols[row].symbol = static_cast<std::uint8_t>((symbols >> 8) & 0xFF);
    };
    const MoveNode& next = cursor->GetMove(ply);
    append(next);
    if (next.variations)
        for (int i = 0; i < next.variations->GetCount(); ++i)
            if (next.variations->At(i).GetCount() > 0)
                append(next.variations->At(i).At(0));
}

// Takes back each candidate move and keeps it if the earlier position is a valid setup in which
// the move is legal. One scratch position is reset from the current one for each candidate, since
// undoing changes it.
void TreeNotaWindow::FillRetroMoves(const ChessPosition& position) {
    std::unique_ptr<RetractList> retractions(position.NewRetractList(true, 0));
    std::vector<MoveNode> kept;
    std::unique_ptr<ChessPosition> before(position.CloneChess());
    for (int i = 0; retractions && i < retractions->GetCount(); ++i) {
        const MoveNode& entry = retractions->GetEntry(i);
        before->AssignChess(position);
        before->UndoMove(entry);
        if (before->IsValidSetup() && before->IsLegal(entry))
            kept.emplace_back().AssignMove(entry);
    }
    const int count = tree->GetParentStatistics(
        position, kept.data(), static_cast<int>(kept.size()), retroMoves.moves.data(),
        retroMoves.statistics.data(), retroMoves.weights.data(), retroMoves.symbols.data());
    std::int32_t sum = 0;
    for (int j = 0; j < count; ++j) {
        MoveNode& node = retroMoves.moves[j];
        // The move's text depends on the position it was played from, so the move is undone again
        // before formatting.
        before->AssignChess(position);
        before->UndoMove(node);
        const SString text = formatter->FormatMoveAt(*before, node, 0x8000);
        std::snprintf(node.text, sizeof node.text, "%s", text.GetStr());
        retroMoves.moveSymbols[j] = retroMoves.secondSymbols[j] = 0;
        retroMoves.bookWeights[j] = retroMoves.probabilities[j] = retroMoves.percentages[j] = 0;
        sum += static_cast<std::int32_t>(retroMoves.statistics[j].games);
    }
    retroMoves.count = static_cast<std::uint16_t>(count);
    retroMoves.gameSum = sum;
    SortTreeList(retroMoves, position.GetSideToMove(), sortKey, tree->GetGameCount() > 0);
}

// If the chosen move is the last one of the game, the cursor simply steps back. Otherwise the game
// is cleared and starts from the earlier position.
bool TreeNotaWindow::PlayRetroMove(int row) {
    if (row < 0 || row >= retroMoves.count || !navigationAllowed || !cursor)
        return false;
    if (list)
        list->CommitWeights();
    // This refers into retroMoves, which CallChanged refills, so its last use has to come before
    // that call.
    const MoveNode& retro = retroMoves.moves[row];
    if (cursor->GetPly() > 0 && SameTreeMove(cursor->GetLastMove(), retro)) {
        cursor->Back(true);
    } else {
        // Cloned before ClearGame, which discards the game the current position belongs to.
        std::unique_ptr<Position> before(cursor->position->Clone());
        before->UndoMove(retro);
        // Keeps the new start position's ply count from being negative.
        before->plyCount = std::max(before->plyCount, 0);
        cursor->ClearGame();
        cursor->SetStartPosition(*before);
        structureChanged = true;
    }
    if (list)
        list->HideSelection();
    CallChanged();
    return true;
}

bool TreeNotaWindow::PlayTreeMove(int row, bool byMouse) {
    if (row < 0 || row >= treeMoves.count || busy || !navigationAllowed || !cursor)
        return false;
    // A copy is needed because the refresh inside PlayMove rewrites treeMoves.
    const MoveNode move(treeMoves.moves[row]);
    return PlayMove(move, byMouse);
}

// Matches by squares and promotion piece. Rows the book does not mention keep the 0 that QueryInto
// set.
void TreeNotaWindow::FillBookWeights(const ChessPosition& position, NotaStatistic& target) {
    if (!book)
        return;
    for (const BookMoveRow& row : book->ComputeBookMoves(position))
        for (int j = 0; j < target.count; ++j)
            if (target.moves[j].from == row.move.from && target.moves[j].to == row.move.to &&
                target.moves[j].promotion == row.move.promotion)
                target.bookWeights[j] = row.weight;
}

bool TreeNotaWindow::PlayMovePair(int row, int reply, bool byMouse) {
    // HasNextLevel is tested before the reply lists are dereferenced, and filledLevels bounds the
    // rows whose replies were queried.
    if (row < 0 || row >= treeMoves.count || busy || !navigationAllowed || !cursor ||
        !treeMoves.HasNextLevel() || row >= static_cast<int>(treeMoves.filledLevels))
        return false;
    const NotaStatistic& replies = (*treeMoves.subStatistics)[static_cast<std::size_t>(row)];
    if (reply < 0 || reply >= replies.count)
        return false;
    // Both moves are copied first: the first move's callbacks refresh the lists.
    const MoveNode first(treeMoves.moves[row]);
    const MoveNode second(replies.moves[reply]);
    PlayMove(first, byMouse);
    PlayMove(second, byMouse);
    return true;
}

bool TreeNotaWindow::PlayGameMove(int row, bool byMouse) {
    if (row < 0 || row >= gameMoves.count || busy || !navigationAllowed || !cursor)
        return false;
    const MoveNode move(gameMoves.moves[row]);
    return PlayMove(move, byMouse);
}

// Tries the game's next move, then an existing variation, and then treats the move as new. A new
// mouse move goes to onNewMove without being inserted here; a new keyboard move is added as a
// variation. While busy is set, the public play methods refuse calls made from the callbacks.
bool TreeNotaWindow::PlayMove(const MoveNode& move, bool byMouse) {
    busy = true;
    // The commit must precede any cursor move, because edited weights are written to positions
    // derived from the cursor's current one.
    if (list)
        list->CommitWeights();
    const int ply = cursor->GetPly();
    MoveNode played(move);
    if (ply < cursor->GetLineLength() && SameTreeMove(cursor->GetMove(ply), move)) {
        cursor->Forward();
    } else if (!EnterVariationWith(move)) {
        structureChanged = true;
        if (byMouse) {
            onNewMove.Call(&played);
        } else if (cursor->AddMove(move, kInsertAsVariation) == 0) {
            onMove.Call(&played);
            CallChanged();
        }
        structureChanged = false;
        busy = false;
        return true;
    }
    onMove.Call(&played);
    CallChanged();
    structureChanged = false;
    busy = false;
    return true;
}

// Looks for a variation of the next move that starts with this move. False tells PlayMove to treat
// the move as new.
bool TreeNotaWindow::EnterVariationWith(const MoveNode& move) {
    const int ply = cursor->GetPly();
    if (ply >= cursor->GetLineLength())
        return false;
    LineList* variations = cursor->GetMove(ply).variations;
    if (!variations)
        return false;
    for (int i = 0; i < variations->GetCount(); ++i) {
        if (variations->At(i).GetCount() == 0 || !SameTreeMove(variations->At(i).At(0), move))
            continue;
        if (cursor->EnterVariation(i) != 0)
            return false;
        // Clearing this bit changes the game's line list although no move is added, so it is
        // reported as a structure change.
        if (variations->flags & 1u) {
            variations->flags &= ~1u;
            structureChanged = true;
        }
        // EnterVariation leaves the cursor in front of the variation's first move; this step plays
        // it.
        cursor->Forward();
        return true;
    }
    return false;
}

// The refresh runs first, so onChanged handlers find lists that match the new position.
void TreeNotaWindow::CallChanged() {
    Refresh();
    onChanged.Call(this);
}

// A selected row among the moves into the position is taken back first. Otherwise the game steps
// back, and at ply 0 the top row of those moves is used; with no such rows the result is false.
bool TreeNotaWindow::StepBack() {
    if (list && list->GetSelectedSection() == kSectionRetro)
        return PlayRetroMove(list->GetSelectedRow());
    if (busy || !navigationAllowed || !cursor)
        return false;
    if (cursor->GetPly() == 0)
        return PlayRetroMove(0);
    structureChanged = false;
    cursor->Back(true);
    if (list)
        list->HideSelection();
    CallChanged();
    return true;
}

void TreeNotaWindow::GoToStart() {
    if (!cursor)
        return;
    cursor->GotoStart();
    CallChanged();
}

void TreeNotaWindow::GoToTreeEnd() {
    if (!cursor)
        return;
    cursor->GotoEnd();
    // Walks back from the end of the line to the deepest stored position. If a line of 60 plies
    // has its last stored position at ply 18, Back runs 42 times. Ply 0 ends the search even when
    // it is not stored, and without a tree the cursor stays at the end.
    while (cursor->GetPly() > 0 && tree) {
        const ChessPosition* position = cursor->position->AsChessPosition();
        if (position && tree->Lookup(*position))
            break;
        cursor->Back(true);
    }
    CallChanged();
}

bool TreeNotaWindow::MouseWheel(const MouseEvent& event) {
    // A zero or negative delta moves the selection down, a positive one up.
    if (navigationAllowed && list)
        list->MoveSelection(event.GetWheelDelta() <= 0 ? 1 : -1);
    return true;
}

bool TreeNotaWindow::KeyInput(const KeyEvent& event) {
    if (!navigationAllowed || !cursor || !list)
        return false;
    const KeyCode& key = event.GetKeyCode();
    const int ply = cursor->GetPly();
    switch (key.GetCode()) {
    case kKeyDown:
    case kKeyUp:
        if (key.GetModifier() != 0)
            return false;
        list->MoveSelection(key.GetCode() == kKeyDown ? 1 : -1);
        return true;
    case kKeyLeft:
        StepBack();
        // At ply 0 a retraction may start a new game that is again at ply 0, so comparing plies
        // could not show it; the key counts as handled there.
        return ply == 0 || cursor->GetPly() != ply;
    case kKeyRight:
        if (list->GetSelectedSection() == kSectionTree)
            PlayTreeMove(list->GetSelectedRow(), false);
        else if (list->GetSelectedSection() == kSectionRetro)
            PlayRetroMove(list->GetSelectedRow());
        else
            list->MoveSelection(1);
        // True when the ply changed in either direction, since Right on a move into the position
        // steps back. A mere selection change returns false.
        return cursor->GetPly() != ply;
    case kKeyHome:
        GoToStart();
        return true;
    case kKeyEnd:
        GoToTreeEnd();
        return true;
    default:
        return false;
    }
}

void TreeNotaWindow::ShowRowResult(int section, int row) {
    if (!bottom)
        return;
    // Rows of the game section carry no statistics, so they are passed as -1.
    bottom->ShowRow(section == kSectionRetro ? &retroMoves : &treeMoves,
                    section == kSectionTree || section == kSectionRetro ? row : -1);
}

void TreeNotaWindow::OnAppEvent(AppEvent& event) {
    if (event.kind == kRefreshEvent)
        Refresh();
    if (event.kind != kBooksChangedEvent || !book)
        return;
    const ChessEngine64::BookManager* manager = ChessEngine64::GetBookManager();
    FeedBackManager* feedback = GetFeedBackManager();
    if (manager && manager->GetUserCount(book) == 0 && feedback)
        feedback->ShowInfo(SString("Book Crash"));
}

// After adding the position it is looked up again, so the caller gets the stored move list. The
// tree must not be null; the learning methods check it first.
bool TreeNotaWindow::ProbeOrAdd(const ChessPosition& position, BookMoveList& moves) {
    if (tree->Lookup(position, nullptr, nullptr, nullptr, &moves))
        return true;
    return tree->AddPosition(position) == 0 &&
           tree->Lookup(position, nullptr, nullptr, nullptr, &moves);
}

// Stores the current position, then adds the last move to the position before it. A move already
// listed there leaves its symbols and marks as they are.
void TreeNotaWindow::LearnCurrentMove() {
    if (!cursor || !tree || !cursor->position->AsChessPosition())
        return;
    const ChessPosition& position = *cursor->position->AsChessPosition();
    if (!tree->Lookup(position))
        tree->AddPosition(position);
    if (cursor->GetPly() == 0)
        return;
    const MoveNode& last = cursor->GetLastMove();
    std::unique_ptr<ChessPosition> before(position.CloneChess());
    before->UndoMove(last);
    BookMoveList moves;
    if (!ProbeOrAdd(*before, moves))
        return;
    for (int i = 0; i < moves.count; ++i) {
        Position::CompleteMove(*before, moves.moves[i]);
        if (SameTreeMove(moves.moves[i], last))
            return;
    }
    moves.Add(last, 0, (tree->GetBookFlags() & 1) ? kLearnedSecondSymbol : 0);
    tree->WriteMoveList(*before, moves);
    // The green mark goes to the position the move reached, and just for a newly added move.
    QuarnItem mark;
    mark.userFlags = QuarnItem::kGreenMark;
    tree->SetLearnItem(position, mark);
}

void TreeNotaWindow::LearnPosition(GameCursor& at) {
    const ChessPosition* position = at.position->AsChessPosition();
    BookMoveList moves;
    // The position is added before the ply test, so the last position of a line is stored even
    // though no move follows it.
    if (!position || !ProbeOrAdd(*position, moves) || at.GetPly() >= at.GetLineLength())
        return;
    const MoveNode& next = at.GetMove(at.GetPly());
    const int symbol = at.GetMoveSymbol(at.GetPly());
    // Symbols 1 to 6 are carried over and others dropped: 3 stays 3, 10 becomes 0.
    const std::uint8_t gameSymbol = symbol >= 1 && symbol <= 6 ? symbol : 0;
    for (int i = 0; i < moves.count; ++i) {
        Position::CompleteMove(*position, moves.moves[i]);
        if (!SameTreeMove(moves.moves[i], next))
            continue;
        // A symbol already in the tree is kept; the game's symbol just fills an empty one.
        if (moves.moveSymbols[i] == 0 && gameSymbol) {
            moves.moveSymbols[i] = gameSymbol;
            tree->WriteMoveList(*position, moves);
        }
        return;
    }
    // With a full move list the position stays stored, but the new move is left out.
    if (moves.count >= BookMoveList::kMaxMoves)
        return;
    moves.Add(next, gameSymbol, 0);
    tree->WriteMoveList(*position, moves);
}

// For a line of two moves it learns plies 0 and 1 in the loop and ply 2 in the final call.
// Variations are learnt recursively before stepping forward, while the cursor still stands where
// they branch off.
void TreeNotaWindow::LearnLine(GameCursor& at) {
    while (at.GetPly() < at.GetLineLength()) {
        LearnPosition(at);
        const int ply = at.GetPly();
        const int variations = params.InclVars ? at.GetVariationCount(ply) : 0;
        for (int i = 0; i < variations; ++i) {
            // Each variation gets its own cursor copy, so this line's place is not lost.
            GameCursor branch(at);
            if (branch.EnterVariation(i) == 0)
                LearnLine(branch);
        }
        at.Forward();
    }
    LearnPosition(at);
}

bool TreeNotaWindow::LearnGame() {
    if (!navigationAllowed || !learning || !tree || !cursor)
        return false;
    // Copies are walked, so the pane's cursor does not move. From ply 3 of a 5-ply line, the first
    // loop learns plies 2, 1 and 0, and LearnLine then covers 3, 4 and 5.
    GameCursor back(*cursor);
    while (back.GetPly() > 0) {
        back.Back(true);
        LearnPosition(back);
    }
    GameCursor line(*cursor);
    LearnLine(line);
    Refresh();
    return true;
}
