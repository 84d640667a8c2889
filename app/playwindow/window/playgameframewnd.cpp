/*
 * Builds the play frame on top of the general game frame: its commands, menus and tool bars come
 * from the base class first and are then extended or trimmed here. Commands reach the play window
 * through GetPlayGameWindow, which yields null for a window of another kind. The calculation
 * training gets its own tool bar, made hidden at start-up and swapped with the other bars by
 * ShowExclusiveControlBar.
 */
#include "app/playwindow/window/playgameframewnd.h"

#include "app/playwindow/window/playgamecommands.h"
#include "app/playwindow/window/playgamewin.h"
#include "app/shell/cmessagebar.h"
#include "platform/controls/menu.h"

PlayGameFrameWnd::PlayGameFrameWnd(const SString& name) : CGameFrameWnd(name) {}

PlayGameWin* PlayGameFrameWnd::GetPlayGameWindow() const {
    return dynamic_cast<PlayGameWin*>(GetGameWin());
}

std::unique_ptr<PlayGameWin> PlayGameFrameWnd::CreatePlayGameWin(Window* parent) {
    return std::make_unique<PlayGameWin>(parent, this);
}

std::unique_ptr<CommandManager> PlayGameFrameWnd::CreateCommandManager() {
    std::unique_ptr<CommandManager> commands = CGameFrameWnd::CreateCommandManager();
    PlayGameCommandMgr::AddPlayCommands(*commands);
    commands->AddCommand(std::make_unique<ReplayDBCmd>());
    return commands;
}

bool PlayGameFrameWnd::OnCmdMsg(unsigned commandId) {
    // Answering true here keeps the two numbers from reaching the base frame's dispatch.
    if (commandId == kOukChatrangItem || commandId == kTwinChessItem)
        return true;
    return CGameFrameWnd::OnCmdMsg(commandId);
}

void PlayGameFrameWnd::PrepareSubMenu(plat::CMenu* menu) {
    CGameFrameWnd::PrepareSubMenu(menu);
    TrimMenu(menu);
}

namespace {

// Removes every item with the number from the menu (not from its drop-downs).
void RemoveItemsNumbered(plat::CMenu& menu, unsigned id) {
    // Walks from the end because a removal shifts the later items down: with matches at 3 and 4,
    // removing 4 first leaves 3 where it was.
    for (int position = menu.GetMenuItemCount() - 1; position >= 0; --position)
        if (menu.GetMenuItemID(position) == static_cast<int>(id))
            menu.RemoveMenu(position);
}

} // namespace

void PlayGameFrameWnd::TrimMenu(plat::CMenu* menu) {
    if (!menu || menu->GetMenuItemCount() == 0)
        return;
    RemoveItemsNumbered(*menu, kPublishXmlItem);
    const int first = menu->GetMenuItemID(0);
    // A menu is recognised by its first item, read after "Publish XML" has gone. The flag limits
    // this to the first such menu, so later ones keep the item.
    if (!fetchPgnRemoved && first == static_cast<int>(kNewGameItem)) {
        RemoveItemsNumbered(*menu, kFetchPgnItem);
        fetchPgnRemoved = true;
    }
    if (!variantStartsRemoved && first == static_cast<int>(kBlitzGameItem)) {
        RemoveItemsNumbered(*menu, kShuffleItem);
        RemoveItemsNumbered(*menu, kOukChatrangItem);
        RemoveItemsNumbered(*menu, kTwinChessItem);
        variantStartsRemoved = true;
    }
}

const std::array<unsigned, 8>& PlayGameFrameWnd::GetCalculationBarCommands() {
    // Back, take back, forward, then the training's legal check, engine check, score, reset
    // and finish.
    static constexpr std::array<unsigned, 8> commands = {40061, 32976, 40063, 40511,
                                                         40512, 40513, 40514, 40515};
    return commands;
}

void PlayGameFrameWnd::CreateMainToolBar() {
    CGameFrameWnd::CreateMainToolBar();
    if (CreateToolBar(kCalculationBarBitmap, GetCalculationBarIndex(),
                      GetCalculationBarCommands().data(),
                      static_cast<int>(GetCalculationBarCommands().size())))
        ShowToolBar(GetCalculationBarIndex(), false, false);
}

void PlayGameFrameWnd::ShowExclusiveControlBar(bool exclusive, int index) {
    if (!GetToolBar(index))
        return;
    if (CMessageBar* messages = GetMessageBar())
        messages->SetMessage(SString());
    ShowMenuBar(!exclusive);
    if (exclusive)
        HideToolBars();
    else
        ShowToolBars();
    // These two calls come after the general hide or show so that they have the last word on both
    // bars.
    ShowToolBar(GetStandardToolBarIndex(), !exclusive, false);
    ShowToolBar(index, exclusive, false);
}
