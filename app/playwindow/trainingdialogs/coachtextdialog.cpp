#include "app/playwindow/trainingdialogs/coachtextdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/framemgr/chessframewinmgr.h"
#include "app/shell/rzframewinmgr.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/draw/font.h"
#include "platform/window/screen.h"

namespace {

// The coach's text: the program's text face at 16, in italics.
constexpr int kTextHeight = 16;

CoachTextDialog::BoardFinder& Finder() {
    static CoachTextDialog::BoardFinder finder;
    return finder;
}

} // namespace

void CoachTextDialog::SetBoardFinder(BoardFinder finder) {
    Finder() = std::move(finder);
}

CoachTextDialog::CoachTextDialog(unsigned templateId, plat::CWnd* parent, bool alwaysItalic)
    : RZChessDialog(templateId, parent), alwaysItalic(alwaysItalic) {}

CoachTextDialog::~CoachTextDialog() = default;

plat::BOOL CoachTextDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    CreateWindowWrap();
    auto window = std::make_unique<CenteredText>(GetWindowWrap(), false);
    text = window.get();
    textWindow = std::move(window);
    ReplaceControlByWindow(GetDlgItem(kTextArea), textWindow);
    Font font = text->GetTextFont();
    font.ChangeHeight(kTextHeight);
    const FrameParams* frame = GetFrameSettings();
    font.ChangeItalic(alwaysItalic || !frame || !IsLocalLetterLanguage(frame->language));
    font.ChangeTransparent(true);
    text->ChangeTextFont(font);
    text->ChangeText(coachText);
    PlaceBesideBoard();
    return 1;
}

void CoachTextDialog::PlaceBesideBoard() {
    plat::POINT corner{};
    plat::RECT board{};
    plat::RECT own{};
    RZFrameWinMgr* frames = GetFrameWinMgr();
    if (Finder() && Finder()(board) && plat::GetWindowRect(m_hWnd, &own)) {
        const Size size(own.right - own.left, own.bottom - own.top);
        const Size screen(plat::GetSystemMetrics(plat::SM_CXSCREEN),
                          plat::GetSystemMetrics(plat::SM_CYSCREEN));
        const Point at = ChessFrameWinMgr::PopupPositionBeside(
            CRectangle(board.left, board.top, board.right, board.bottom), size, screen);
        corner = plat::POINT{at.X(), at.Y()};
    } else if (frames != nullptr && frames->GetActiveFrameHandle() != nullptr) {
        corner = frames->GetPopupPosition();
    } else {
        return;
    }
    plat::SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0,
                       plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

void CoachTextDialog::SetCoachText(const SString& shown) {
    coachText = shown;
    if (text)
        text->ChangeText(shown);
}
