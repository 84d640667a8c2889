/*
 * Keeps three pattern boards and a small set of values as the page's own state, and moves them
 * between the search mask, the controls and the motif board. The constructor loads them from the
 * mask through ReadPattern. Clicks on the controls and strokes on the motif board then change them
 * and report to the owning dialog whether the position group is in use. When the dialog is
 * confirmed it calls ReadControls first and WriteMask afterwards, so the mask receives what the
 * controls show at that moment. While the motif board exists it holds the live copy of the edited
 * board, and the array entry is refreshed from it.
 */
#include "app/dbwindow/search/cpositiondialog.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/search/csearchmask.h"
#include "app/dbwindow/search/motivboardwindow.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::array<searchpage::Label, 11> kPositionLabels = {{
    {CPositionDialog::kLookFor, 332, false},
    {CPositionDialog::kOr, 334, false},
    {CPositionDialog::kNot, 333, false},
    {1705, 949, false},
    {CPositionDialog::kMirrorHorizontal, 950, false},
    {CPositionDialog::kMirrorVertical, 951, false},
    {1091, 329, false},
    {1112, 331, false},
    {1115, 330, false},
    {CPositionDialog::kSacrifice, 323, false},
    {CPositionDialog::kReset, 915, false},
}};
// Each spinner's id is one above that of its edit field: 1098 and 1099, 1113 and 1114, 1116 and
// 1117.
constexpr std::array<int, 3> kMoveSpins = {1099, 1114, 1117};
constexpr int kHighestMove = 999;
// Shown when copy board finds no game window.
constexpr std::int32_t kMsgNoGameWindow = 1876;
// The margin of the motif board in the page.
constexpr int kMotivMargin = 10;

// The pattern's sets of each board: white, then black.
constexpr std::array<std::array<int, 2>, 3> kBoardSets = {{
    {PositionPattern::WhiteLookFor, PositionPattern::BlackLookFor},
    {PositionPattern::WhiteNot, PositionPattern::BlackNot},
    {PositionPattern::WhiteOr, PositionPattern::BlackOr},
}};

// A static inside the function is built on first use, so the source can be set at any point of
// program start. All dialogs share this one source.
CPositionDialog::GamePositionSource& PositionSource() {
    static CPositionDialog::GamePositionSource source;
    return source;
}

// Caps the number at 999, so 1500 is read as 999. The cap also keeps the value within 16 bits.
// Small values pass unchanged here; WriteMask raises them to 1.
std::int16_t ReadMove(const std::string& text) {
    return static_cast<std::int16_t>(std::min<int>(searchpage::ReadNumber(text), kHighestMove));
}

// The pattern code of a piece kind (1 to 7) of a colour.
std::uint8_t PieceCode(int kind, int colour) {
    return static_cast<std::uint8_t>(kind + (colour ? PatternBoard::kBlack : 0));
}

} // namespace

void CPositionDialog::SetGamePositionSource(GamePositionSource source) {
    PositionSource() = std::move(source);
}

const CPositionDialog::GamePositionSource& CPositionDialog::GetGamePositionSource() {
    return PositionSource();
}

// No window exists yet, so ReadPattern fills only the boards and values here; WriteControls
// returns at once.
CPositionDialog::CPositionDialog(CSearchMask& dialog, const GameSearchMask& mask)
    : RZDialog(kTemplate, nullptr), dialog(dialog) {
    ReadPattern(mask.position);
}

CPositionDialog::~CPositionDialog() {
    PieceSetCache::Release(buttonSet);
}

