#pragma once
// Small readers of the messages the entry dialogs handle: the parts of a command's word and
// the check state of a button.
#include "platform/controls/buttoncontrol.h"
#include "platform/window/window.h"

// The control number of a WM_COMMAND's word.
constexpr int CommandId(plat::WPARAM wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}
// The notification code of a WM_COMMAND's word.
constexpr unsigned CommandCode(plat::WPARAM wParam) {
    return static_cast<unsigned>((wParam >> 16) & 0xFFFF);
}
// Whether the button is checked.
inline bool IsButtonChecked(plat::HWND button) {
    return plat::SendMessage(button, plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}
// Checks or clears the button.
inline void CheckButton(plat::HWND button, bool checked) {
    plat::SendMessage(button, plat::BM_SETCHECK, checked ? plat::BST_CHECKED : plat::BST_UNCHECKED,
                      0);
}
