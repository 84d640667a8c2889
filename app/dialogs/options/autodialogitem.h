#pragma once
// One page of a generated options dialog as the dialog shows it: its title in the tree of
// pages, its child pages and the run-time controls made from the page's items, in page order.
// The node owns its children and its controls; the controls have windows only while the
// manager (autodialogmanager.h) shows the node.
#include "app/dialogs/controls/autodialogcontrol.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
struct _TREEITEM;
}

class RZAutoDialogItem {
public:
    explicit RZAutoDialogItem(const SString& title);
    // Deletes the children and the controls.
    virtual ~RZAutoDialogItem();
    RZAutoDialogItem(const RZAutoDialogItem&) = delete;
    RZAutoDialogItem& operator=(const RZAutoDialogItem&) = delete;

    // Appends a child page (owned); answers it.
    RZAutoDialogItem* AddChild(std::unique_ptr<RZAutoDialogItem> child);
    // Appends a control (owned); a null control is ignored.
    void AddControl(std::unique_ptr<RZAutoDialogControl> control);
    int ChildCount() const { return static_cast<int>(children.size()); }
    // The child at i; null outside the range.
    RZAutoDialogItem* ChildAt(int i) const;
    int ControlCount() const { return static_cast<int>(controls.size()); }
    // The control at i; null outside the range.
    RZAutoDialogControl* ControlAt(int i) const;
    // The controls in page order (not owned by the list).
    std::vector<RZAutoDialogControl*> ControlSequence() const;

    // Lets every control arrange itself and the controls that belong to it (a group frame
    // and its children); the walk goes on behind the controls a call took care of.
    void ArrangeControls(double gapRows);
    // How many controls, counted from control i, belong to it (1, or a frame and its
    // children).
    int GetSpanAt(int i) const;
    // The children's controls, then the own controls show their variables' values again.
    void RefreshControls();
    // A command or notify message of the dialog: the children depth first, then the own
    // controls in order; true as soon as one handled it.
    bool DispatchCommand(std::int32_t code, std::int32_t id, DialogNotification& notification);
    bool DispatchNotify(std::int32_t code, std::int32_t id, DialogNotification& notification);

    SString title;
    std::vector<std::unique_ptr<RZAutoDialogItem>> children;
    std::vector<std::unique_ptr<RZAutoDialogControl>> controls;
    plat::_TREEITEM* treeHandle = nullptr; // the node's item in the tree; null before filling
    std::int32_t helpId = -1;              // help context while the page is shown
    std::int32_t imageIndex = -1;          // the tree's image; -1: none
    std::uint8_t bold = 0;                 // the node's tree item is bold
};
