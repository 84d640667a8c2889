/*
 * Adds the room pictures and click handling to the base tree control. Create must run before
 * clicks have an effect, since it stores the data through which a click finds its room and the
 * lobby manager.
 */
#include "app/onlinewin/rooms/grouptreecontrol.h"

#include "app/online/lobby/lobbymanager.h"
#include "app/onlinewin/rooms/groupselectorwin.h"
#include "app/onlinewin/rooms/grouptreecontroldata.h"
#include "framework/draw/bitmap.h"

namespace {

constexpr int kPictureSize = 16;
constexpr int kPictureRoom = 20;
constexpr int kPictureGrowth = 4;
constexpr plat::COLORREF kTransparent = 0x00FF00FF;

} // namespace

// The control lets go of the image list first, because the member is freed before the base
// destructor runs.
GroupTreeControl::~GroupTreeControl() {
    if (imageList)
        SetImageList(nullptr);
}

void GroupTreeControl::OnSetFocus() {
    TreeControl::OnSetFocus();
    if (ownerPane)
        ownerPane->GrabFocus();
}

void GroupTreeControl::Create(Window* parent, TreeControlData* data, int style) {
    TreeControl::Create(parent, data, style);
    treeData = static_cast<GroupTreeControlData*>(data);
    imageList = std::make_unique<plat::CImageList>();
    imageList->Create(kPictureSize, kPictureSize, plat::ILC_COLORDDB | plat::ILC_MASK, kPictureRoom,
                      kPictureGrowth);
    // The order of adding sets the image index: index 3 shows picture 5189.
    for (const int picture : kPictures)
        imageList->Add(Bitmap(picture).GetHBitmap(), kTransparent);
    SetImageList(imageList.get());
    SetToolTip(SString(kToolTip));
}

void GroupTreeControl::OnItemLClick(TreeItem item, const Point&, unsigned hitFlags) {
    if ((hitFlags & plat::TVHT_ONITEM) == 0 || !treeData)
        return;
    const GroupTreeItem* entry = treeData->FindItem(item);
    if (!entry)
        return;
    // Without a manager no room is entered, but a folder still opens.
    if (LobbyManager* manager = treeData->lobbyManager)
        manager->EnterRoom(*entry->room);
    if (entry->HasChildren() && treeCtrl)
        treeCtrl->Expand(item, plat::TVE_EXPAND);
}

void GroupTreeControl::InstallFont(Font font) {
    TreeControl::InstallFont(font);
}
