/*
 * Shows one game as a grid of diagrams and lets a click pick a ply. BuildGrid measures a first
 * diagram, then GridOf derives the cell count, SamplePlies picks a ply for the cells and FillCells
 * turns the cursor's line into boards and texts. The window lists and cellPly share the cell
 * index, which OnBoardClick uses to get from a diagram back to its ply. BuildGrid appends to the
 * window lists, so ClearGrid has to run before a rebuild. The borrowed cursor is moved by all this
 * and stays where ReadLine stopped.
 */
#include "app/dbwindow/search/coverviewdialog.h"

#include "app/chess/evalvalue.h"
#include "app/chess/gamecursor.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dbwindow/search/displayboardwindow.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/fixedtext.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/window/screen.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kOverviewHelp = 513;
constexpr int kOverviewTitle = 1350;
// The margin around the dialog on the screen.
constexpr int kScreenMargin = 32;
// Style of the move texts: word-wrapped under their diagram.
constexpr int kTextStyle = 0x200;
// The move texts' font sizes.
constexpr int kSmallestFont = 8;
constexpr int kLargestFont = 14;
// The notation face without chess settings.
constexpr const char* kFigurineFace = "Ardenix Figurine";

// The text without its mnemonic marks.
std::string WithoutMarks(const SString& text) {
    // Both mark characters are dropped wherever they stand, so "~Game &view" becomes "Game view".
    std::string plain;
    for (const char* c = text.GetStr(); *c; ++c)
        if (*c != '~' && *c != '&')
            plain += *c;
    return plain;
}

// The game's result as one symbol.
SString ResultSymbol(const RZGame& game) {
    std::uint8_t result = 3;
    std::uint8_t evaluation = 0;
    std::uint8_t qualifier = 0;
    game.header.GetResultInfo(result, evaluation, qualifier);
    return EvalValue(result, evaluation, qualifier).GetSymbolText();
}

// The moves of the cursor's line, each with its number and without (a move played from a set-up
// or in a line the cursor walked), and the board before each ply and at the end. The cursor is
// walked from the start to the end of its line.
struct LineTexts {
    // Entry i of the three move lists describes the move played from boards[i], so boards is one
    // entry longer than each of them.
    std::vector<std::string> numbered;
    std::vector<std::string> plain;
    std::vector<bool> white;
    std::vector<Board> boards;
};

// Bit of FormatMoveAt's ply word that leaves the move number out.
constexpr int kWithoutNumber = 0x8000;

// Each move is formatted while the cursor still stands before it, because the writer needs the
// position the move is played from; Forward therefore comes last in the loop. A missing position
// adds an empty board and ends the walk early.
LineTexts ReadLine(GameCursor& cursor, int plies) {
    LineTexts line;
    NotationSymbols writer(&cursor.GetSetupPosition());
    cursor.GotoStart();
    for (int ply = 0; ply <= plies; ++ply) {
        const Position* before = cursor.position;
        line.boards.push_back(before ? before->GetBoard() : Board());
        if (ply == plies || !before)
            break;
        const MoveNode& node = cursor.GetMove(ply);
        line.numbered.emplace_back(writer.FormatMoveAt(*before, node, ply).GetStr());
        line.plain.emplace_back(writer.FormatMoveAt(*before, node, ply | kWithoutNumber).GetStr());
        const ChessPosition* chess = before->AsChessPosition();
        // A position that is not a ChessPosition counts as White to move, so FillCells gives its
        // move a number.
        line.white.push_back(!chess || chess->sideToMove == 0);
        cursor.Forward();
    }
    return line;
}

} // namespace

COverviewDialog::COverviewDialog(plat::CWnd* parent, GameCursor& cursor, int& chosenPly)
    : RZDialog(kTemplate, parent), cursor(cursor), chosenPly(chosenPly), cellPly(kMaxCells, 0) {
    SetHelpContext(kOverviewHelp);
}

// pieceSet is a raw pointer to a set acquired from the cache, so it has to be handed back
// explicitly; destroying the members would not do it.
COverviewDialog::~COverviewDialog() {
    ClearGrid();
}

