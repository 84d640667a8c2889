/*
 * Shows the tree moves, the game's moves and the retro moves as stacked sections, and turns
 * clicks, selection steps and menu commands into calls on the pane. Painting and clicks share the
 * row layout of SectionTop and the scroll offset, which is zero or negative: it is added when
 * drawing and subtracted from a click. The lists are kept as pointers, so they must outlive their
 * use here. Weights are edited in a separate array with the opposite sign, and reach the tree
 * through CommitWeights. Until Select is called, Paint chooses the selected row itself.
 */
#include "app/panes/tree/treelistwindow.h"

#include "app/chess/evalvalue.h"
#include "app/chess/gamecursor.h"
#include "app/chess/notationsymbols.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/tree/notastatistic.h"
#include "app/panes/tree/treecolumns.h"
#include "app/panes/tree/treenotawindow.h"
#include "app/settings/treeparams.h"
#include "app/shell/frames/treemenus.h"
#include "app/shell/shellversion.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"
#include "framework/window/inputevent.h"
#include "framework/window/sound.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

SString Number(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return SString(text);
}

// The score in tenths of a per cent written "d.d".
SString Tenths(double score, bool withSign) {
    // Adding 0.5 before the cut rounds to the nearest tenth: 54.26 becomes 543 and is written
    // "54.3".
    const int d = static_cast<int>(score * 10 + 0.5);
    char text[24];
    std::snprintf(text, sizeof text, "%d.%d%s", d / 10, d % 10, withSign ? "%" : "");
    return SString(text);
}

// Two moves count as the same when both squares agree; nothing else in the nodes is compared.
bool InMoveMarks(const BookMoveList& marks, const MoveNode& move) {
    for (int i = 0; i < marks.count; ++i)
        if (marks.moves[i].from == move.from && marks.moves[i].to == move.to)
            return true;
    return false;
}

} // namespace

TreeListWindow::TreeListWindow(TreeNotaWindow* pane) : Window(pane, 0, WinKindChild), pane(pane) {}

void TreeListWindow::SetFont(const Font& font) {
    Font own(font);
    // A font without a positive height gets 13, and anything above 24 is cut to 24.
    own.ChangeHeight(std::min(own.GetHeight() > 0 ? own.GetHeight() : 13, 24));
    ChangeFont(own);
}

void TreeListWindow::Resize() {
    if (pane->AreWeightsEnabled())
        CopyWeights();
    offset = 0;
    ChooseColumns();
}

// Fills the array up to kMaxRows, not just to the row count, so no entry keeps a value from an
// earlier list. The sign is turned: a stored weight of 5 is edited and shown as -5.
void TreeListWindow::CopyWeights() {
    const NotaStatisticEx& moves = TreeMoves();
    for (int i = 0; i < NotaStatistic::kMaxRows; ++i)
        editWeights[static_cast<std::size_t>(i)] = -moves.weights[i].weight;
}

void TreeListWindow::ResetWeights() {
    offset = 0;
    if (pane->AreWeightsEnabled())
        CopyWeights();
}

void TreeListWindow::RecomputeScroll() {
    const int h = pane->GetRowHeight();
    const int treeRows = TreeMoves().count;
    const int gameRows = GameMoves().count;
    const int retroRows = RetroMoves().count;
    // One empty row follows the tree rows, and another follows the game rows if there are any.
    // With 5 tree, 2 game and 3 retro rows that makes 12 row heights. SectionTop and Paint must
    // count the same way.
    contentHeight = h * (treeRows + 1 + gameRows + (gameRows ? 1 : 0) + retroRows) + kTreeTop;
    if (GetSizePixel().Height() >= contentHeight)
        offset = 0;
    Invalidate();
}

// The result leaves out scrolling, so callers add the offset for a place on the screen. Any
// section other than game and retro gets the top of the tree rows.
int TreeListWindow::SectionTop(int section) const {
    const int h = pane->GetRowHeight();
    const int treeRows = TreeMoves().count;
    const int gameRows = GameMoves().count;
    if (section == TreeNotaWindow::kSectionGame)
        return kTreeTop + h * (treeRows + 1);
    if (section == TreeNotaWindow::kSectionRetro)
        return kTreeTop + h * (treeRows + 1 + gameRows + (gameRows ? 1 : 0));
    return kTreeTop;
}

