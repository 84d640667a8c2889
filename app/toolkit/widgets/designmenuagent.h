#pragma once
// DesignMenuAgent: the optional object of a frame that titles the frame's design submenus and
// puts the design popup into a dropdown before it is shown. The base titles nothing and
// inserts nothing; frames that offer designs set an agent of their own.
#include "framework/base/sstring.h"

namespace plat {
class CMenu;
}

class DesignMenuAgent {
public:
    virtual ~DesignMenuAgent() = default;
    // The title of a submenu by its first command; empty when the agent has none for it.
    virtual SString GetPopupTitle(unsigned) { return SString(); }
    // Prepares the dropdown about to be shown; whether the agent changed it.
    virtual bool InsertInto(plat::CMenu*) { return false; }
};