// Each diagram is reckoned with 12 spare pixels across and 20 down, the latter leaving room for
// its text. With a width of 1000, a button row at 700 and diagrams of 200 by 200, this gives 988 /
// 212 = 4 columns and 674 / 220 = 3 rows, so 12 cells. The inner max calls keep the divisors above
// zero.
COverviewDialog::Grid COverviewDialog::GridOf(int width, int buttonRow, const Size& board) {
    Grid grid;
    grid.columns = std::max(1, (width - 12) / std::max(1, board.Width() + 12));
    grid.rows = std::max(1, (buttonRow - 26) / std::max(1, board.Height() + 20));
    grid.cells = std::clamp(grid.columns * grid.rows, 1, kMaxCells);
    return grid;
}

// Walks the plies with a fractional step and takes the whole part of x as the next ply to show.
// For 10 plies in 4 cells the step is 2.5 and x runs 1, 3.5, 6, 8.5, so the cells get plies 1, 3,
// 6 and 8 and the entries after them 10.
std::vector<int> COverviewDialog::SamplePlies(int plies, int cells) {
    cells = std::clamp(cells, 1, kMaxCells);
    std::vector<int> sampled(kMaxCells, 0);
    const double step = static_cast<double>(plies) / cells;
    double x = 1.0;
    int next = 1;
    int c = 0;
    for (int i = 0; i < plies; ++i) {
        if (i != next)
            continue;
        sampled[static_cast<std::size_t>(c)] = i;
        if (c != cells - 1)
            ++c;
        x += step;
        const int reached = static_cast<int>(x);
        // With more cells than plies the step is below 1 and x may not reach a new whole number;
        // next then moves on by one, so no ply is sampled twice in this loop. For 3 plies in 4
        // cells, x = 1.75 still gives 1, and next becomes 2.
        next = std::min(reached > next ? reached : next + 1, plies);
    }
    if (c == cells - 1)
        c = cells;
    for (int k = c; k < kMaxCells; ++k)
        sampled[static_cast<std::size_t>(k)] = plies;
    return sampled;
}

std::vector<COverviewDialog::Cell>
COverviewDialog::FillCells(GameCursor& cursor, const std::vector<int>& plies, int cells) {
    // The same clamp as in SamplePlies keeps k inside the list of 200 plies.
    cells = std::clamp(cells, 1, kMaxCells);
    std::vector<Cell> filled(static_cast<std::size_t>(cells));
    const int n = cursor.GetLineLength();
    const LineTexts line = ReadLine(cursor, n);
    const SString result = cursor.game ? ResultSymbol(*cursor.game) : SString();
    // A move stands with its number when it opens a text or is White's.
    auto moveText = [&](int ply, bool first) {
        const std::size_t at = static_cast<std::size_t>(ply);
        return first || line.white[at] ? line.numbered[at] : line.plain[at];
    };
    int k = 0;
    for (int i = 0; i <= n && i < static_cast<int>(line.boards.size()); ++i) {
        // k names the cell waiting for its ply, so plies must rise over the cells in use. Cells
        // whose ply never comes up stay unfilled with an empty text.
        if (i != plies[static_cast<std::size_t>(k)])
            continue;
        Cell& cell = filled[static_cast<std::size_t>(k)];
        const bool last = k == cells - 1;
        cell.filled = true;
        cell.board = line.boards[static_cast<std::size_t>(i)];
        std::string text;
        if (i > 0)
            text = moveText(i - 1, true);
        // The text opens with the move that led to this diagram and stops before the move that
        // leads to the next one, which opens the next text. With plies 1, 3, 6, 8 of 10, the first
        // cell holds moves 0 and 1, the second 2 to 4, the third 5 and 6, and the last runs on
        // through 7 to 9.
        for (int j = 0; i + j < n && (last || i + j + 1 < plies[static_cast<std::size_t>(k) + 1]);
             ++j)
            text += " " + moveText(i + j, false);
        // The result also goes under a diagram that already shows the line's end, which happens
        // before the last cell when the line is short.
        if (i >= n || last) {
            if (!text.empty())
                text += " ";
            text += result.GetStr();
        }
        cell.text = SString(text.c_str());
        if (!last)
            ++k;
    }
    return filled;
}

