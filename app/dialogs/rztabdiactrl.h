#pragma once
// The tab control of tabbed dialogs: the program's tab control that knows the dialog it
// serves and the page of each tab. The dialog and its control each outlive the other in
// some uses (a control that is a member of a derived dialog goes first), so whichever goes
// first unlinks the pair.
#include "app/dialogs/rztabctrl.h"

#include <vector>

class RZTabbedDialog;
namespace plat {
class CDialog;
}

class RZTabDiaCtrl : public RZTabCtrl {
public:
    // The dialog it serves forgets it.
    ~RZTabDiaCtrl() override;

    // The dialog the control serves; null when none.
    RZTabbedDialog* GetDialog() const { return dialog; }
    void SetDialog(RZTabbedDialog* owner) { dialog = owner; }

    // The page windows by tab index, set by the dialog (not owned); null when none.
    const std::vector<plat::CDialog*>* pages = nullptr;

private:
    RZTabbedDialog* dialog = nullptr;
};
