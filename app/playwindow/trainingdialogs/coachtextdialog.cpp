#include "app/playwindow/trainingdialogs/coachtextdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewinmgr.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/draw/font.h"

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
    RZFrameWinMgr* frames = GetFrameWinMgr();
    if (frames != nullptr && frames->GetActiveFrameHandle() != nullptr) {
        const plat::POINT corner = frames->GetPopupPosition();
        plat::SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0,
                           plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    }
    return 1;
}

void CoachTextDialog::SetCoachText(const SString& shown) {
    coachText = shown;
    if (text)
        text->ChangeText(shown);
}
