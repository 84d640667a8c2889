#include "app/toolkit/lists/configuredlistcontrol.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/settings/rzconfig.h"
#include "framework/window/rzlistctrl.h"
#include "platform/controls/listviewcontrol.h"

ConfiguredListControl::ConfiguredListControl(Window* parent, const SString& name)
    : ListControl(parent, 0), name(name) {}

void ConfiguredListControl::Save(RZConfig& config) {
    config.WriteInt(name + SString("_LCStyle"), GetViewStyle());
}

void ConfiguredListControl::Load(const RZConfig&) {
    ArrangeIcons();
}

bool ConfiguredListControl::IsPumping() {
    const FeedBackManager* feedback = GetFeedBackManager();
    return feedback == nullptr || feedback->IsPumpingEnabled();
}

bool ConfiguredListControl::KeyInput(const KeyEvent& event) {
    if (!IsPumping())
        return true;
    const KeyCode& code = event.GetKeyCode();
    return code.IsCtrl() && (code.GetCode() == (kCtrlD & 0xFFF) || code.GetCode() == kCtrlI);
}

bool ConfiguredListControl::MouseWheel(const MouseEvent& event) {
    const int pixels = static_cast<int>(-kWheelPixels * event.GetWheelDelta());
    GetPCListCtrl()->SendMessage(plat::LVM_SCROLL, 0, pixels);
    return true;
}
