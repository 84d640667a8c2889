#pragma once
// What the dialog tests share: the description of the test dialog, a dialog whose
// initialisation runs a script, and a way to let queued messages (painting included) happen.
#include "platform/dialogs/dialog.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

// The test data's dialog description "dialogs/<id>.dlg".
inline plat::DialogTemplate TestDialogTemplate(unsigned id) {
    std::ifstream file(std::string(ARDENIX_TEST_DATA) + "/dialogs/" + std::to_string(id) + ".dlg");
    std::stringstream content;
    content << file.rdbuf();
    plat::DialogTemplate description;
    plat::ParseDialogTemplate(content.str(), &description);
    return description;
}

// Handles every message that waits, painting included.
inline void PumpDialogMessages() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
}

// The test dialog with its members: the script runs at the end of OnInitDialog, inside the
// dialog's loop once DoModal runs it.
class ScriptedDialog : public plat::CDialog {
public:
    explicit ScriptedDialog(std::function<void(ScriptedDialog&)> script,
                            plat::CWnd* parent = nullptr)
        : script(std::move(script)) {
        SetTemplate(TestDialogTemplate(100));
        m_parent = parent;
    }
    plat::BOOL OnInitDialog() override {
        const plat::BOOL answer = CDialog::OnInitDialog();
        if (script)
            script(*this);
        return answer;
    }
    void DoDataExchange(plat::CDataExchange* exchange) override {
        plat::DDX_Text(exchange, 101, name);
        plat::DDX_Text(exchange, 103, rating);
        plat::DDV_MinMaxInt(exchange, rating, 0, 3000);
        plat::DDX_Check(exchange, 104, grandmaster);
        plat::DDX_LBIndex(exchange, 106, choice);
    }
    // Posts a key press (down and its character) to a control.
    static void Press(plat::HWND control, plat::WPARAM key, plat::WPARAM character) {
        plat::PostMessage(control, plat::WM_KEYDOWN, key, 0);
        plat::PostMessage(control, plat::WM_CHAR, character, 0);
    }

    std::string name = "Magnus";
    int rating = 2830;
    int grandmaster = 1;
    int choice = -1;
    std::function<void(ScriptedDialog&)> script;
};