void TreeListWindow::Select(int section, int row) {
    selectedSection = section;
    selectedRow = row;
    const int h = pane->GetRowHeight();
    const int y = SectionTop(section) + row * h;
    const int height = GetSizePixel().Height();
    // Scrolls up by whole rows until the row's lower edge fits. With a height of 100, rows of 20
    // and y = 130, the offset ends at -60. The second condition ends the loop when a row is taller
    // than the window.
    while (y + offset + h > height && y + offset > 0)
        offset -= h;
    // The opposite case, a row above the window; stopping at offset 0 keeps the list from being
    // pulled below its start.
    while (y + offset < 0 && offset < 0)
        offset += h;
    // From here on Paint keeps this selection instead of putting in its own proposal.
    selectionShown = true;
    pane->ShowRowResult(section, row);
    Invalidate();
}

// Goes one row on or back and wraps round at the ends; the sign of the step matters, not its size.
void TreeListWindow::MoveSelection(int step) {
    const int counts[] = {TreeMoves().count, GameMoves().count, RetroMoves().count};
    const int sections[] = {TreeNotaWindow::kSectionTree, TreeNotaWindow::kSectionGame,
                            TreeNotaWindow::kSectionRetro};
    // Without any rows the remainder below would divide by zero.
    if (counts[0] + counts[1] + counts[2] == 0) {
        Select(TreeNotaWindow::kSectionNone, 0);
        return;
    }
    // The rows of all three sections as one ring.
    int index = -1;
    // The index stays -1 when the selected row no longer exists, for example after its list became
    // shorter; the step then enters the ring at its first or last row.
    for (int s = 0, before = 0; s < 3; before += counts[s], ++s)
        if (sections[s] == selectedSection && selectedRow < counts[s])
            index = before + selectedRow;
    const int total = counts[0] + counts[1] + counts[2];
    if (index < 0)
        index = step > 0 ? 0 : total - 1;
    else
        index = (index + (step > 0 ? 1 : -1) + total) % total;
    // Takes off the length of each section until the index fits. With 3 tree, 0 game and 2 retro
    // rows, index 3 becomes retro row 0.
    for (int s = 0; s < 3; index -= counts[s], ++s)
        if (index < counts[s]) {
            Select(sections[s], index);
            return;
        }
}

// Works on the selected tree row, and not while replies are shown. True means that the stored
// value really changed.
bool TreeListWindow::ChangeWeight(int value, bool relative) {
    if (pane->GetParams().Next || selectedSection != TreeNotaWindow::kSectionTree ||
        selectedRow < 0 || selectedRow >= TreeMoves().count)
        return false;
    // A reference, so that the assignment below changes the array itself.
    int& stored = editWeights[static_cast<std::size_t>(selectedRow)];
    if (relative)
        value += stored;
    // Limiting comes before the comparison: a further step at the limit then counts as no change
    // and does not set weightsChanged.
    value = std::clamp(value, kMinWeight, kMaxWeight);
    if (value == stored)
        return false;
    stored = value;
    weightsChanged = true;
    Invalidate();
    return true;
}

void TreeListWindow::CommitWeights() {
    // With weights off the flag stays set, so the edits can still be written by a later call.
    if (!pane->AreWeightsEnabled() || !weightsChanged)
        return;
    const NotaStatisticEx& moves = TreeMoves();
    for (int row = 0; row < moves.count; ++row) {
        // Turns the sign back to that of the tree, undoing CopyWeights: an edited -5 is stored as
        // 5.
        const auto weight = static_cast<std::int8_t>(-editWeights[static_cast<std::size_t>(row)]);
        if (moves.weights[row].weight == weight)
            continue;
        // Starts from the row's present item so that its other fields are written back unchanged;
        // apart from the weight, just the star flag is dropped.
        QuarnItem item = moves.weights[row];
        item.userFlags &= static_cast<std::uint8_t>(~QuarnItem::kStar);
        item.weight = weight;
        pane->WriteWeightItem(moves.moves[row], item);
    }
    weightsChanged = false;
}

