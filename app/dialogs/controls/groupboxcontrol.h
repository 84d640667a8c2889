#pragma once
// The group box of generated pages: a titled frame drawn around the controls that follow it
// in the page's sequence (its item's children). ArrangeGroup, called once per page build,
// grows the frame by the gaps between the children and moves the children into it.
#include "app/dialogs/controls/autodialogcontrol.h"

class RZControlGroupBox : public RZAutoDialogControl {
public:
    // A frame around the itemCount controls that follow it.
    RZControlGroupBox(const SString& caption, const SString& name, std::int32_t itemCount);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    // unit x 0.3, truncated, whatever the space-below factor holds.
    std::int32_t GetSpaceBelow(int unit) const override;
    // Arranges the children first (nested groups their own), grows the frame by the gaps
    // between them and moves each child into the frame: one unit right, up by the frame's
    // inner height plus 0.9, two units narrower. Answers the controls arranged plus one.
    std::int32_t ArrangeGroup(std::size_t next, std::size_t end, double spacing,
                              std::vector<RZAutoDialogControl*>& sequence) override;
    // This control and the spans of its children.
    std::int32_t GetSpan(std::size_t next, std::size_t end,
                         const std::vector<RZAutoDialogControl*>& sequence) const override;

    std::int32_t itemCount = 0;
    double innerHeight = 0.0;
    AutoControlWindow frameWindow;
};