// Must run after the buttons exist, because the picture size is taken from the height of the white
// king's button. The bitmaps stay in pieceImages because a button does not take ownership of an
// image set with BM_SETIMAGE, and the handle has to remain valid while the button draws it.
void CPositionDialog::ShowPieceImages() {
    plat::RECT button{};
    plat::GetWindowRect(GetDlgItem(kWhitePieces[0]), &button);
    PieceSetKey key;
    // Two pixels less than the button's height, but at least 8: a button 26 pixels high gets
    // pieces of size 24.
    key.size = std::max<int>(button.bottom - button.top - 2, 8);
    buttonSet = PieceSetCache::Acquire(key);
    if (!buttonSet)
        return;
    // Kings to pawns of both colours, on light squares; the jokers keep their sign.
    for (int colour = 0; colour < 2; ++colour) {
        const std::array<int, 7>& buttons = colour ? kBlackPieces : kWhitePieces;
        for (int kind = 1; kind < PatternBoard::kJoker; ++kind) {
            // White takes slots 0 to 5 and black 6 to 11; the black pawn, kind 6, lands at 1 * 6 +
            // 6 - 1 = 11.
            Bitmap& image = pieceImages[static_cast<std::size_t>(colour * 6 + kind - 1)];
            image = buttonSet->GetPieceBitmap(kind, colour, 0, 0);
            const plat::HWND control = GetDlgItem(buttons[static_cast<std::size_t>(kind - 1)]);
            plat::SendMessage(control, plat::BM_SETIMAGE, plat::IMAGE_BITMAP,
                              reinterpret_cast<plat::LPARAM>(image.GetHBitmap()));
        }
    }
}

// Replaces the whole state of the page from the first group of the pattern. Each board is cleared
// before its pieces are added, so nothing of the former contents remains. The index of the edited
// board does not change.
void CPositionDialog::ReadPattern(const PositionPattern& pattern) {
    const PositionPattern::Group& group = pattern.groups[0];
    for (std::size_t board = 0; board < boards.size(); ++board) {
        boards[board].Clear();
        for (int colour = 0; colour < 2; ++colour)
            for (int kind = 1; kind <= PatternBoard::kJoker; ++kind)
                boards[board].AddToSquares(
                    group[static_cast<std::size_t>(kBoardSets[board][colour])]
                         [static_cast<std::size_t>(kind)],
                    PieceCode(kind, colour));
    }
    values.first = pattern.firstMove;
    values.length = pattern.length;
    values.last = pattern.lastMove;
    values.horizontal = pattern.coloursSwapped != 0;
    values.vertical = pattern.filesMirrored != 0;
    values.sacrifice = pattern.sacrificeOnly != 0;
    // The motif board has its own copy of the edited board. Without this the next GetBoard would
    // bring the old pieces back.
    if (motivBoard)
        motivBoard->SetBoard(boards[static_cast<std::size_t>(edited)]);
    WriteControls();
}

// Works from the stored boards and values, not from the controls, so ReadControls has to run first
// to include the latest input.
void CPositionDialog::WriteMask(GameSearchMask& target) {
    PositionPattern& pattern = target.position;
    PositionPattern::Group& group = pattern.groups[0];
    for (std::size_t board = 0; board < boards.size(); ++board)
        for (int colour = 0; colour < 2; ++colour)
            for (int kind = 1; kind <= PatternBoard::kJoker; ++kind)
                group[static_cast<std::size_t>(kBoardSets[board][colour])]
                     [static_cast<std::size_t>(kind)] =
                         boards[board].SquaresOf(PieceCode(kind, colour));
    pattern.firstMove = static_cast<std::int16_t>(std::max(values.first, 1));
    pattern.length = static_cast<std::int16_t>(std::max(values.length, 1));
    // The last move must lie above the first: 30 to 30 is written as 30 to 31, while 1 to 40 stays
    // as it is.
    pattern.lastMove = static_cast<std::int16_t>(
        pattern.firstMove < values.last ? values.last : pattern.firstMove + 1);
    pattern.sacrificeOnly = values.sacrifice ? 1 : 0;
    target.SetPatternMirrors(values.horizontal, values.vertical);
    // This only switches the group on, never off. CSearchMask::OnOK sets the flag again afterwards
    // from the check box, which has the final word.
    if (pattern.HasPattern())
        target.positionOn = 1;
}