bool TreeListWindow::ToggleMark(int row, std::uint8_t bit) {
    const NotaStatisticEx& moves = TreeMoves();
    if (row < 0 || row >= moves.count)
        return false;
    QuarnItem item = moves.weights[row];
    // Keeps the star, flips the given bit and drops every other flag, so red and green exclude
    // each other. Red on a green row leaves red alone; red once more leaves neither.
    item.userFlags = static_cast<std::uint8_t>((item.userFlags & QuarnItem::kStar) |
                                               ((item.userFlags & bit) ^ bit));
    if (!pane->WriteWeightItem(moves.moves[row], item))
        return false;
    // Reached after a successful write; a failed one returns above and leaves the display as it
    // is.
    pane->Refresh();
    return true;
}

bool TreeListWindow::MarkSelected(std::uint8_t bit) {
    // The move must also be among the move marks, the same test that MoveColour uses to draw a row
    // grey.
    if (!editingAllowed || selectedSection != TreeNotaWindow::kSectionTree ||
        selectedRow >= TreeMoves().count ||
        !InMoveMarks(MoveMarks(), TreeMoves().moves[selectedRow]))
        return false;
    // Kept in a local because the refresh inside ToggleMark may change the selection; the same row
    // is then selected again.
    const int row = selectedRow;
    if (!ToggleMark(row, bit))
        return false;
    Select(TreeNotaWindow::kSectionTree, row);
    return true;
}

// No clicked row gives the menu of the whole tree. A row gives the move menu if the tree can be
// written and editing is allowed, and otherwise a beep.
TreeListWindow::MenuKind TreeListWindow::MenuFor(int row) const {
    if (row < 0)
        return MenuKind::kTree;
    return pane->IsTreeWritable() && editingAllowed ? MenuKind::kMove : MenuKind::kRefused;
}

void TreeListWindow::ShowContextMenu(const MouseEvent& event) {
    // Saved before the menu runs, since a command chosen from it may change the selection, and
    // restored afterwards.
    const int section = selectedSection;
    const int row = selectedRow;
    // Goes by the clicked row, not the selected one: a right click on a game row selects that row
    // but leaves clickedRow at -1, and so opens the tree menu.
    switch (MenuFor(clickedRow)) {
    case MenuKind::kTree: {
        TreeMenu menu(pane->IsTreeWritable(), pane->IsLearning(), editingAllowed);
        menu.TrackAt(this, event);
        break;
    }
    case MenuKind::kMove: {
        TreeMoveMenu menu(true);
        menu.TrackAt(this, event);
        break;
    }
    case MenuKind::kRefused:
        Sound::Beep(SoundError);
        break;
    }
    Select(section, row);
}

// Changes a copy of the marks and hands the whole list to the pane. False also when the move is
// not in the list. The row is not checked here, so the caller must pass a valid one.
bool TreeListWindow::SetMoveSymbol(int row, std::uint8_t symbol) {
    BookMoveList marks = MoveMarks();
    const MoveNode& move = TreeMoves().moves[row];
    for (int i = 0; i < marks.count; ++i) {
        if (marks.moves[i].from != move.from || marks.moves[i].to != move.to)
            continue;
        marks.moveSymbols[i] = symbol;
        return pane->WriteMoveMarks(marks);
    }
    return false;
}

bool TreeListWindow::SetPositionSymbol(int row, std::uint8_t symbol) {
    // A fresh item with nothing but the symbol set; its other fields keep their default values.
    EvalItem item;
    item.symbol = symbol;
    return pane->WriteSymbolItem(TreeMoves().moves[row], item);
}

bool TreeListWindow::DeleteTarget(int row, bool branch) {
    if (!AskOkCancel(GetMessageText(branch ? kMsgDeleteBranch : kMsgDeleteMove)))
        return false;
    return pane->DeleteTarget(TreeMoves().moves[row], branch);
}

