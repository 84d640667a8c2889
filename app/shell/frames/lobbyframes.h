#pragma once

#include "app/core/events/appeventbus.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/onlinewin/chatwin/lobbychatwin.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/shell/frames/framefactory.h"
#include "app/toolkit/lists/genericlistwindow.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The online window: the lobby of the playing server, made by a lobby factory. Marked, it
// closes without asking.
class LobbyFrameWnd : public FrameFactoryWnd {
public:
    explicit LobbyFrameWnd(std::unique_ptr<FrameFactory> factory)
        : FrameFactoryWnd(std::move(factory)) {}
    void SetCloseWithoutQuestion(bool on) { closeWithoutQuestion_ = on; }
    bool ClosesWithoutQuestion() const { return closeWithoutQuestion_; }

private:
    bool closeWithoutQuestion_ = false;
};

// The lobby's output pane: every output line of the lobby manager (lobby event 17), a chat line
// kept and drawn as such on the chat's black ground, the newest line kept in view.
class LobbyOutputPane : public GenericListWindow, public AppEventBusDevice {
public:
    // At most this many lines are kept; older ones go.
    static constexpr int kMaxLines = 2000;
    static constexpr int kFontHeight = 14;
    // The width of the lobby's chat pane at the pane's right.
    static constexpr int kChatPaneWidth = 460;

    // The pane with the lobby's chat pane at its right.
    explicit LobbyOutputPane(Window* parent);
    ~LobbyOutputPane() override;
    // The lobby's chat pane, bound to the manager set here (none while offline).
    LobbyChatWin* GetChatPane() const { return chatPane_.get(); }
    void SetLobbyManager(LobbyManager* manager) { manager_ = manager; }
    void OnAppEvent(AppEvent& event) override;
    // The texts of the lines shown, oldest first.
    std::vector<std::string> GetLines() const;

private:
    LobbyManager* manager_ = nullptr;
    std::unique_ptr<LobbyChatWin> chatPane_;
};

class CurrentPlayerListWin;

// The lobby frame's client: the room's players above, the output pane below. The player list
// pane exists while the window has a lobby manager.
class LobbyRoomWindow : public LobbyWin {
public:
    // The player list's share of the height.
    static constexpr double kPlayerListShare = 0.55;
    // Catalog text of the player list's title.
    static constexpr std::int32_t kMsgPlayers = 67;

    explicit LobbyRoomWindow(Window* parent);
    ~LobbyRoomWindow() override;
    // The player list pane; null without a manager.
    CurrentPlayerListWin* GetPlayerList() const { return players_.get(); }
    LobbyOutputPane& GetOutputPane() const { return *output_; }
    // The player list pane for the manager's players goes with the manager.
    void SetLobbyManager(LobbyManager* manager) override;
    void Resize() override;
    // The two panes are laid out by the window itself, not by the lobby's grid; the frame
    // owns the manager and closes without the lobby's question.
    void InitPanes() override {}
    void ApplyLayout() override { Show(); }
    void SaveLayout(const DirEntry&) override {}
    bool CanClosePanes() override { return true; }
    bool QueryClose() override { return true; }
    bool KeyInput(const KeyEvent& event) override { return Window::KeyInput(event); }
    bool MouseWheel(const MouseEvent& event) override { return Window::MouseWheel(event); }

private:
    std::unique_ptr<CurrentPlayerListWin> players_;
    std::unique_ptr<LobbyOutputPane> output_;
};

// What the lobby manager tells the online window: a room's welcome text shows in the output
// pane (the window has no page pane; page files of the program are not shown).
class LobbyFrameLink : public LobbyManagerWinLink {
public:
    void ShowPage(const SString& page, bool) override;
    SString GetShownPage() const override { return shown_; }
    void RefreshPage() override {}
    // The session's game frame opens (a watch frame of the session).
    void OpenSessionWindow(GameSession& session) override;
    void SetManager(LobbyManager* manager) { manager_ = manager; }

private:
    LobbyManager* manager_ = nullptr;
    SString shown_;
};

// Asks the user about every challenge addressed to him as it arrives: Yes accepts it, No
// declines it. The question comes on the next turn of the message loop, outside the handler
// that stored the challenge.
class LobbyChallengeAsker : public AppEventBusDevice {
public:
    explicit LobbyChallengeAsker(LobbyManager& manager) : manager_(manager) {}
    void OnAppEvent(AppEvent& event) override;

private:
    void Ask(const ChallengeItem& challenge);

    LobbyManager& manager_;
    // The challengers asked about; a challenger's next challenge after his last one went is
    // asked again.
    std::set<std::int32_t> asked_;
};

// The product's online window, opened for the user who logs on: it builds the lobby manager,
// which connects to the servers of the online settings, and shows the room's players and the
// manager's output lines until the lobby window proper takes its place. Closing it leaves the
// server.
class QuarnLobbyFrameWnd : public LobbyFrameWnd {
public:
    QuarnLobbyFrameWnd(std::unique_ptr<FrameFactory> factory, const SString& user);
    ~QuarnLobbyFrameWnd() override;
    const SString& GetUser() const { return user_; }

    // Builds the lobby manager for the identity and connects it to the first server of the
    // list (checked against the trust file's authorities; empty for the system's).
    void GoOnline(const LogonIdentity& identity, std::vector<LobbyServerEntry> servers,
                  const SString& trustFile);
    LobbyManager* GetLobbyManager() const { return manager_.get(); }
    LobbyOutputPane* GetOutputPane() const;
    // The pane of the room's players; null before the client window and the manager exist.
    CurrentPlayerListWin* GetPlayerList() const;
    // The lobby manager's answer too: not while it disconnects or operations are pending.
    bool CanClose() override;
    // Logs off and ends the manager before the frame leaves the frame list.
    void OnBeforeRemove() override;

private:
    void LeaveServer();

    SString user_;
    std::unique_ptr<LobbyFrameLink> link_;
    std::unique_ptr<LobbyManager> manager_;
    std::unique_ptr<LobbyChallengeAsker> asker_;
};
