#pragma once
// What the play dialog tests share: the entry dialogs' fixture (resources, catalogs, a frame
// manager, the modal driver, screenshots) with the play settings the dialogs edit, and
// readers of sliders and statics.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/playingparams.h"
#include "platform/controls/trackbarcontrol.h"

class QuarnDialogTest : public EntryDialogTest {
protected:
    static int SliderPosition(plat::HWND dialog, int id) {
        return static_cast<int>(
            plat::SendMessage(plat::GetDlgItem(dialog, id), plat::TBM_GETPOS, 0, 0));
    }
    static int SliderMaximum(plat::HWND dialog, int id) {
        return static_cast<int>(
            plat::SendMessage(plat::GetDlgItem(dialog, id), plat::TBM_GETRANGEMAX, 0, 0));
    }
    static int SliderMinimum(plat::HWND dialog, int id) {
        return static_cast<int>(
            plat::SendMessage(plat::GetDlgItem(dialog, id), plat::TBM_GETRANGEMIN, 0, 0));
    }
    // Moves the slider as a user drags it: its position, then the release the dialog hears.
    static void DragSlider(plat::HWND dialog, int id, int position) {
        const plat::HWND slider = plat::GetDlgItem(dialog, id);
        plat::SendMessage(slider, plat::TBM_SETPOS, 1, position);
        plat::SendMessage(dialog, plat::WM_HSCROLL, plat::TB_THUMBTRACK,
                          reinterpret_cast<plat::LPARAM>(slider));
        plat::SendMessage(dialog, plat::WM_HSCROLL, plat::TB_ENDTRACK,
                          reinterpret_cast<plat::LPARAM>(slider));
    }
    // The control's rectangle in the dialog's client coordinates.
    static plat::RECT RectInDialog(plat::HWND dialog, int id) {
        const plat::HWND control = plat::GetDlgItem(dialog, id);
        plat::RECT rect{};
        plat::GetWindowRect(control, &rect);
        plat::POINT topLeft{rect.left, rect.top};
        plat::POINT bottomRight{rect.right, rect.bottom};
        plat::ScreenToClient(dialog, &topLeft);
        plat::ScreenToClient(dialog, &bottomRight);
        return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    static bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id));
    }

    PlayingParams playing;
};