// Returns true for each command it knows, even if editing is off or no row was clicked, so that
// such a command does not go on to HandleFamilyCommand.
bool TreeListWindow::ProcessMenuCommand(unsigned long command) {
    // Move symbols of commands 201-209 and position symbols of commands 101-116.
    static constexpr std::uint8_t kMoveSymbols[] = {0, 1, 2, 5, 6, 3, 4, 22, 8};
    // The distance from the first command of the range is the index, with no further check, so
    // each table needs an entry for every command in its range. Move command 204 takes entry 3,
    // the value 5.
    static constexpr std::uint8_t kPositionSymbols[] = {0,  18, 16,  14, 11, 13,  15, 17,
                                                        19, 44, 132, 36, 40, 138, 32, 146};
    // Uses the row of the last mouse press and checks it against the present count, as the list
    // may have become shorter since.
    const bool onRow = editingAllowed && clickedRow >= 0 && clickedRow < TreeMoves().count;
    if (command >= kFirstMoveSymbolCommand && command <= kLastMoveSymbolCommand) {
        if (onRow)
            SetMoveSymbol(clickedRow, kMoveSymbols[command - kFirstMoveSymbolCommand]);
        return true;
    }
    if (command >= kFirstPositionSymbolCommand && command <= kLastPositionSymbolCommand) {
        if (onRow)
            SetPositionSymbol(clickedRow, kPositionSymbols[command - kFirstPositionSymbolCommand]);
        return true;
    }
    if (command == kDeleteMoveCommand || command == kDeleteBranchCommand) {
        if (onRow)
            DeleteTarget(clickedRow, command == kDeleteBranchCommand);
        return true;
    }
    if (command == kMarkGreenCommand || command == kMarkRedCommand) {
        // The upper limit of the row is left to ToggleMark, which checks it against the list.
        if (editingAllowed && clickedRow >= 0)
            ToggleMark(clickedRow,
                       command == kMarkGreenCommand ? QuarnItem::kGreenMark : QuarnItem::kRedMark);
        return true;
    }
    if (command == kProductHookCommand) {
        if (editingAllowed && !pane->IsBusy())
            pane->onProductHook.Call(pane);
        return true;
    }
    if (command == kReopenCommand) {
        if (AskOkCancel(GetMessageText(kMsgReopen)))
            pane->ReopenTree();
        return true;
    }
    if (command == kLearnGameCommand) {
        if (editingAllowed)
            pane->LearnGame();
        return true;
    }
    if (command == kCloseBookCommand || command == kClosePaneCommand) {
        (command == kCloseBookCommand ? pane->onCloseBook : pane->onClosePane).Call(pane);
        return true;
    }
    if (command == kOptionsCommand) {
        pane->ApplySettings();
        return true;
    }
    if (command == kFontCommand) {
        pane->ChooseFont();
        return true;
    }
    if (command == kLearningCommand) {
        pane->SetLearning(!pane->IsLearning());
        return true;
    }
    if (command >= kFirstSortCommand && command <= kLastSortCommand) {
        pane->SetSortKey(static_cast<int>(command - kFirstSortCommand));
        return true;
    }
    return HandleFamilyCommand(command);
}

void TreeListWindow::MouseButtonDown(const MouseEvent& event) {
    MouseEvent copy(event);
    pane->onMouse.Call(&copy);
    // Cleared at each press, so that a click beside the rows does not act on the row of an earlier
    // one.
    clickedRow = -1;
    if (!editingAllowed)
        return;
    // Clicks right of the move column count when replies are drawn there; over the statistics they
    // select nothing.
    if (event.GetPosPixel().X() < pane->GetColumns().move)
        ClickMoveColumn(event);
    else if (pane->GetParams().Next && TreeMoves().HasNextLevel())
        ClickReply(event);
    // Comes last because the menu depends on the clickedRow that the two handlers above set.
    if (event.IsRight())
        ShowContextMenu(event);
}

