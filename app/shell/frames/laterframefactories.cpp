/*
 * Builds the content windows, frames and menu texts of the table and lobby windows.
 * CreateFrameWindow makes a fresh factory and hands it to the new frame, and CreateContent makes
 * the window that goes inside it. The lobby path runs through the virtual MakeLobbyWindow, so the
 * Quarn factory swaps the window class while the manager is still created in one place. That
 * factory also keeps a borrowed pointer to its frame, through which it finds the player's rank
 * when a popup is prepared.
 */
#include "app/shell/frames/laterframefactories.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/settings/gameserverparams.h"
#include "app/shell/chessapp.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/frames/tablegridwin.h"
#include "platform/controls/menu.h"

#include <map>

namespace {

// Catalog texts.
constexpr std::int32_t kBookText = 47;

} // namespace

std::unique_ptr<Window> PlainContentFactory::CreateContent(Window* parent, void*) {
    return std::make_unique<Window>(parent, 0, 0);
}

std::unique_ptr<Window> TableFrameFactory::CreateContent(Window* parent, void*) {
    return std::make_unique<TableGridWin>(parent, TableFrameWnd::kDefaultFontSize);
}

RZFrameWnd* TableFrameFactory::CreateFrameWindow() {
    return new TableFrameWnd(std::make_unique<TableFrameFactory>());
}

// Runs for each factory made, including the one CreateFrameWindow builds, so the pane makers are
// in place before a lobby window is created.
LobbyFrameFactory::LobbyFrameFactory(const LogonIdentity& identity) : identity_(identity) {
    InstallLobbyPaneMakers();
}

std::unique_ptr<Window> LobbyFrameFactory::CreateContent(Window* parent, void*) {
    std::unique_ptr<LobbyWin> window = MakeLobbyWindow(parent);
    window->CreateLobbyManager(identity_);
    // A borrowed pointer: the caller takes ownership of the window with the return value.
    window_ = window.get();
    return window;
}

std::unique_ptr<LobbyWin> LobbyFrameFactory::MakeLobbyWindow(Window* parent) {
    auto window = std::make_unique<LobbyWin>(parent);
    if (ChessApp* app = GetChessApp())
        window->SetOnlineSettings(app->GetGameServerParams());
    return window;
}

void LobbyFrameFactory::FillMenuBarTitles(
    std::array<SString, RZFrameWnd::kMaxMenuBarTitles>& titles) {
    // Both bounds are checked, so titles past the six catalog texts stay as the caller passed
    // them.
    for (std::size_t k = 0; k < kMenuBarTitles.size() && k < titles.size(); ++k)
        titles[k] = GetUiMessageText(kMenuBarTitles[k]);
}

SString LobbyFrameFactory::GetPopupTitle(unsigned firstItemId) const {
    const SString base = FrameFactory::GetPopupTitle(firstItemId);
    if (base.Len() != 0)
        return base;
    // The catalog's "Open" is text 48 (the game frame's Open popup takes it too) and its "New"
    // text 50528; text 47 is "Book".
    static const std::map<unsigned, std::int32_t> titles = {
        {32963, 48},   {40060, 707},  {40327, 2093}, {40349, 50528},
        {40405, 2609}, {40416, 3563}, {40502, 3356}};
    // An unknown id gives an empty string, which the derived factory reads as "no title yet";
    // 40060, for instance, gives text 707.
    const auto found = titles.find(firstItemId);
    return found == titles.end() ? SString() : GetUiMessageText(found->second);
}

SString LobbyFrameFactory::GetFrameTitle() const {
    return identity_.userName + SString(" online");
}

RZFrameWnd* LobbyFrameFactory::CreateFrameWindow() {
    // The frame gets its own factory with a copy of the identity; this one stays with its owner.
    return new LobbyFrameWnd(std::make_unique<LobbyFrameFactory>(identity_));
}

QuarnLobbyFactory::QuarnLobbyFactory(const SString& user)
    : LobbyFrameFactory(LogonIdentity(user)) {}

std::unique_ptr<LobbyWin> QuarnLobbyFactory::MakeLobbyWindow(Window* parent) {
    auto window = std::make_unique<QuarnLobbyWin>(parent);
    if (ChessApp* app = GetChessApp())
        window->SetOnlineSettings(app->GetGameServerParams());
    return window;
}

