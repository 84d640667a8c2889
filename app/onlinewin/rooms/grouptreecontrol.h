#pragma once
// The tree control of the lobby's room selector: the room pictures, the selection shown
// without focus, and a click on a room that enters it.
#include "framework/window/treecontrol.h"
#include "platform/window/imagelist.h"

#include <memory>

class GroupSelectorWin;
class GroupTreeControlData;

class GroupTreeControl : public TreeControl {
public:
    // The room pictures by image index (see GroupTreeItem::GetImageInx).
    static constexpr int kPictures[16] = {5159, 5186, 5160,  5189,  5188, 5187, 5186, 5268,
                                          5267, 5269, 10052, 25129, 5186, 5186, 5186, 5186};
    static constexpr const char* kToolTip = "Click on a room to enter";

    explicit GroupTreeControl(GroupSelectorWin* ownerPane) : ownerPane(ownerPane) {}
    ~GroupTreeControl() override;

    // The focus goes on to the pane.
    void OnSetFocus() override;
    // The base's creation, then the pictures and the tool tip.
    void Create(Window* parent, TreeControlData* data, int style) override;
    // On the item (icon, label or state icon): enters the room; a folder also opens.
    void OnItemLClick(TreeItem item, const Point& point, unsigned hitFlags) override;
    void InstallFont(Font font) override;

private:
    std::unique_ptr<plat::CImageList> imageList;
    GroupSelectorWin* ownerPane = nullptr;
    GroupTreeControlData* treeData = nullptr;
};