void TreeListWindow::ClickMoveColumn(const MouseEvent& event) {
    const Point at = event.GetPosPixel();
    const int h = pane->GetRowHeight();
    // Takes the scrolling out again: at offset -60 a click at 30 belongs to y = 90 of the full
    // list.
    const int y = at.Y() - offset;
    const int treeRow = (y - SectionTop(TreeNotaWindow::kSectionTree)) / h;
    const int gameRow = (y - SectionTop(TreeNotaWindow::kSectionGame)) / h;
    const int retroRow = (y - SectionTop(TreeNotaWindow::kSectionRetro)) / h;
    // The comparison with the section's top is needed besides the row number: division cuts
    // towards zero, so a y just above the top would also give row 0. The empty rows between
    // sections match no branch.
    if (y >= kTreeTop && treeRow < TreeMoves().count) {
        clickedRow = treeRow;
        Select(TreeNotaWindow::kSectionTree, treeRow);
        if (!event.IsRight())
            pane->PlayTreeMove(treeRow, true);
    } else if (y >= SectionTop(TreeNotaWindow::kSectionGame) && gameRow < GameMoves().count) {
        Select(TreeNotaWindow::kSectionGame, gameRow);
        if (!event.IsRight())
            pane->PlayGameMove(gameRow, true);
    } else if (y >= SectionTop(TreeNotaWindow::kSectionRetro) && retroRow < RetroMoves().count) {
        Select(TreeNotaWindow::kSectionRetro, retroRow);
        // Runs for the right button too, unlike the plays of the other two sections.
        pane->PlayRetroMove(retroRow);
    }
}

void TreeListWindow::Paint(const CRectangle& /*area*/) {
    Erase();
    int proposedSection = TreeNotaWindow::kSectionNone;
    int proposedRow = 0;
    int y = DrawTreeRows(kTreeTop + offset, proposedSection, proposedRow);
    const NotaStatisticEx& game = GameMoves();
    const int h = pane->GetRowHeight();
    y += h;
    Font italic = GetFont();
    italic.ChangeItalic(true);
    ChangeFont(italic);
    for (int row = 0; row < game.count; ++row, y += h) {
        const SString text = pane->NumberedMoveText(game.moves[row]);
        DrawTextA(Point(4, y), text, 0, text.Len());
    }
    // The retro rows below are upright again, and the window must not keep the italic font for the
    // next painting.
    italic.ChangeItalic(false);
    ChangeFont(italic);
    if (game.count)
        y += h;
    const NotaStatisticEx& retro = RetroMoves();
    for (int row = 0; row < retro.count; ++row, y += h) {
        // The stored texts carry figurines; the pane's font is a text font.
        const SString text = NotationSymbols::FigurineToText(SString(retro.moves[row].text), false);
        DrawTextA(Point(4, y), text, 0, text.Len());
        DrawStatistics(retro, row, y);
    }
    // The proposal is stored straight into the fields, without Select, so painting neither scrolls
    // nor reports a row to the pane.
    if (!selectionShown) {
        selectedSection = proposedSection;
        selectedRow = proposedRow;
    }
    if (selectedSection == TreeNotaWindow::kSectionNone)
        return;
    const int top = SectionTop(selectedSection) + selectedRow * h + offset;
    ChangePen(Pen(Color(ColorBlue)));
    DrawFrame(CRectangle(2, top, pane->GetColumns().move, top + h));
}

void TreeListWindow::SetLists(const NotaStatisticEx& tree, const NotaStatisticEx& retro,
                              const NotaStatisticEx& game) {
    // Nothing is copied: the three lists must live until the next call replaces them.
    treeList = &tree;
    retroList = &retro;
    gameList = &game;
}

const NotaStatisticEx& TreeListWindow::ListOrEmpty(const NotaStatisticEx* list) {
    // One shared empty list stands in for a null pointer, so callers can read a count of 0 without
    // testing for null themselves.
    static const NotaStatisticEx empty;
    return list ? *list : empty;
}

const BookMoveList& TreeListWindow::MoveMarks() const {
    static const BookMoveList none;
    return moveMarks ? *moveMarks : none;
}

bool TreeListWindow::IsReducedDisplay() {
    const ShellVersion* edition = GetShellVersion();
    return edition && edition->IsSpecialEdition();
}

