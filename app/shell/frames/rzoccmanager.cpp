#include "app/shell/frames/rzoccmanager.h"

void RZOleControlContainer::OnUIActivate(OleControlSite* site) {
    if (site == uiActiveSite_)
        return;
    if (uiActiveSite_)
        uiActiveSite_->UIDeactivate();
    uiActiveSite_ = site;
}

void RZOleControlContainer::OnSiteRemoved(const OleControlSite* site) {
    if (site == uiActiveSite_)
        uiActiveSite_ = nullptr;
}

std::unique_ptr<RZOleControlContainer> RZOccManager::CreateContainer(plat::CWnd* window) {
    return std::make_unique<RZOleControlContainer>(window);
}

RZOccManager& GetOccManager() {
    static RZOccManager manager;
    return manager;
}
