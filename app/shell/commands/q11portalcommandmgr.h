#pragma once
// The command manager of the start portal, the product's main frame.
#include "app/shell/rzframewndcommandmgr.h"

// Holds the application-wide commands under the name "Portal Window". The portal's own
// commands (open the server, play and training-database windows) join it with the portal
// page.
class Q11PortalCommandMgr : public RZFrameWndCommandMgr {
public:
    Q11PortalCommandMgr() = default;
    SString GetName() const override { return SString("Portal Window"); }
};