// With after given, the row is a reply and is numbered as the move following it; otherwise it is a
// move from the present position.
SString TreeListWindow::MoveCellText(const NotaStatistic& moves, int row,
                                     const MoveNode* after) const {
    std::string text = (after ? pane->NumberedReplyText(*after, moves.moves[row])
                              : pane->NumberedMoveText(moves.moves[row]))
                           .GetStr();
    if (IsReducedDisplay())
        return SString(text.c_str());
    // The move's own symbol comes before the symbol of the position; 0 adds nothing.
    for (const int symbol : {int(moves.moveSymbols[row]), int(moves.symbols[row].symbol)})
        if (symbol != 0)
            text +=
                NotationSymbols::FigurineToText(GetAnnotationSymbolText(symbol), false).GetStr();
    return SString(text.c_str());
}

Color TreeListWindow::MoveColour(const NotaStatisticEx& moves, int row) const {
    const QuarnItem& item = moves.weights[row];
    // The order of the tests sets the precedence: grey beats every mark, red beats blue, and blue
    // beats green.
    if (!InMoveMarks(MoveMarks(), moves.moves[row]))
        return Color(ColorGray);
    if (item.userFlags & QuarnItem::kRedMark)
        return Color(ColorRed);
    if (item.markFlags & 0x40)
        return Color(ColorBlue);
    if (item.userFlags & QuarnItem::kGreenMark)
        return Color(ColorDarkGreen);
    return Color(ColorWindowText);
}

int TreeListWindow::DrawTreeRows(int y, int& proposedSection, int& proposedRow) {
    const NotaStatisticEx& moves = TreeMoves();
    const GameCursor* cursor = pane->GetCursor();
    GameCursor* walk = pane->GetCursor();
    // The cursor is tested first, so a null one is never followed. A ply below the line's length
    // means that the game has a next move to look for.
    const bool hasNext = cursor && walk->GetPly() < walk->GetLineLength();
    const int h = pane->GetRowHeight();
    Font font = GetFont();
    for (int row = 0; row < moves.count; ++row, y += h) {
        const Color colour = IsReducedDisplay() ? Color(ColorWindowText) : MoveColour(moves, row);
        font.ChangeWeight(700);
        font.ChangeColor(colour);
        ChangeFont(font);
        const SString text = MoveCellText(moves, row);
        DrawTextA(Point(4, y), text, 0, text.Len());
        font.ChangeWeight(400);
        font.ChangeColor(Color(ColorWindowText));
        ChangeFont(font);
        // Proposes the row of the game's next move; the test for an empty proposal lets the first
        // match win.
        if (hasNext && proposedSection == TreeNotaWindow::kSectionNone &&
            moves.moves[row].from == walk->GetMove(walk->GetPly()).from &&
            moves.moves[row].to == walk->GetMove(walk->GetPly()).to) {
            proposedSection = TreeNotaWindow::kSectionTree;
            proposedRow = row;
        }
        if (pane->GetParams().Next && moves.HasNextLevel())
            DrawReplies(row, y);
        else
            DrawStatistics(moves, row, y);
    }
    // Without such a row the first tree row is proposed, or else the first game row; with neither,
    // nothing is framed.
    if (proposedSection == TreeNotaWindow::kSectionNone) {
        if (moves.count)
            proposedSection = TreeNotaWindow::kSectionTree;
        else if (GameMoves().count)
            proposedSection = TreeNotaWindow::kSectionGame;
    }
    return y;
}

int TreeListWindow::ReplyStep() const {
    const TreeColumns& c = pane->GetColumns();
    // The width of the count and score columns together, so that a reply has room for both below
    // its move. DrawReplies and ClickReply must use the same step.
    return c.percent - c.move;
}

void TreeListWindow::DrawReplies(int row, int y) {
    const NotaStatisticEx& moves = TreeMoves();
    const int half = pane->GetRowHeight() / 2;
    const int side = pane->GetSideToMove();
    DrawCountAndScore(moves.statistics[row], side, Point(4, y + half));
    // Rows from filledLevels on have no reply list to read; they show just their own count and
    // score.
    if (row >= static_cast<int>(moves.filledLevels))
        return;
    const NotaStatistic& replies = (*moves.subStatistics)[static_cast<std::size_t>(row)];
    const int step = ReplyStep();
    for (int i = 0; i < replies.count; ++i) {
        // The row's own move takes the first place, so replies start one step to the right: with a
        // step of 140 they stand at 144, 284 and so on.
        const int x = 4 + (i + 1) * step;
        const SString reply = MoveCellText(replies, i, &moves.moves[row]);
        DrawTextA(Point(x, y), reply, 0, reply.Len());
        // The reply is made by the other side, so the score is taken for that side.
        DrawCountAndScore(replies.statistics[i], 1 - side, Point(x, y + half));
    }
}

