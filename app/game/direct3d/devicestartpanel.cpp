/*
 * Keeps the two installed callbacks in function-local statics, built on first use whatever the
 * order of static initialisation; the constructor and destructor call them only when set, so an
 * uninstalled panel does nothing.
 */
#include "app/game/direct3d/devicestartpanel.h"

#include <utility>

namespace {

DeviceStartPanel::ShowFunction& PanelShow() {
    static DeviceStartPanel::ShowFunction show;
    return show;
}

DeviceStartPanel::CloseFunction& PanelClose() {
    static DeviceStartPanel::CloseFunction close;
    return close;
}

} // namespace

void DeviceStartPanel::Install(ShowFunction show, CloseFunction close) {
    PanelShow() = std::move(show);
    PanelClose() = std::move(close);
}

DeviceStartPanel::DeviceStartPanel(const SString& text) {
    if (PanelShow())
        PanelShow()(SString(kTitle), text);
}

DeviceStartPanel::~DeviceStartPanel() {
    if (PanelClose())
        PanelClose()();
}