void CPositionDialog::WriteControls() {
    if (!m_hWnd)
        return;
    // The former state is restored instead of plain false, because Reset sets the flag itself and
    // reaches this method through ReadPattern. Its guard must still hold on return.
    const bool wasUpdating = updating;
    updating = true;
    SetDlgItemText(kFirst, std::to_string(values.first));
    SetDlgItemText(kLength, std::to_string(values.length));
    SetDlgItemText(kLast, std::to_string(values.last));
    searchpage::SetChecked(*this, kMirrorHorizontal, values.horizontal);
    searchpage::SetChecked(*this, kMirrorVertical, values.vertical);
    searchpage::SetChecked(*this, kSacrifice, values.sacrifice);
    searchpage::SetChecked(*this, kLookFor, edited == LookForBoard);
    searchpage::SetChecked(*this, kNot, edited == NotBoard);
    searchpage::SetChecked(*this, kOr, edited == OrBoard);
    if (motivBoard) {
        motivBoard->SetMirrors(values.horizontal, values.vertical);
        motivBoard->Invalidate();
    }
    updating = wasUpdating;
}

// Reports nothing to the dialog, so it can be called while the dialog collects its pages without
// changing the group's check box.
void CPositionDialog::ReadControls() {
    if (!m_hWnd)
        return;
    values.first = ReadMove(GetDlgItemText(kFirst));
    values.length = ReadMove(GetDlgItemText(kLength));
    values.last = ReadMove(GetDlgItemText(kLast));
    values.horizontal = searchpage::IsChecked(*this, kMirrorHorizontal);
    values.vertical = searchpage::IsChecked(*this, kMirrorVertical);
    values.sacrifice = searchpage::IsChecked(*this, kSacrifice);
    if (motivBoard)
        boards[static_cast<std::size_t>(edited)] = motivBoard->GetBoard();
}

plat::BOOL CPositionDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    searchpage::SetLabels(*this, kPositionLabels);
    ShowPieceImages();
    for (const int spin : kMoveSpins)
        searchpage::SetSpinRange(*this, spin, 1, kHighestMove);
    // The motif board fills the room left of the piece buttons.
    CreateWindowWrap();
    plat::RECT button{};
    plat::GetWindowRect(GetDlgItem(kWhitePieces[0]), &button);
    // The button's position is in screen coordinates and must be converted to the page's before it
    // can bound the board's width and top edge.
    plat::POINT corner{button.left, button.top};
    plat::ScreenToClient(m_hWnd, &corner);
    plat::RECT page{};
    plat::GetClientRect(m_hWnd, &page);
    motivBoard = std::make_unique<MotivBoardWindow>(GetWindowWrap());
    motivBoard->SetSquareSize(
        MotivBoardWindow::SquareSizeFor(corner.x - kMotivMargin, page.bottom - corner.y));
    motivBoard->SetPosSizePixel(Point(kMotivMargin, corner.y), motivBoard->GetOutputSizePixel());
    motivBoard->change = Link(this, static_cast<Link::Function>(&CPositionDialog::OnBoardChanged));
    motivBoard->Show();
    EditBoard(edited);
    WriteControls();
    return 1;
}

// Contents are stored under the old index before the index changes; the other way round, the
// pieces would land in the newly chosen board. An index outside 0 to 2 is clamped, so 5 selects
// the or board.
void CPositionDialog::EditBoard(int index) {
    if (motivBoard)
        boards[static_cast<std::size_t>(edited)] = motivBoard->GetBoard();
    edited = std::clamp(index, 0, 2);
    if (!motivBoard)
        return;
    motivBoard->SetBoard(boards[static_cast<std::size_t>(edited)]);
    motivBoard->SetMultiple(edited != LookForBoard);
    motivBoard->Invalidate();
}

