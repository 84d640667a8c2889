#pragma once
// Drives the folder dialog a tested call opens modally: Arm posts a message that the dialog's
// own loop delivers once the dialog runs; the script then gets the dialog (the parent of the
// focused tree) and ends it by clicking OK or Cancel.
#include "platform/controls/buttoncontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/folderdialog.h"

#include <functional>
#include <string>

class FolderDialogDriver {
public:
    FolderDialogDriver() {
        if (!plat::IsClassRegistered("FolderDialogDriver"))
            plat::RegisterClass(plat::WNDCLASS{"FolderDialogDriver", &Procedure});
        window = plat::CreateWindowEx(0, "FolderDialogDriver", "", 0, 0, 0, 1, 1, nullptr, 0);
    }
    ~FolderDialogDriver() {
        plat::DestroyWindow(window);
        Script() = nullptr;
    }
    FolderDialogDriver(const FolderDialogDriver&) = delete;
    FolderDialogDriver& operator=(const FolderDialogDriver&) = delete;

    // The next folder dialog runs the script, then ends with the button.
    void Arm(std::function<void(plat::HWND)> script, int button) {
        Script() = [script = std::move(script), button](plat::HWND dialog) {
            if (script)
                script(dialog);
            plat::SendMessage(dialog, plat::WM_COMMAND, plat::MAKEWPARAM(button, plat::BN_CLICKED),
                              0);
        };
        plat::PostMessage(window, DriveMessage, 0, 0);
    }
    // The dialog's status line.
    static std::string StatusText(plat::HWND dialog) {
        return plat::GetWindowText(plat::GetDlgItem(dialog, plat::IDC_FOLDER_STATUS));
    }
    // Selects a folder the way the program's callback does.
    static plat::LRESULT Select(plat::HWND dialog, const std::string& path) {
        return plat::SendMessage(dialog, plat::BFFM_SETSELECTIONA, 1,
                                 reinterpret_cast<plat::LPARAM>(path.c_str()));
    }

private:
    static constexpr plat::UINT DriveMessage = plat::WM_USER + 77;
    static std::function<void(plat::HWND)>& Script() {
        static std::function<void(plat::HWND)> script;
        return script;
    }
    static plat::LRESULT Procedure(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                   plat::LPARAM lParam) {
        if (message != DriveMessage)
            return plat::DefWindowProc(hwnd, message, wParam, lParam);
        const plat::HWND dialog = plat::GetParent(plat::GetFocus());
        if (Script() && plat::GetClassName(dialog) == plat::WC_DIALOG) {
            auto script = std::move(Script());
            Script() = nullptr;
            script(dialog);
        }
        return 0;
    }

    plat::HWND window = nullptr;
};
