/*
 * Fills a list with the continuations at the cursor and folds the clicked button and the selected
 * line into one integer, which ends the modal loop and goes back to the caller. The dialog is
 * built and run by the function at the end, its initialisation prepares font, captions and list,
 * and the command handler adds the selected index to a base that stands for the choice. The bases
 * lie far enough apart that, with indexes below 128, choice and line can both be read back from
 * the sum.
 */
#include "app/dialogs/entry/newmovedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/entry/continuationlist.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/entryfonts.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

namespace {

// Catalog texts.
constexpr int kNewMoveTitle = 109;
constexpr int kNewVariationText = 110;
constexpr int kInsertText = 111;
constexpr int kOverwriteText = 112;
constexpr int kExplanationText = 113;
constexpr int kNewMainLineText = 970;
// The list font's height without chess settings.
constexpr int kDefaultListFontHeight = 16;

} // namespace

std::unique_ptr<Font> MakeContinuationListFont() {
    ChessParams* chess = GetChessSettings();
    const int height = chess ? chess->NotaFnt.GetHeight() : kDefaultListFontHeight;
    // The face depends on the notation language: letters need a text face, piece symbols need the
    // figurine face. A height of zero or less is replaced by the default, just as missing settings
    // are.
    const bool letters = ListsUseLetters(ListNotationLanguage());
    auto font = std::make_unique<Font>(letters ? GetArialFace() : GetFigurineFace(),
                                       height > 0 ? height : kDefaultListFontHeight);
    font->ChangeTransparent(true);
    return font;
}

void PlaceAtPopupPosition(plat::HWND dialog) {
    const DialogHost& host = GetDialogHost();
    if (!host.ActiveFrame())
        return;
    const plat::POINT corner = host.PopupPosition();
    // The zero width and height are ignored because of SWP_NOSIZE.
    plat::SetWindowPos(dialog, nullptr, corner.x, corner.y, 0, 0,
                       plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

CNewMoveDialog::CNewMoveDialog(plat::CWnd* parent, GameCursor& cursor)
    : RZDialog(423, parent), cursor(cursor) {}

plat::BOOL CNewMoveDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    PlaceAtPopupPosition(m_hWnd);
    list.Attach(GetDlgItem(kList));
    listFont = MakeContinuationListFont();
    list.SetFont(*listFont);
    plat::SetWindowText(m_hWnd, GetUiMessageText(kNewMoveTitle, true).GetStr());
    SetDlgItemText(kNewVariation, GetUiMessageText(kNewVariationText).GetStr());
    SetDlgItemText(kOverwrite, GetUiMessageText(kOverwriteText).GetStr());
    SetDlgItemText(kInsert, GetUiMessageText(kInsertText).GetStr());
    SetDlgItemText(kNewMainLine, GetUiMessageText(kNewMainLineText).GetStr());
    SetDlgItemText(kExplanation, GetUiMessageText(kExplanationText).GetStr());
    for (const SString& line : ContinuationLines(cursor, false))
        list.AddString(line.GetStr());
    list.SetCurSel(list.GetCount() - 1);
    GotoDlgCtrl(GetDlgItem(kNewVariation));
    // Zero tells the system that the focus has already been set; a nonzero answer would let it
    // move the focus to its own default control.
    return 0;
}

plat::BOOL CNewMoveDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    const int selected = list.GetCurSel();
    const int index = selected < 0 ? 0 : selected;
    switch (CommandId(wParam)) {
    case kNewVariation:
        EndDialog(index);
        return 1;
    case kOverwrite:
        // Overwriting never guesses a line, so no selection means not entered. With three lines,
        // selecting index 2 gives 128 and selecting index 1 gives 256 + 1 = 257.
        if (selected < 0)
            EndDialog(kNotEntered);
        else if (selected == list.GetCount() - 1)
            EndDialog(kOverwriteOwnLine);
        else
            EndDialog(kOverwriteVariation + selected);
        return 1;
    case kInsert:
        EndDialog(kInsertMove + index);
        return 1;
    case kNewMainLine:
        EndDialog(kNewMain + index);
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

void CNewMoveDialog::OnCancel() {
    EndDialog(kNotEntered);
}

plat::LRESULT CNewMoveDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    if (message == plat::WM_DRAWITEM && lParam && static_cast<int>(wParam) == kList) {
        list.DrawItem(*reinterpret_cast<const plat::DRAWITEMSTRUCT*>(lParam));
        return 1;
    }
    return RZDialog::WindowProc(message, wParam, lParam);
}

int RunNewMoveDialog(GameCursor& cursor) {
    // Locals are destroyed in reverse order, so the resource switch and the frame parent outlive
    // the dialog that is built on them.
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CNewMoveDialog dialog(frame.Get(), cursor);
    return static_cast<int>(dialog.DoModal());
}
