/*
 * Adapts the session game frame to the play server: it lets a registered function add commands to
 * the frame's command manager and takes items out of its popup menus. The function has to be set
 * before a frame creates its manager, as it is read only at that moment.
 */
#include "app/shell/frames/playserverframewnd.h"

#include "app/shell/commandmanager.h"
#include "platform/controls/menu.h"

namespace {

SessionCommandsAdder playServerCommandsAdder = nullptr;

// Removes the item of the command from the menu; false when it holds none.
bool RemoveCommandItem(plat::CMenu& menu, unsigned command) {
    // Removing an item shifts the later positions, so the loop returns at once; only the first
    // match goes.
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        if (static_cast<unsigned>(menu.GetMenuItemID(position)) == command)
            return menu.RemoveMenu(position);
    return false;
}

} // namespace

void SetPlayServerCommandsAdder(SessionCommandsAdder adder) {
    playServerCommandsAdder = adder;
}

SessionCommandsAdder GetPlayServerCommandsAdder() {
    return playServerCommandsAdder;
}

PlayServerFrameWnd::PlayServerFrameWnd(GameSession* session)
    : SessionGameFrameWnd(SString("PlayServer"), session) {}

PlayServerFrameWnd::~PlayServerFrameWnd() = default;

std::unique_ptr<CommandManager> PlayServerFrameWnd::CreateCommandManager() {
    std::unique_ptr<CommandManager> commands = SessionGameFrameWnd::CreateCommandManager();
    // The base class's commands are already in the manager when the adder runs.
    if (playServerCommandsAdder)
        playServerCommandsAdder(*commands);
    return commands;
}

void PlayServerFrameWnd::AdjustPopup(plat::CMenu* menu) {
    SessionGameFrameWnd::AdjustPopup(menu);
    AdjustMenu(menu);
}

void PlayServerFrameWnd::AdjustMenu(plat::CMenu* menu) {
    if (!menu || menu->GetMenuItemCount() == 0 || menuAdjusted_)
        return;
    RemoveCommandItem(*menu, kPublishPgnItem);
    // Only the menu that begins with kMenuFirstItem goes on to lose the second item and set the
    // flag. Menus opened before it lose just the publish item and leave the flag unset.
    if (static_cast<unsigned>(menu->GetMenuItemID(0)) != kMenuFirstItem)
        return;
    RemoveCommandItem(*menu, kNetMeetingItem);
    menuAdjusted_ = true;
}

bool PlayServerFrameWnd::QueryClose() {
    GameWin* window = GetGameWin();
    // Without a game window nothing can object, so the frame may close.
    return !window || window->QueryClose();
}