plat::BOOL COverviewDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    std::string title = WithoutMarks(GetPlainMessageText(kOverviewTitle));
    if (cursor.game) {
        title += ": ";
        title += cursor.game->header.GetTitle().GetStr();
        title += ", ";
        // The title bar shows the result in plain characters ("1/2-1/2").
        std::uint8_t result = 3;
        std::uint8_t evaluation = 0;
        std::uint8_t qualifier = 0;
        cursor.game->header.GetResultInfo(result, evaluation, qualifier);
        title += EvalValue(result, evaluation, qualifier).GetResultText().GetStr();
    }
    plat::SetWindowText(m_hWnd, title);
    // BuildGrid makes its child windows on the wrapped window, so the wrap has to exist before it
    // runs.
    CreateWindowWrap();
    BuildGrid();
    return 1;
}

DisplayBoardWindow* COverviewDialog::GetBoard(int cell) const {
    return cell >= 0 && cell < cellCount ? boards[static_cast<std::size_t>(cell)].get() : nullptr;
}

FixedText* COverviewDialog::GetText(int cell) const {
    return cell >= 0 && cell < cellCount ? moveTexts[static_cast<std::size_t>(cell)].get()
                                         : nullptr;
}

// The diagram windows were given pieceSet, so they are destroyed before the set is released. The
// zero count makes GetBoard and GetText return null until the next BuildGrid.
void COverviewDialog::ClearGrid() {
    boards.clear();
    moveTexts.clear();
    PieceSetCache::Release(pieceSet);
    pieceSet = nullptr;
    cellCount = 0;
}

