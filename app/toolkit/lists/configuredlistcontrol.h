#pragma once
// ConfiguredListControl: the framework's list control with a name under which it keeps its
// settings, always in the report view.
#include "framework/base/sstring.h"
#include "framework/window/listcontrol.h"

#include <cstdint>
#include <vector>

class MenuSelectHandler;
class RZConfig;

class ConfiguredListControl : public ListControl {
public:
    // Key codes the control answers itself: Ctrl+D and Ctrl+I change nothing.
    static constexpr std::uint16_t kCtrlD = 515;
    static constexpr std::uint16_t kCtrlI = 520;
    // The wheel scrolls this many pixels per unit of the wheel's delta, against its sign.
    static constexpr double kWheelPixels = 0.4;

    // Failure numbers of the construction reports.
    static constexpr int kConstructionFailure = 12100;

    // The menu-select handler of the frame a window belongs to; null when none.
    using MenuSelectSource = MenuSelectHandler* (*)(Window& window);

    // A list control on the parent that stores its settings under the name; it borrows the
    // menu-select handler of its frame, so its popup menus show the commands' help texts.
    ConfiguredListControl(Window* parent, const SString& name);

    // Writes the view style under name + "_LCStyle".
    virtual void Save(RZConfig& config);
    // Reads nothing; arranges the items.
    virtual void Load(const RZConfig& config);

    // Swallowed while message pumping is off; Ctrl+D and Ctrl+I are taken.
    bool KeyInput(const KeyEvent& event) override;
    // Scrolls by -0.4 times the delta in pixels; always handled.
    bool MouseWheel(const MouseEvent& event) override;

    const SString& GetName() const { return name; }

    // Installs how new controls find their frame's menu-select handler (the frame manager
    // installs it while it exists); null: controls borrow none.
    static void SetMenuSelectSource(MenuSelectSource source);

protected:
    // Whether the feedback manager pumps messages (true without one).
    static bool IsPumping();
    // Called inside a catch block: reports the exception being handled as a construction
    // failure with the number ("Memory problem in " for lack of memory).
    static void ReportConstructionFailure(int number);

    SString name;
    std::vector<std::int32_t> selection;
};
