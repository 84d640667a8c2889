/*
 * Builds the panes of the lobby window from a process-wide table with one maker slot for each
 * LobbyPaneKind. SetMaker fills a slot; Make takes the installed maker first and uses the built-in
 * panes only where the slot is empty. The table is read at each Make, so a maker affects only
 * panes built after it was installed.
 */
#include "app/onlinewin/lobbywin/lobbypanefactory.h"

#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"

#include <array>

namespace {

std::array<LobbyPaneFactory::Maker, kLobbyPaneKinds>& Makers() {
    // Indexed by the enum's value, so kLobbyPaneKinds must grow with the enum.
    static std::array<LobbyPaneFactory::Maker, kLobbyPaneKinds> makers;
    return makers;
}

} // namespace

EmptyLobbyPane::EmptyLobbyPane(Window* parent, LobbyPaneKind kind, const SString& title)
    : InGridWindow(parent, title, 0), kind_(kind) {}

void LobbyPaneFactory::SetMaker(LobbyPaneKind kind, Maker maker) {
    Makers()[static_cast<std::size_t>(kind)] = std::move(maker);
}

bool LobbyPaneFactory::HasMaker(LobbyPaneKind kind) {
    return static_cast<bool>(Makers()[static_cast<std::size_t>(kind)]);
}

std::unique_ptr<Window> LobbyPaneFactory::Make(LobbyPaneKind kind, LobbyWin& lobby,
                                               const SString& title) {
    if (const Maker& maker = Makers()[static_cast<std::size_t>(kind)])
        return maker(lobby, title);
    // LobbyWin::CreatePanes adds no Info tab when it gets this null.
    if (kind == LobbyPaneKind::InfoBrowser)
        return nullptr;
    if (kind == LobbyPaneKind::Streaming) {
        auto pane = std::make_unique<LobbyStreamingTabWin>(&lobby, lobby.GetLobbyManager());
        pane->CreateTabs();
        return pane;
    }
    if (kind == LobbyPaneKind::Encoder) {
        auto pane = std::make_unique<LobbyEncoderTabWin>(&lobby, lobby.GetLobbyManager());
        pane->CreateTabs();
        return pane;
    }
    return std::make_unique<EmptyLobbyPane>(&lobby, kind, title);
}
