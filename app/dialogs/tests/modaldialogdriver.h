#pragma once
// Drives the dialogs a tested call opens modally: Arm posts a message to a hidden window,
// which the dialog's own loop delivers once the dialog runs; the script then gets the dialog
// window (the top-level dialog holding the focus) and does what a user would, ending it.
// Several scripts may be armed: each runs in the next dialog that opens. A dialog still open a
// while after its script ran, with no script left for it, is a failure: the driver says so and
// cancels the dialog (or, when its handler swallows the cancel, ends its loop), so that the
// tested call returns instead of waiting for the program's end.
#include "platform/controls/buttoncontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

class ModalDialogDriver {
public:
    ModalDialogDriver() {
        if (!plat::IsClassRegistered("ModalDialogDriver"))
            plat::RegisterClass(plat::WNDCLASS{"ModalDialogDriver", &Procedure});
        window = plat::CreateWindowEx(0, "ModalDialogDriver", "", 0, 0, 0, 1, 1, nullptr, 0);
        Current() = this;
    }
    ~ModalDialogDriver() {
        plat::DestroyWindow(window);
        Current() = nullptr;
    }
    ModalDialogDriver(const ModalDialogDriver&) = delete;
    ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

    // The next dialog that runs its loop runs the script.
    void Arm(std::function<void(plat::HWND)> script) {
        scripts.push_back(std::move(script));
        plat::PostMessage(window, DriveMessage, 0, 0);
    }
    // Clicks the dialog's button as a user would.
    static void Click(plat::HWND dialog, int id) {
        plat::SendMessage(dialog, plat::WM_COMMAND, plat::MAKEWPARAM(id, plat::BN_CLICKED),
                          reinterpret_cast<plat::LPARAM>(plat::GetDlgItem(dialog, id)));
    }
    // The first child window of the class, in creation order; null when none.
    static plat::HWND FirstChildOfClass(plat::HWND dialog, const std::string& className) {
        for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
             child = plat::GetWindow(child, plat::GW_HWNDNEXT))
            if (plat::GetClassName(child) == className && plat::IsWindowVisible(child))
                return child;
        return nullptr;
    }
    // How many scripts have not run.
    std::size_t Pending() const { return scripts.size(); }

private:
    static constexpr plat::UINT DriveMessage = plat::WM_USER + 78;
    // How long a dialog may stay open after its script: the script's own clicks have long
    // been handled by then, also where an OK's work shows progress on a loaded machine.
    static constexpr plat::UINT kStayedOpenMs = 5000;
    static constexpr plat::UINT_PTR kStayedOpenTimer = 1;
    static ModalDialogDriver*& Current() {
        static ModalDialogDriver* current = nullptr;
        return current;
    }
    static plat::HWND OpenDialog() {
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (plat::GetClassName(window) == plat::WC_DIALOG &&
                !(plat::GetWindowStyle(window) & plat::WS_CHILD))
                return window;
        return nullptr;
    }
    static plat::LRESULT Procedure(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                   plat::LPARAM lParam) {
        ModalDialogDriver* driver = Current();
        if (message == plat::WM_TIMER && wParam == kStayedOpenTimer) {
            plat::KillTimer(hwnd, kStayedOpenTimer);
            if (driver)
                driver->CancelStayingDialog();
            return 0;
        }
        if (message != DriveMessage)
            return plat::DefWindowProc(hwnd, message, wParam, lParam);
        const plat::HWND dialog = OpenDialog();
        if (driver && dialog && !driver->scripts.empty()) {
            auto script = std::move(driver->scripts.front());
            driver->scripts.pop_front();
            script(dialog);
            driver->scripted = dialog;
            plat::SetTimer(hwnd, kStayedOpenTimer, kStayedOpenMs, nullptr);
        }
        return 0;
    }
    void CancelStayingDialog() {
        const plat::HWND dialog = scripted;
        scripted = nullptr;
        if (dialog == nullptr || !plat::IsWindow(dialog) || !plat::IsWindowVisible(dialog) ||
            !scripts.empty())
            return;
        ADD_FAILURE() << "the dialog \"" << plat::GetWindowText(dialog)
                      << "\" stayed open after its script";
        plat::SendMessage(dialog, plat::WM_COMMAND, plat::MAKEWPARAM(plat::IDCANCEL, 0), 0);
        if (!plat::IsWindow(dialog) || !plat::IsWindowVisible(dialog))
            return;
        // Its command handler swallowed the cancel too: its loop is ended from outside.
        plat::EndRunningModalDialogs();
        plat::PostMessage(dialog, plat::WM_NULL, 0, 0);
    }

    plat::HWND window = nullptr;
    plat::HWND scripted = nullptr;
    std::deque<std::function<void(plat::HWND)>> scripts;
};