void COverviewDialog::BuildGrid() {
    // The dialog fills the screen's work area but for a margin; the buttons sit in a row at
    // its foot.
    plat::RECT area{};
    // Without a work area from the system the whole screen is used.
    if (!plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0))
        area = {0, 0, plat::GetSystemMetrics(plat::SM_CXSCREEN),
                plat::GetSystemMetrics(plat::SM_CYSCREEN)};
    const int width = area.right - area.left - 2 * kScreenMargin;
    const int height = area.bottom - area.top - 2 * kScreenMargin;
    plat::MoveWindow(m_hWnd, area.left + kScreenMargin, area.top + kScreenMargin, width, height, 1);
    plat::RECT button{};
    plat::GetWindowRect(GetDlgItem(plat::IDOK), &button);
    const int w = button.right - button.left;
    const int h = button.bottom - button.top;
    const int buttonRow = height - h - 32;
    // Three buttons leave four equal gaps. With a width of 1856 and buttons 75 wide, x1 is 407 and
    // the buttons start at 407, 889 and 1371.
    const int x1 = (width - 3 * w) / 4;
    plat::MoveWindow(GetDlgItem(plat::IDOK), x1, buttonRow, w, h, 1);
    plat::MoveWindow(GetDlgItem(9), 2 * x1 + w, buttonRow, w, h, 1);
    plat::MoveWindow(GetDlgItem(kSizeButton), 3 * x1 + 2 * w, buttonRow, w, h, 1);

    PieceSetKey key;
    key.size = GetPieceSize();
    pieceSet = PieceSetCache::Acquire(key);
    // The first diagram is made alone because its pixel size decides how many cells fit. The last
    // argument is the cell index that OnBoardClick reads back.
    boards.push_back(std::make_unique<DisplayBoardWindow>(GetWindowWrap(), pieceSet, 0));
    const Size board = boards[0]->GetSizePixel();
    const Grid grid = GridOf(width, buttonRow, board);
    cellCount = grid.cells;
    for (int index = 1; index < cellCount; ++index)
        boards.push_back(std::make_unique<DisplayBoardWindow>(GetWindowWrap(), pieceSet, index));
    for (auto& each : boards)
        each->click = Link(this, static_cast<Link::Function>(&COverviewDialog::OnBoardClick));

    // The space left over is shared evenly between the diagrams and the edges. With the numbers
    // given at GridOf, hgap is (1000 - 800) / 5 = 40 and vgap is (700 - 600 - 6) / 4 = 23; the
    // text under a diagram gets 21 of those pixels and a font size of 10.
    const int hgap = (width - grid.columns * board.Width()) / (grid.columns + 1);
    const int columnStep = board.Width() + hgap;
    const int vgap = (buttonRow - grid.rows * board.Height() - 6) / (grid.rows + 1);
    const int rowStep = board.Height() + vgap;
    const int textHeight = vgap - 2;
    // The notation font draws the pieces of the move texts as figurines.
    Font font(GetChessSettings() ? GetChessSettings()->NotaFnt.GetName() : SString(kFigurineFace),
              std::clamp((vgap - 2) / 2, kSmallestFont, kLargestFont));
    font.ChangeTransparent(true);
    font.ChangeWeight(700);
    for (int index = 0; index < cellCount; ++index) {
        moveTexts.push_back(std::make_unique<FixedText>(GetWindowWrap(), kTextStyle));
        moveTexts.back()->ChangeFont(font);
    }
    // Measured after ChangeFont, since the line height must be that of the font the texts use.
    const FontMetric metric = moveTexts[0]->GetFontMetric();
    const int lineHeight = std::max(1, metric.ascent + metric.descent);
    for (int index = 0; index < cellCount; ++index) {
        const Point origin(hgap + (index % grid.columns) * columnStep,
                           vgap + (index / grid.columns) * rowStep);
        boards[static_cast<std::size_t>(index)]->SetPosSizePixel(origin, board);
        // The height is cut to whole text lines so that no line shows only in part: 21 pixels with
        // lines of 12 become 12. The outer max keeps a negative gap from giving a negative height.
        moveTexts[static_cast<std::size_t>(index)]->SetPosSizePixel(
            Point(origin.X(), origin.Y() + board.Height() + 1),
            Size(board.Width() + hgap / 2, std::max(textHeight - textHeight % lineHeight, 0)));
    }

    // Plies are sampled anew on each build because the cell count changes with the diagram size;
    // cellPly must match the cells on show for clicks to find their ply.
    cellPly = SamplePlies(cursor.GetLineLength(), cellCount);
    const std::vector<Cell> cells = FillCells(cursor, cellPly, cellCount);
    for (int index = 0; index < cellCount; ++index) {
        const Cell& cell = cells[static_cast<std::size_t>(index)];
        DisplayBoardWindow& shown = *boards[static_cast<std::size_t>(index)];
        // An unfilled cell keeps the pieces its window was made with.
        if (cell.filled)
            for (int square = 0; square < 64; ++square)
                shown.pieces[static_cast<std::size_t>(square)] = cell.board[square];
        moveTexts[static_cast<std::size_t>(index)]->SetText(cell.text);
        shown.Show();
        moveTexts[static_cast<std::size_t>(index)]->Show();
    }
}

// A null window gives index -1 and is ignored like an index outside the grid.
long COverviewDialog::OnBoardClick(void* board) {
    const auto* clicked = static_cast<DisplayBoardWindow*>(board);
    const int index = clicked ? clicked->GetIndex() : -1;
    if (index < 0 || index >= cellCount)
        return 0;
    // Stored before the dialog ends, so the caller finds it when DoModal returns. An unfilled cell
    // can be clicked too: a line of 3 plies in 4 cells has 1, 2, 3, 3 here, and the fourth also
    // yields 3.
    chosenPly = cellPly[static_cast<std::size_t>(index)];
    EndDialog(plat::IDOK);
    return 1;
}

plat::BOOL COverviewDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code == plat::BN_CLICKED && id == kSizeButton) {
        // Clearing comes first, as BuildGrid measures boards[0], which would otherwise still be a
        // diagram of the old size. The square sizes then run 32, 26, 22, 18 and back to 32.
        ClearGrid();
        sizeIndex = sizeIndex == 0 ? 3 : sizeIndex - 1;
        BuildGrid();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

bool ShowGameOverview(GameCursor& cursor, int& chosenPly) {
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    // Without an active frame window the dialog gets no parent.
    COverviewDialog dialog(frame.m_hWnd ? &frame : nullptr, cursor, chosenPly);
    return dialog.DoModal() == plat::IDOK;
}
