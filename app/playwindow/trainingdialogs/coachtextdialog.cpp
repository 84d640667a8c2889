/*
 * Shows a coach's text in a dialog whose placeholder control is replaced by a centered text
 * widget, and places the dialog beside the board. The text is kept in the dialog itself, so it can
 * be set before or after the widget exists.
 */
#include "app/playwindow/trainingdialogs/coachtextdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/rzframewinmgr.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/draw/font.h"
#include "platform/window/screen.h"

namespace {

// The coach's text: the program's text face at 16, in italics.
constexpr int kTextHeight = 16;

} // namespace

CoachTextDialog::CoachTextDialog(unsigned templateId, plat::CWnd* parent, bool alwaysItalic)
    : RZChessDialog(templateId, parent), alwaysItalic(alwaysItalic) {}

CoachTextDialog::~CoachTextDialog() = default;

plat::BOOL CoachTextDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    CreateWindowWrap();
    auto window = std::make_unique<CenteredText>(GetWindowWrap(), false);
    // Taken before the move below: text only borrows the widget that textWindow then holds.
    text = window.get();
    textWindow = std::move(window);
    ReplaceControlByWindow(GetDlgItem(kTextArea), textWindow);
    Font font = text->GetTextFont();
    font.ChangeHeight(kTextHeight);
    const FrameParams* frame = GetFrameSettings();
    // Upright only when alwaysItalic is false, frame settings exist and their language passes
    // IsLocalLetterLanguage; missing settings give italics.
    font.ChangeItalic(alwaysItalic || !frame || !IsLocalLetterLanguage(frame->language));
    font.ChangeTransparent(true);
    text->ChangeTextFont(font);
    text->ChangeText(coachText);
    PlaceBesideBoard();
    return 1;
}

void CoachTextDialog::PlaceBesideBoard() {
    RZFrameWinMgr* frames = GetFrameWinMgr();
    if (frames == nullptr)
        return;
    // A chess frame manager gets the first try; if it declines, the general popup position below
    // is used, provided a frame is active.
    if (auto* chess = dynamic_cast<ChessFrameWinMgr*>(frames); chess && chess->PlacePopup(m_hWnd))
        return;
    if (frames->GetActiveFrameHandle() == nullptr)
        return;
    const plat::POINT corner = frames->GetPopupPosition();
    plat::SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0,
                       plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

void CoachTextDialog::SetCoachText(const SString& shown) {
    // Stored first, because before OnInitDialog there is no widget and that method reads the text
    // from here.
    coachText = shown;
    if (text)
        text->ChangeText(shown);
}
