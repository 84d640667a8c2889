/*
 * Shows two texts in a modal dialog, each as a window of its own in the place of a static.
 * ShowAwardDialog blocks in DoModal; meanwhile OnInitDialog calls PlaceText once per text, which
 * builds the control and leaves it in a member of the dialog. The text windows therefore live as
 * long as the dialog object.
 */
#include "app/playwindow/quarndialogs/awarddialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/draw/font.h"

namespace {

constexpr int kAwardCaptionText = 967;

// The face of the dialogs' texts: the frame settings' sans-serif face, else "Arial".
SString DialogFace() {
    const FrameParams* frame = GetFrameSettings();
    return frame && frame->sansSerifFace.Len() > 0 ? frame->sansSerifFace : SString("Arial");
}

} // namespace

CAwardDia::CAwardDia(plat::CWnd* parent, const SString& userText, const SString& awardText)
    : RZChessDialog(kTemplate, parent), userText(userText), awardText(awardText) {}

CAwardDia::~CAwardDia() = default;

void CAwardDia::PlaceText(int placeholder, std::unique_ptr<Window>& slot, const SString& text) {
    auto centred = std::make_unique<CenteredText>(GetWindowWrap(), false);
    Font font(DialogFace(), kTextHeight);
    // The colour comes from the control's own font, which ChangeTextFont replaces below, so it has
    // to be read before that.
    font.ChangeColor(Font(centred->GetTextFont()).GetColor());
    font.ChangeItalic(true);
    font.ChangeTransparent(true);
    centred->ChangeTextFont(font);
    centred->ChangeText(text);
    slot = std::move(centred);
    ReplaceControlByWindow(GetDlgItem(placeholder), slot);
}

plat::BOOL CAwardDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kAwardCaptionText, true).GetStr());
    // PlaceText hands the window wrap to the new controls, so it is created first.
    CreateWindowWrap();
    PlaceText(kAwardStatic, awardWindow, awardText);
    PlaceText(kUserStatic, userWindow, userText);
    return 1;
}

void ShowAwardDialog(const SString& userText, const SString& awardText) {
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CAwardDia dialog(parent.Get(), userText, awardText);
    dialog.DoModal();
}