bool CPositionDialog::AnyBoard() const {
    return std::any_of(boards.begin(), boards.end(),
                       [](const PatternBoard& board) { return !board.IsEmpty(); });
}

// Does nothing while the page itself is filling its controls. Mirrors and move numbers do not
// count as use: with empty boards and no sacrifice the group is switched off.
void CPositionDialog::ReportUse() {
    if (updating)
        return;
    ReadControls();
    dialog.SetGroupOn(CSearchMask::kCheckPosition, AnyBoard() || values.sacrifice);
}

long CPositionDialog::OnBoardChanged(void*) {
    boards[static_cast<std::size_t>(edited)] = motivBoard->GetBoard();
    dialog.SetGroupOn(CSearchMask::kCheckPosition, AnyBoard());
    return 1;
}

// Replaces all three boards, the range, the mirrors and the sacrifice, whatever was set before.
void CPositionDialog::CopyBoard(const Board& board, int ply) {
    PositionPattern pattern;
    pattern.Clear();
    pattern.SetFromBoard(board, ply, 2);
    ReadPattern(pattern);
    // ReadPattern has already written the pattern's own length to the field, so the value is
    // changed afterwards and the controls are written once more.
    values.length = 1;
    WriteControls();
    dialog.SetGroupOn(CSearchMask::kCheckPosition, true);
}

void CPositionDialog::Reset() {
    updating = true;
    for (PatternBoard& board : boards)
        board.Clear();
    // The temporary mask lives until the call ends, which is enough because ReadPattern keeps no
    // reference to it.
    ReadPattern(GameSearchMask().position);
    updating = false;
    dialog.SetGroupOn(CSearchMask::kCheckPosition, false);
}

plat::BOOL CPositionDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    // Typing in a move field is swallowed here and does not switch the group on. The numbers are
    // picked up by the next ReadControls.
    if (code == plat::EN_CHANGE)
        return 1;
    if (code != plat::BN_CLICKED || id == plat::IDOK || id == plat::IDCANCEL)
        return RZDialog::OnCommand(wParam, lParam);
    for (std::size_t kind = 0; kind < kWhitePieces.size(); ++kind) {
        if (id == kWhitePieces[kind] || id == kBlackPieces[kind]) {
            // The button index counts from 0 and the piece kind from 1: id 1092 is index 1 and
            // selects kind 2 in white, id 1111 selects kind 7 in black.
            if (motivBoard)
                motivBoard->SelectPiece(static_cast<int>(kind) + 1, id == kBlackPieces[kind]);
            return 1;
        }
    }
    switch (id) {
    case kLookFor:
        EditBoard(LookForBoard);
        return 1;
    case kOr:
        EditBoard(OrBoard);
        return 1;
    case kNot:
        EditBoard(NotBoard);
        return 1;
    case kReset:
        Reset();
        return 1;
    case kCopyBoard: {
        Board board;
        // Stays negative, meaning unknown, if the source supplies a board without setting the ply.
        int ply = -1;
        const GamePositionSource& source = PositionSource();
        // An unbound source and one that returns false end alike: the boards stay as they are and
        // an error is shown if there is a feedback manager.
        if (source && source(board, ply))
            CopyBoard(board, ply);
        else if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(kMsgNoGameWindow);
        return 1;
    }
    default:
        // Other clicks, such as the mirror and sacrifice boxes, end here. ReportUse refreshes the
        // values first, so the motif board then gets the new mirrors.
        ReportUse();
        if (motivBoard) {
            motivBoard->SetMirrors(values.horizontal, values.vertical);
            motivBoard->Invalidate();
        }
        return 1;
    }
}

// The page does not end itself. The owning dialog collects all pages, this one included, and
// closes.
void CPositionDialog::OnOK() {
    dialog.OnOK();
}

void CPositionDialog::OnCancel() {
    // 0 differs from IDOK, so RunSearchMaskDialog returns false and the caller's mask stays
    // unchanged.
    dialog.EndDialog(0);
}
