/*
 * Shows the continuations at the kernel's cursor in a small popup list and answers with the index
 * of the chosen line. The list object sees keys and the wheel first and calls back into the
 * dialog, which ends with an index or with -1. A flag shared by the two tells a selection change
 * made by keyboard from one made by a click, because a click chooses at once.
 */
#include "app/dialogs/entry/lineseldialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/continuationlist.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/newmovedialog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/game/kernel/entry/minigamekernel.h"
#include "platform/controls/commoncontrols.h"

#include <cstdint>

namespace {

constexpr int kLineSelectionTitle = 584;

} // namespace

bool ListBoxKeyWrap::KeyInput(plat::WPARAM key) {
    switch (key) {
    case plat::VK_UP:
    case plat::VK_DOWN:
        // Returning false lets the list box move the selection itself. The change notification
        // that follows reaches OnCommand, where the flag keeps it from closing the dialog.
        dialog.SetKeyboardNavigation(true);
        return false;
    case plat::VK_LEFT:
        // Going left leaves without a choice, with the same answer as OnCancel.
        dialog.EndDialog(-1);
        return true;
    case plat::VK_RIGHT:
    case plat::VK_RETURN:
        dialog.ChooseSelected();
        return true;
    default:
        return false;
    }
}

void ListBoxKeyWrap::MouseWheel(int delta) {
    const int selected = GetCurSel();
    // Turning the wheel up gives a positive delta and goes to the line above. At either end of the
    // list the selection stays, without wrapping round.
    const int next = delta > 0 ? selected - 1 : selected + 1;
    if (delta == 0 || next < 0 || next >= GetCount())
        return;
    dialog.SetKeyboardNavigation(true);
    SetCurSel(next);
}

plat::BOOL ListBoxKeyWrap::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* result) {
    if (message == plat::WM_KEYDOWN && KeyInput(wParam)) {
        *result = 0;
        return 1;
    }
    if (message == plat::WM_MOUSEWHEEL) {
        // The distance is the signed high word: 0xFF88 has to be read as -120, not as 65416.
        MouseWheel(static_cast<std::int16_t>((wParam >> 16) & 0xFFFF));
        *result = 0;
        return 1;
    }
    return CFigListBox::OnWndMsg(message, wParam, lParam, result);
}

// The list receives the dialog by reference so that its key handling can end it or set the flag.
CLineSelDialog::CLineSelDialog(plat::CWnd* parent, MiniGameKernel& kernel, bool trainingStop)
    : RZDialog(424, parent), kernel(kernel), trainingStop(trainingStop), list(*this) {}

plat::BOOL CLineSelDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    PlaceAtPopupPosition(m_hWnd);
    list.Attach(GetDlgItem(kList));
    // The font is kept in a member because a window does not copy the font it is given; it has to
    // live as long as the list uses it.
    listFont = MakeContinuationListFont();
    list.SetFont(*listFont);
    // The list reaches down over the two buttons, which stay hidden.
    plat::RECT button;
    plat::GetWindowRect(GetDlgItem(kHiddenFirst), &button);
    plat::POINT bottom{button.right, button.bottom};
    plat::ScreenToClient(m_hWnd, &bottom);
    plat::RECT listRect;
    plat::GetWindowRect(list.m_hWnd, &listRect);
    plat::POINT top{listRect.left, listRect.top};
    plat::ScreenToClient(m_hWnd, &top);
    // Both corners were converted to client coordinates, so their difference is the new height.
    // With the list's top at 10 and the button's bottom at 200 it becomes 190; the width is
    // unchanged.
    plat::SetWindowPos(list.m_hWnd, nullptr, top.x, top.y, listRect.right - listRect.left,
                       bottom.y - top.y, plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    for (int id : {kHiddenFirst, kHiddenSecond})
        plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
    plat::SetWindowText(m_hWnd, GetMessageText(kLineSelectionTitle).GetStr());
    FillList();
    // Zero tells the dialog manager to leave the focus alone, as FillList has already put it on
    // the list.
    return 0;
}

void CLineSelDialog::FillList() {
    list.ResetContent();
    for (const SString& line : ContinuationLines(kernel.GetGameCursor(), trainingStop))
        list.AddString(line.GetStr());
    // The last line is the game's own move, so confirming at once follows the game. An empty list
    // gives -1, which selects nothing.
    list.SetCurSel(list.GetCount() - 1);
    GotoDlgCtrl(list.m_hWnd);
}

void CLineSelDialog::ChooseSelected() {
    // The index counts from 0 in the order of ContinuationLines: with two variations, 0 and 1 are
    // those and 2 is the game's move.
    EndDialog(list.GetCurSel());
}

plat::BOOL CLineSelDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kList && CommandCode(wParam) == plat::LBN_SELCHANGE) {
        // The flag covers one notification and is cleared below, so a later click chooses again.
        if (!keyboardNavigation)
            ChooseSelected();
        keyboardNavigation = false;
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CLineSelDialog::OnCancel() {
    EndDialog(-1);
}

plat::LRESULT CLineSelDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    // An owner-drawn control sends its draw request to its parent, with the control number in
    // wParam. Requests of other controls go to the base class.
    if (message == plat::WM_DRAWITEM && lParam && static_cast<int>(wParam) == kList) {
        list.DrawItem(*reinterpret_cast<const plat::DRAWITEMSTRUCT*>(lParam));
        return 1;
    }
    return RZDialog::WindowProc(message, wParam, lParam);
}

int RunLineSelDialog(MiniGameKernel& kernel, bool trainingStop) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CLineSelDialog dialog(frame.Get(), kernel, trainingStop);
    // The answer is the line's index, or -1 when the dialog was left without a choice.
    return static_cast<int>(dialog.DoModal());
}
