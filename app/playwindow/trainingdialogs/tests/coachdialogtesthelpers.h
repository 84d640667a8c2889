#pragma once
// What the coach dialogs' tests share: the window that shows the coach's text, found through
// the program's message router (the fixture starts the framework's windows).
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/window/messagerouter.h"
#include "platform/window/window.h"

// The coach's text window among the dialog's children; null without one.
inline CenteredText* CoachTextWindow(plat::HWND dialog) {
    for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        if (auto* text = dynamic_cast<CenteredText*>(GlGetPWinMsgRouter()->FindWindow(child)))
            return text;
    return nullptr;
}
