#pragma once
// The class library's command targets and command-update objects: a frame (or any target)
// answers whether it handles a command and may update a command's user-interface element
// (enable, check, text) during the idle-time update pass.
#include "platform/system/messagequeue.h"

namespace plat {

class CCmdUI;

// An object that handles commands by number.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Runs the update handler of the command with the update object; false when the target
    // has none.
    virtual BOOL OnUpdateCommand(UINT id, CCmdUI* update);
    // Whether the target handles the command.
    virtual BOOL HasCommandHandler(UINT id);
};

// The update object of one user-interface element of a command.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    // Enables or disables the element; records that the enable state was set.
    virtual void Enable(BOOL on);
    // Shows the element unchecked (0), checked (1) or indeterminate (2).
    virtual void SetCheck(int check);
    // Shows the element as the chosen one of a group (checked) or not.
    virtual void SetRadio(BOOL on);
    // Sets the element's text.
    virtual void SetText(const char* text);
    // Lets the target update the element; when its update handler did not set the enable
    // state and `disableIfNoHandler` is set, the element is enabled exactly when the target
    // handles the command. True when the target had an update handler.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;            // the command
    UINT m_nIndex = 0;         // the element's position
    UINT m_nIndexMax = 0;      // the number of elements
    void* m_pOther = nullptr;  // the control that holds the element
    BOOL m_bEnableChanged = 0; // the enable state was set during this update
};

} // namespace plat
