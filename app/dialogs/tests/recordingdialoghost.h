#pragma once
// RecordingDialogHost: the dialog host of the dialog tests, installed while it lives, in the
// place of the shell's. It answers with the active frame the test gives it and records what
// the dialogs tell and ask: the windows dialogs are open over (noted as the frame manager notes
// them), the help contexts asked for and the restarts asked for.
#include "app/core/window/dialoghost.h"

#include <algorithm>
#include <vector>

class RecordingDialogHost : public DialogHost {
public:
    RecordingDialogHost() : previous_(SetDialogHost(this)) {}
    ~RecordingDialogHost() override { SetDialogHost(previous_); }
    RecordingDialogHost(const RecordingDialogHost&) = delete;
    RecordingDialogHost& operator=(const RecordingDialogHost&) = delete;

    plat::HWND ActiveFrame() const override { return activeFrame; }
    void DialogOpened(plat::HWND parent, bool opened) override {
        if (opened) {
            dialogParents_.push_back(parent);
            return;
        }
        const auto found = std::find(dialogParents_.begin(), dialogParents_.end(), parent);
        if (found != dialogParents_.end())
            dialogParents_.erase(found);
    }
    void ShowHelpContext(int context) override { helpContexts.push_back(context); }
    void Restart() override { ++restarts; }

    // The windows the open dialogs are open over, one entry a dialog.
    const std::vector<plat::HWND>& GetDialogParents() const { return dialogParents_; }

    plat::HWND activeFrame = nullptr;
    std::vector<int> helpContexts;
    int restarts = 0;

private:
    DialogHost* previous_;
    std::vector<plat::HWND> dialogParents_;
};
