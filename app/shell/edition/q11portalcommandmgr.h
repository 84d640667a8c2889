#pragma once
// The commands of the start portal, the product's main frame: open the online window, the
// play window and the training database. Each asks the portal page for its action, which runs
// once the current message has been handled. Their manager holds the application-wide
// commands too.
#include "app/shell/rzframewndcommandmgr.h"

class Q11PortalWin;

// A command that acts on the portal: it binds only to the portal's main frame.
class Q11PortalCommand : public AppCommand {
public:
    // The base binding, and only to the portal's main frame.
    bool Bind() override;
    // Binds, then answers the main frame's portal page; null in any other frame.
    Q11PortalWin* GetPortal();

protected:
    using AppCommand::AppCommand;
};

class OpenServerWindowCmd : public Q11PortalCommand {
public:
    OpenServerWindowCmd() : Q11PortalCommand("OpenServerWindow", 40245, 1504, 1505, 327, true) {}
    // The portal's online action; true.
    bool Execute() override;
};

class OpenQuarnWindowCmd : public Q11PortalCommand {
public:
    OpenQuarnWindowCmd() : Q11PortalCommand("OpenQuarnWindow", 40242, 1506, 1507, 328, true) {}
    // The portal's play action; true.
    bool Execute() override;
};

class OpenDatabaseWindowCmd : public Q11PortalCommand {
public:
    OpenDatabaseWindowCmd()
        : Q11PortalCommand("OpenDatabaseWindow", 40244, 1508, 1509, 329, true) {}
    // The portal's training-database action; true.
    bool Execute() override;
};

// Holds the application-wide commands and the portal's own under the name "Portal Window".
class Q11PortalCommandMgr : public RZFrameWndCommandMgr {
public:
    Q11PortalCommandMgr();
    SString GetName() const override { return SString("Portal Window"); }
};
