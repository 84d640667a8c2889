#pragma once
// Drives the dialogs a tested call opens modally: Arm posts a message to a hidden window,
// which the dialog's own loop delivers once the dialog runs; the script then gets the dialog
// window (the top-level dialog holding the focus) and does what a user would, ending it.
// Several scripts may be armed: each runs in the next dialog that opens, also when another
// loop took its message before the dialog opened (the dialog's loop then runs it within half
// a second). Two faults fail the test within seconds, naming the dialog, and end it so that
// the tested call returns instead of waiting for the program's end: a dialog still open a
// while after its script ran, with no script left for it, and a modal dialog that no script
// reached within a few seconds. Such a dialog is cancelled (or, when its handler swallows the
// cancel, its loop is ended).
#include "platform/controls/buttoncontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class ModalDialogDriver {
public:
    ModalDialogDriver() {
        if (!plat::IsClassRegistered("ModalDialogDriver"))
            plat::RegisterClass(plat::WNDCLASS{"ModalDialogDriver", &Procedure});
        window = plat::CreateWindowEx(0, "ModalDialogDriver", "", 0, 0, 0, 1, 1, nullptr, 0);
        Current() = this;
        plat::SetTimer(window, kWatchTimer, kWatchMs, nullptr);
    }
    ~ModalDialogDriver() {
        plat::KillTimer(window, kWatchTimer);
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
    // How long a modal dialog may wait for a script: an armed script reaches the dialog as
    // soon as its loop runs, so a dialog still undriven by then has none coming.
    static constexpr plat::UINT kWatchMs = 500;
    static constexpr int kUnscriptedWatches = 6;
    static constexpr plat::UINT_PTR kWatchTimer = 2;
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
    // A visible top-level dialog that runs modally and whose script has not run; null when none.
    plat::HWND UndrivenModalDialog() const {
        struct Search {
            const ModalDialogDriver* driver;
            plat::HWND found;
        } search{this, nullptr};
        plat::EnumWindows(
            [](plat::HWND candidate, plat::LPARAM lParam) -> plat::BOOL {
                auto* search = reinterpret_cast<Search*>(lParam);
                if (plat::GetClassName(candidate) != plat::WC_DIALOG ||
                    !plat::IsWindowVisible(candidate) || search->driver->WasDriven(candidate))
                    return 1;
                const auto* dialog = reinterpret_cast<plat::CDialog*>(
                    plat::GetWindowLongPtr(candidate, plat::GWLP_USERDATA));
                if (dialog == nullptr || !dialog->IsModal())
                    return 1;
                search->found = candidate;
                return 0;
            },
            reinterpret_cast<plat::LPARAM>(&search));
        return search.found;
    }
    bool WasDriven(plat::HWND dialog) const {
        return std::find(driven.begin(), driven.end(), dialog) != driven.end();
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
        if (message == plat::WM_TIMER && wParam == kWatchTimer) {
            if (driver)
                driver->WatchForUndrivenDialog();
            return 0;
        }
        if (message != DriveMessage)
            return plat::DefWindowProc(hwnd, message, wParam, lParam);
        // The dialog holding the focus runs the script, also one whose earlier script armed
        // this one to look at it again.
        const plat::HWND dialog = OpenDialog();
        if (driver && dialog)
            driver->Drive(dialog);
        return 0;
    }
    // Runs the next script in the dialog; nothing when none is left.
    void Drive(plat::HWND dialog) {
        if (scripts.empty())
            return;
        auto script = std::move(scripts.front());
        scripts.pop_front();
        driven.push_back(dialog);
        script(dialog);
        scripted = dialog;
        plat::SetTimer(window, kStayedOpenTimer, kStayedOpenMs, nullptr);
    }
    void CancelStayingDialog() {
        const plat::HWND dialog = scripted;
        scripted = nullptr;
        if (dialog == nullptr || !plat::IsWindow(dialog) || !plat::IsWindowVisible(dialog) ||
            !scripts.empty())
            return;
        ADD_FAILURE() << "the dialog \"" << plat::GetWindowText(dialog)
                      << "\" stayed open after its script";
        End(dialog);
    }
    // An undriven modal dialog runs the next script: its armed message was taken by another
    // loop before the dialog opened. Without a script left, the watches it stays open are
    // counted; at the limit it fails and ends.
    void WatchForUndrivenDialog() {
        std::erase_if(driven, [](plat::HWND dialog) { return !plat::IsWindow(dialog); });
        const plat::HWND dialog = UndrivenModalDialog();
        if (dialog != nullptr && !scripts.empty()) {
            Drive(dialog);
            return;
        }
        if (dialog != undriven) {
            undriven = dialog;
            undrivenWatches = 0;
            return;
        }
        if (dialog == nullptr || ++undrivenWatches < kUnscriptedWatches)
            return;
        undriven = nullptr;
        driven.push_back(dialog);
        ADD_FAILURE() << "the dialog \"" << plat::GetWindowText(dialog)
                      << "\" opened with no script to drive it";
        End(dialog);
    }
    // Cancels the dialog; when its command handler swallows the cancel, ends its loop.
    static void End(plat::HWND dialog) {
        plat::SendMessage(dialog, plat::WM_COMMAND, plat::MAKEWPARAM(plat::IDCANCEL, 0), 0);
        if (!plat::IsWindow(dialog) || !plat::IsWindowVisible(dialog))
            return;
        plat::EndRunningModalDialogs();
        plat::PostMessage(dialog, plat::WM_NULL, 0, 0);
    }

    plat::HWND window = nullptr;
    plat::HWND scripted = nullptr;
    // The dialogs whose scripts ran (or run now), while they exist.
    std::vector<plat::HWND> driven;
    plat::HWND undriven = nullptr;
    int undrivenWatches = 0;
    std::deque<std::function<void(plat::HWND)>> scripts;
};
