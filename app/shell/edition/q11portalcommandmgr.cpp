/*
 * Each command looks the portal page up anew on every Execute, through GetPortal and Bind, and
 * keeps no pointer to it.
 */
#include "app/shell/edition/q11portalcommandmgr.h"

#include "app/shell/edition/q11mainframewnd.h"
#include "app/shell/edition/q11portalwin.h"

bool Q11PortalCommand::Bind() {
    return Command::Bind() && dynamic_cast<Q11MainFrameWnd*>(frame) != nullptr;
}

Q11PortalWin* Q11PortalCommand::GetPortal() {
    // Bind has just proved the frame's type, so the unchecked cast holds.
    return Bind() ? static_cast<Q11MainFrameWnd*>(frame)->GetPortal() : nullptr;
}

bool OpenServerWindowCmd::Execute() {
    if (Q11PortalWin* portal = GetPortal())
        portal->OpenServerWindow();
    // True even without a portal, when nothing was posted.
    return true;
}

bool OpenQuarnWindowCmd::Execute() {
    if (Q11PortalWin* portal = GetPortal())
        portal->OpenPlayWindow();
    return true;
}

bool OpenDatabaseWindowCmd::Execute() {
    // The posted action prefers tactical training in the play frame; a database opens only without
    // one.
    if (Q11PortalWin* portal = GetPortal())
        portal->OpenDatabaseWindow();
    return true;
}

Q11PortalCommandMgr::Q11PortalCommandMgr() {
    AddCommand(std::make_unique<OpenServerWindowCmd>());
    AddCommand(std::make_unique<OpenQuarnWindowCmd>());
    AddCommand(std::make_unique<OpenDatabaseWindowCmd>());
}
