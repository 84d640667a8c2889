/*
 * Ties a list control to a settings name and to its frame's menu-select handler, and answers keys
 * and the wheel itself. The handler comes from one function pointer shared by all these controls
 * and asked once, in the constructor, so a source installed later does not reach existing
 * controls. The feedback manager receives construction failures and also decides whether keys get
 * through.
 */
#include "app/toolkit/lists/configuredlistcontrol.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/settings/rzconfig.h"
#include "framework/window/rzlistctrl.h"
#include "platform/controls/listviewcontrol.h"

#include <exception>
#include <new>

namespace {

// The code of a report for lack of memory.
constexpr std::int32_t kMemoryProblem = 1000;

ConfiguredListControl::MenuSelectSource menuSelectSource = nullptr;

} // namespace

ConfiguredListControl::ConfiguredListControl(Window* parent, const SString& name)
    : ListControl(parent, 0), name(name) {
    // The source runs inside the body, so an exception from it is reported and the control still
    // finishes construction.
    try {
        if (menuSelectSource != nullptr)
            menuSelectHandler = menuSelectSource(*this);
    } catch (...) {
        ReportConstructionFailure(kConstructionFailure);
    }
}

void ConfiguredListControl::SetMenuSelectSource(MenuSelectSource source) {
    menuSelectSource = source;
}

void ConfiguredListControl::ReportConstructionFailure(int number) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback == nullptr)
        return;
    try {
        // Rethrows the exception in flight to sort it by type; outside a catch block this would
        // end the program.
        throw;
    } catch (const std::bad_alloc&) {
        feedback->ReportRuntimeError(kMemoryProblem, number);
    } catch (const std::exception& error) {
        feedback->ReportRuntimeError(number, SString(error.what()));
    } catch (...) {
        feedback->ReportRuntimeError(number, SString());
    }
}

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
    // Returning true marks the key as handled, so nothing further acts on it while pumping is off.
    if (!IsPumping())
        return true;
    const KeyCode& code = event.GetKeyCode();
    return code.IsCtrl() && (code.GetCode() == (kCtrlD & 0xFFF) || code.GetCode() == kCtrlI);
}

bool ConfiguredListControl::MouseWheel(const MouseEvent& event) {
    // A delta of 120 gives -48, and the cast drops any fraction.
    const int pixels = static_cast<int>(-kWheelPixels * event.GetWheelDelta());
    GetPCListCtrl()->SendMessage(plat::LVM_SCROLL, 0, pixels);
    return true;
}