void TreeListWindow::DrawCountAndScore(const StatisticItem& s, int side, const Point& at) {
    const TreeColumns& c = pane->GetColumns();
    const SString games = Number(s.GetResultCount());
    DrawTextA(at, games, 0, games.Len());
    // No results means no score to show; the count of 0 has already been drawn.
    if (s.GetResultCount() == 0)
        return;
    // With WSide set the score is White's throughout; otherwise it belongs to the side that makes
    // the move.
    const bool white = pane->GetParams().WSide || side == 0;
    const SString score = Tenths(white ? s.GetWhiteScore() : s.GetBlackScore(), true);
    DrawTextA(Point(at.X() + c.n - c.move, at.Y()), score, 0, score.Len());
}

void TreeListWindow::ClickReply(const MouseEvent& event) {
    const NotaStatisticEx& moves = TreeMoves();
    const int step = ReplyStep();
    const int y = event.GetPosPixel().Y() - offset - kTreeTop;
    const int row = y / pane->GetRowHeight();
    // A y above the first row is refused explicitly, because -5 / 20 would give row 0; a step of 0
    // would divide by zero below.
    if (step <= 0 || y < 0 || row >= moves.count)
        return;
    clickedRow = row;
    Select(TreeNotaWindow::kSectionTree, row);
    // The inverse of the placing in DrawReplies: with a step of 140, x = 150 gives reply 0, and x
    // = 100, left of the first reply, gives -1.
    const int reply = (event.GetPosPixel().X() - 4) / step - 1;
    if (!event.IsRight())
        pane->PlayMovePair(row, reply, true);
}

void TreeListWindow::DrawStatistics(const NotaStatistic& moves, int row, int y) {
    const StatisticItem& s = moves.statistics[row];
    const TreeColumns& c = pane->GetColumns();
    const TreeParams& params = pane->GetParams();
    const int side = pane->GetSideToMove();
    // Sets a text against the right edge of its column, 4 pixels short of it.
    auto right = [this, y](int edge, const SString& text) {
        const int width = GetTextSize(text, 0, text.Len()).Width();
        DrawTextA(Point(edge - width - 4, y), text, 0, text.Len());
    };
    const std::uint32_t n = s.GetResultCount();
    right(c.n, Number(n));
    // A row without results shows its 0 and leaves all further columns empty, the weight included.
    if (n == 0)
        return;
    Font font = GetFont();
    const bool rare = IsRarelyPlayed(n, static_cast<unsigned>(moves.gameSum));
    font.ChangeColor(Color(rare ? ColorGray : ColorWindowText));
    ChangeFont(font);
    right(c.percent,
          Tenths(params.WSide || side == 0 ? s.GetWhiteScore() : s.GetBlackScore(), params.Elos));
    // Just the percentage may be grey; the following columns need the normal colour back.
    font.ChangeColor(Color(ColorWindowText));
    ChangeFont(font);
    if (params.Elos) {
        const std::uint32_t ratings = side == 0 ? s.whiteRatingCount : s.blackRatingCount;
        // A performance is shown if the opponents have ratings, and an average if the side's own
        // players do, so one can be "-" while the other has a number.
        const std::uint32_t opponents = side == 0 ? s.blackRatingCount : s.whiteRatingCount;
        right(c.average,
              ratings ? Number(side == 0 ? s.GetWhiteAverage() : s.GetBlackAverage()) : "-");
        right(c.performance,
              opponents ? Number(side == 0 ? s.GetWhitePerformance() : s.GetBlackPerformance())
                        : "-");
    }
    // Compares addresses: the edited weights belong to the rows of the tree list, and retro rows
    // drawn through here would otherwise show the weight of an unrelated move.
    if (showFact && &moves == &TreeMoves())
        right(c.fact, Number(editWeights[static_cast<std::size_t>(row)]));
}
