#pragma once
// DesignMenuAgent: the object of a frame window that puts the design popup into the right
// menu of the frame when the frame prepares its menus, once, and titles that popup.
// ChessDesignMenuAgent does the same with the chess design menu.
#include "framework/base/sstring.h"

#include <memory>

namespace plat {
class CMenu;
}
class RZPopupMenu;

class DesignMenuAgent {
public:
    // The "Options" command: a menu holding it is always a target.
    static constexpr int kOptionsCommand = 40011;
    // Catalog text of the design popup's title.
    static constexpr int kDesignTitleText = 987;

    // An agent that inserts at the position of a menu whose last command is the anchor.
    DesignMenuAgent(int insertPosition, int anchorCommand);
    virtual ~DesignMenuAgent();

    // Puts the design popup into the menu unless it was put somewhere already or the menu is
    // no target: between the first two adjacent separators, else at the insert position.
    // Whether the popup was inserted.
    virtual bool InsertInto(plat::CMenu* menu);
    // Whether the menu holds the "Options" command, or ends with the anchor command.
    virtual bool IsTargetMenu(plat::CMenu* menu);
    // A new design popup.
    virtual std::unique_ptr<RZPopupMenu> CreateMenu();

    // The design popup's title when the agent's popup begins with the command; else empty.
    virtual SString GetPopupTitle(unsigned firstCommand);
    // The inserted popup (owned by the menu it was put into); null before.
    RZPopupMenu* GetPopup() const { return popup; }

private:
    RZPopupMenu* popup = nullptr;
    int insertPosition;
    int anchorCommand;
};

class ChessDesignMenuAgent : public DesignMenuAgent {
public:
    using DesignMenuAgent::DesignMenuAgent;
    // A new chess design popup.
    std::unique_ptr<RZPopupMenu> CreateMenu() override;
};
