/*
 * Keeps a list of listeners and ties the router's single callback to whether that list is empty. A
 * move arrives as one packed word, is split into x and y and goes to the listeners in the order
 * they were added. The hub does not own the listeners, so each must be removed before it is
 * destroyed.
 */
#include "app/playwindow/activity/mousemovehub.h"

#include "framework/window/messagerouter.h"

#include <algorithm>
#include <cstdint>

MouseMoveHub& MouseMoveHub::Get() {
    static MouseMoveHub hub;
    return hub;
}

void MouseMoveHub::Add(MouseMoveListener* listener) {
    if (!listener || Has(listener))
        return;
    listeners_.push_back(listener);
    // Runs for every new listener, not just the first: setting the same link again changes
    // nothing, and it catches up if there was no router at an earlier call.
    InstallCallback(true);
}

void MouseMoveHub::Remove(MouseMoveListener* listener) {
    std::erase(listeners_, listener);
    if (listeners_.empty())
        InstallCallback(false);
}

bool MouseMoveHub::Has(const MouseMoveListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void MouseMoveHub::InstallCallback(bool on) {
    WinMsgRouter* router = GlGetPWinMsgRouter();
    if (!router)
        return;
    router->mouseMoveLink =
        on ? Link(this, static_cast<Link::Function>(&MouseMoveHub::OnRouterMouseMove)) : Link();
}

long MouseMoveHub::OnRouterMouseMove(void* position) {
    const auto word = static_cast<std::uint32_t>(*static_cast<const long*>(position));
    // The 16-bit cast keeps the sign: the word 0x0032FFFB gives x = -5 and y = 50, where the mask
    // alone would give x = 65531.
    const int x = static_cast<std::int16_t>(word & 0xFFFF);
    const int y = static_cast<std::int16_t>(word >> 16);
    // A listener may leave while it hears the move: the round goes over a copy.
    const std::vector<MouseMoveListener*> round = listeners_;
    // Has is asked again before each call, so a listener removed earlier in the round, perhaps
    // already destroyed, is skipped. One added during the round hears the next move first.
    for (MouseMoveListener* listener : round)
        if (Has(listener))
            listener->OnMouseMove(x, y);
    return 0;
}