SString QuarnLobbyFactory::GetPopupTitle(unsigned firstItemId) const {
    const SString base = LobbyFrameFactory::GetPopupTitle(firstItemId);
    if (base.Len() != 0)
        return base;
    if (firstItemId == 40355)
        return SString("Admin");
    return firstItemId == 40361 ? GetUiMessageText(kBookText) : SString();
}

RZFrameWnd* QuarnLobbyFactory::CreateFrameWindow() {
    // The whole identity is passed on, not just the user name, so nothing else of the logon is
    // lost.
    auto factory = std::make_unique<QuarnLobbyFactory>(GetIdentity());
    // Taken before the move, since the frame can only be given to the factory once it exists.
    QuarnLobbyFactory* made = factory.get();
    auto* frame = new QuarnLobbyFrameWnd(std::move(factory), GetUser());
    made->SetFrame(frame);
    return frame;
}

void QuarnLobbyFactory::GetOwnRank(std::int32_t& rank, bool& helper) const {
    // These defaults stand when the frame, lobby, manager or own player is missing, so the caller
    // then adjusts for rank 0.
    rank = 0;
    helper = false;
    LobbyWin* lobby = frame_ ? frame_->GetLobbyWin() : nullptr;
    LobbyManager* manager = lobby ? lobby->GetLobbyManager() : nullptr;
    if (const LocalPlayerItem* own = manager ? manager->GetLocalPlayer() : nullptr) {
        rank = own->data.GetMemberRank().code;
        helper = own->data.GetMemberRank().IsHelper();
    }
}

namespace {

// The first item of each popup the factory adjusts.
constexpr unsigned kToolsFirst = 40257;
constexpr unsigned kViewFirst = 40294;
constexpr unsigned kPanesFirst = 40060;
constexpr unsigned kPaymentsFirst = 40405;
constexpr unsigned kOptionsCommand = 40011;
constexpr unsigned kUploadHtmlCommand = 40354;

// Removes every item of the command.
void RemoveItem(plat::CMenu& menu, unsigned command) {
    // Runs backwards because a removal shifts the later items down; going forwards would skip the
    // second of two neighbouring matches.
    for (int position = menu.GetMenuItemCount() - 1; position >= 0; --position)
        if (menu.GetMenuItemID(position) == static_cast<int>(command))
            menu.RemoveMenu(position);
}

int PositionOf(const plat::CMenu& menu, unsigned command) {
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        if (menu.GetMenuItemID(position) == static_cast<int>(command))
            return position;
    // Without a match the count is returned, one past the last position.
    return menu.GetMenuItemCount();
}

} // namespace

void QuarnLobbyFactory::PrepareSubMenu(plat::CMenu* menu) {
    LobbyFrameFactory::PrepareSubMenu(menu);
    // Leaving before the popup is marked as adjusted means that one opened without a lobby window
    // still gets its turn later.
    if (!menu || menu->GetMenuItemCount() == 0 || !frame_ || !frame_->GetLobbyWin())
        return;
    const unsigned first = static_cast<unsigned>(menu->GetMenuItemID(0));
    // A second pass would insert another Admin popup, so each first item id is let through once.
    if (!adjusted_.insert(first).second)
        return;
    switch (first) {
    case kToolsFirst:
        AdjustToolsPopup(*menu);
        break;
    case kPanesFirst:
        RemoveItem(*menu, 40332);
        break;
    case kPaymentsFirst:
        RemoveItem(*menu, 40422);
        break;
    case kViewFirst:
    default:
        break;
    }
}

void QuarnLobbyFactory::AdjustToolsPopup(plat::CMenu& menu) {
    for (unsigned command : {40256u, 40338u, 40357u, 40336u})
        RemoveItem(menu, command);
    std::int32_t rank = 0;
    bool helper = false;
    GetOwnRank(rank, helper);
    // Rank 8 loses the command, rank 9 keeps it.
    if (rank < 9)
        RemoveItem(menu, kUploadHtmlCommand);
    const std::vector<AdminMenuEntry> entries = BuildAdminMenuEntries(rank, helper);
    if (entries.empty())
        return;
    auto admin = std::make_unique<plat::CMenu>();
    for (const AdminMenuEntry& entry : entries)
        admin->AppendMenu(0, entry.command, entry.text);
    // The position is looked up after the removals, which may have moved the Options item; the
    // menu takes the popup over.
    menu.InsertMenu(PositionOf(menu, kOptionsCommand), plat::MF_POPUP, 0, "Admin",
                    std::move(admin));
}
