#pragma once
// The tab control of tabbed dialogs: the program's tab control that knows the dialog it
// serves and the page of each tab.
#include "app/dialogs/rztabctrl.h"

#include <vector>

class RZTabbedDialog;
namespace plat {
class CDialog;
}

class RZTabDiaCtrl : public RZTabCtrl {
public:
    // The dialog the control serves; null when none.
    RZTabbedDialog* GetDialog() const { return dialog; }
    void SetDialog(RZTabbedDialog* owner) { dialog = owner; }

    // The page windows by tab index, set by the dialog (not owned); null when none.
    const std::vector<plat::CDialog*>* pages = nullptr;

private:
    RZTabbedDialog* dialog = nullptr;
};
