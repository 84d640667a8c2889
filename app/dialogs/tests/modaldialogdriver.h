#pragma once
// Drives the dialogs a tested call opens modally: Arm posts a message to a hidden window,
// which the dialog's own loop delivers once the dialog runs; the script then gets the dialog
// window (the top-level dialog holding the focus) and does what a user would, ending it.
// Several scripts may be armed: each runs in the next dialog that opens.
#include "platform/controls/buttoncontrol.h"
#include "platform/dialogs/dialog.h"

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
        if (message != DriveMessage)
            return plat::DefWindowProc(hwnd, message, wParam, lParam);
        ModalDialogDriver* driver = Current();
        const plat::HWND dialog = OpenDialog();
        if (driver && dialog && !driver->scripts.empty()) {
            auto script = std::move(driver->scripts.front());
            driver->scripts.pop_front();
            script(dialog);
        }
        return 0;
    }

    plat::HWND window = nullptr;
    std::deque<std::function<void(plat::HWND)>> scripts;
};
