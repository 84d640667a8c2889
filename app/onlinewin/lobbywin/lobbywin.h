#pragma once
// LobbyWin: the one window of the online lobby, the grid of panes that fills the lobby frame.
// It owns the lobby manager (through its window link the manager reaches the window) and every
// pane of the lobby: the chat, rooms and challenges panes around a central tab pane that holds
// the player list, the game list, the world map and, with the browser, the Info page; the
// tournament window, the streaming and the encoder pane come on demand. It builds the default
// layout, reads and writes layouts, tells the server which of its big lists the user looks at
// (message 105), starts the connection and runs the close and log-off sequence.
//
// A window whose lobby manager could not be made shows the error and stays inert: every
// operation that needs the manager does nothing without one.
#include "app/core/nations/geoposition.h"
#include "app/online/connection/messagekind.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/onlinewin/lobbywin/lobbypanefactory.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <memory>

class EventCalendarWin;
class GameServerParams;
class SocketsMessage;
class LobbyManager;
class LobbyManagerWinLink;
class LogonIdentity;
class TabInGridWindow;
class TabWindow;
class HTMLBrowserInGridWin;
class MediaTabPane;

class LobbyWin : public GridParentWindow {
public:
    // The lobby's pane slots.
    static constexpr int kChatPane = 0;
    static constexpr int kRoomsPane = 1;
    static constexpr int kChallengesPane = 2;
    static constexpr int kPlayersPane = 3;
    static constexpr int kGamesPane = 4;
    static constexpr int kWorldMapPane = 5;
    static constexpr int kNetMeetingPane = 6;
    static constexpr int kTournamentPane = 7;
    static constexpr int kStreamingPane = 8;
    static constexpr int kEncoderPane = 9;
    static constexpr int kExtraChatPane = 10;
    static constexpr int kLobbyPanes = 11;
    // The bits of the list interest word.
    static constexpr std::int32_t kPlayersShown = 1;
    static constexpr std::int32_t kPlayersHidden = 2;
    static constexpr std::int32_t kGamesShown = 4;
    static constexpr std::int32_t kGamesHidden = 8;
    // Server messages: the list interest, the request for the broadcasting grant.
    static constexpr std::uint16_t kListInterestMessage = Wire(MessageType::ListSubscription);
    static constexpr std::uint16_t kEncoderRequestMessage = Wire(MessageType::BroadcastHostRequest);
    // The room flag of a streamed room.
    static constexpr std::uint32_t kStreamingRoomFlag = 0x80000;
    // Application event of a changed world-map kind.
    static constexpr std::int32_t kWorldMapKindEvent = 8193;
    // The lobby event that brings the tournament to the front.
    static constexpr std::int32_t kShowTournamentEvent = 13;
    // Delays of the list-interest report and of the world-map event.
    static constexpr unsigned long kPlayerTabDelay = 500;
    static constexpr unsigned long kGameTabDelay = 2000;
    static constexpr unsigned long kActivatedDelay = 500;
    static constexpr unsigned long kDeactivatedDelay = 5000;
    static constexpr unsigned long kMapEventDelay = 10;
    // Catalog texts: the panes' titles, the close question, the connecting panel.
    static constexpr std::int32_t kMsgChat = 1157;
    static constexpr std::int32_t kMsgRooms = 1945;
    static constexpr std::int32_t kMsgChallenges = 1946;
    static constexpr std::int32_t kMsgPlayers = 67;
    static constexpr std::int32_t kMsgGames = 421;
    static constexpr std::int32_t kMsgWorldMap = 1974;
    static constexpr std::int32_t kMsgTournament = 2343;
    static constexpr std::int32_t kMsgCloseQuestion = 2692;
    static constexpr std::int32_t kMsgConnecting = 1983;

    // The lobby grid "Lobby" under the parent (the frame's first child window) for the frame;
    // no manager yet, nothing reported to the server yet.
    explicit LobbyWin(Window* parent, CFrameWnd* frame = nullptr);
    ~LobbyWin() override;

    // ---- The lobby manager ----
    // Makes the window link, then the lobby manager with the identity and the link; a failure
    // shows "Create LobbyManager Exception" and leaves the window without a manager.
    virtual void CreateLobbyManager(const LogonIdentity& identity);
    // The window link the manager speaks through.
    virtual std::unique_ptr<LobbyManagerWinLink> CreateWinLink();
    // The manager itself, speaking through the link (the product makes its own).
    virtual std::unique_ptr<LobbyManager> MakeLobbyManager(const LogonIdentity& identity,
                                                           LobbyManagerWinLink& link);
    // The lobby manager: the window's own, else one the frame owns; none while offline.
    LobbyManager* GetLobbyManager() const { return manager_ ? manager_ : ownManager_.get(); }
    // A manager the frame owns (not owned here); none once it is gone.
    virtual void SetLobbyManager(LobbyManager* manager) { manager_ = manager; }
    // Why the manager could not be made; empty when it was.
    const SString& GetCreationError() const { return creationError_; }
    // The online settings the window reads ("HTML", "bChat2InTab"); none: no browser.
    void SetOnlineSettings(GameServerParams* settings) { settings_ = settings; }

    // ---- The grid ----
    // Makes the bag, creates the panes, lays them out, reads the saved layout, selects the
    // first tab and posts the connect step.
    void InitPanes() override;
    void CreatePanes() override;
    // The default layout (SetDefaultLayout).
    void AfterCreatePanes() override;
    // Chat, rooms and challenges around the central tabs; every other pane hidden.
    void SetDefaultLayout();
    // The width of the central tabs' column in the default layout of an area of the width.
    int GetCentralColumnWidth(int areaWidth) const;
    // The central tab pane.
    Window* GetMainPane() override;
    TabInGridWindow* GetCentralPane() const { return central_.get(); }
    // The grid's layout; then the lists and the world map are tabs, the chat shown, the
    // encoder hidden. A layout whose sizes lie outside the grid gives the default layout.
    void ReadLayout(RZConfig& config) override;
    // Asked before the frame closes: stops the player, refuses while the encoder records.
    bool QueryClose() override;
    // Drops the connection, hides the media panes, writes the layout and disconnects.
    void SaveLayout(const DirEntry& path) override;
    // The panes and the manager agree; a logged-on lobby asks the user once.
    bool CanClosePanes() override;
    void Resize() override;
    bool KeyInput(const KeyEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;
    // The world-map kind event rebuilds the map when its kind changed; the lobby event 13
    // brings the tournament tab (or, without it, the player list) to the front.
    void OnAppEvent(AppEvent& event) override;

    // ---- Operations of the product layer ----
    virtual bool MayToggleChallenges() { return true; }
    virtual void ToggleChallengesPane() { TogglePane(kChallengesPane); }
    // The bits the interest word gets while the games list is not shown.
    virtual std::int32_t ListInterestBits() { return kGamesHidden; }

    // ---- Panes and tabs ----
    // The window of a kind (null when not made).
    Window* GetPaneWindow(LobbyPaneKind kind) const;
    TabWindow* GetCentralTabs() const;
    // Whether the slot holds a pane shown in the grid.
    bool IsPaneShown(int slot);
    // The player list, game list, world map or tournament window between tab and pane.
    void TogglePaneOrTab(int slot);
    void ShowPaneOrTab(int slot, bool asPane);
    void ToggleStreamingPane(bool askForStream);
    void ToggleEncoderPane();
    // Asks the server whether the user may send a stream (message 915); its answer shows the
    // encoder pane.
    void RequestEncoder();
    // The chat pane's second chat window between the chat pane and pane 10; the choice is the
    // online setting "bChat2InTab". Without a second chat window nothing moves.
    void ToggleExtraChat(int slot);
    void ShowExtraChat(int slot, bool asPane);
    void ShowEncoderPane();
    // A page (a file, an address or HTML) in the Info tab; a text of its own, a room's
    // welcome, shows as an output line.
    void ShowInfoPage(const SString& text, bool bringToFront);
    void RefreshInfoPage();
    SString GetBrowserLocation() const;
    // No event of the tournament assistant and the own player not in a tournament game.
    bool MayShowInfoTab() const;
    // The frame's title: the own name and " online"; the panel closed.
    void ShowOwnTitle();
    void ClosePanelAndRepaint();
    Window* ShowTournamentTab();
    void CloseTournamentTab();
    void SelectChatFirstTab();
    // Selects the world map and centres it on the position: recorded as
    // "SelectWorldMapAt <latitude> <longitude>" until the lobby has its world map.
    void SelectWorldMapAt(const GeoPosition& position);
    bool ShowWorldMapWindow();
    // Flips the world-map kind; 10 ms later, once for repeated flips, every lobby hears 8193.
    void ToggleWorldMapKind();
    static std::int32_t GetWorldMapKind();
    void OnFrameActivated();
    void OnFrameDeactivated();
    // The event calendar page of the challenges pane (not owned); the server's calendar
    // answers and the password confirmation go to it. None: they are dropped.
    void SetEventCalendar(EventCalendarWin* calendar) { calendar_ = calendar; }
    void ShowEventCalendar(const SocketsMessage& message);
    void AuthoriseEventCalendar();
    // The application's close-all path: closing asks nothing.
    void SetCloseWithoutAsking(bool on) { closeWithoutAsking_ = on; }

    // ---- The list interest ----
    std::int32_t GetListInterest() const { return listInterest_; }
    std::int32_t GetLastReportedInterest() const { return lastReported_; }
    const Timer& GetInterestTimer() const { return interestTimer_; }
    // Reports the interest word unless it is 0 or was reported last.
    long OnListViewTimer(void*);
    long OnInfoTabSelected(void*);
    long OnPlayerListTabSelected(void*);
    long OnGameListTabSelected(void*);
    long OnWorldMapTabSelected(void*);
    long OnTournamentTabSelected(void*);
    long OnMapKindTimer(void*);
    long OnConnect(void*);

    // Tick of the last astronomy-weather request (the commands' double-press check).
    std::uint32_t lastWeatherRequest = 0;
    CallRecord record;

private:
    void CreatePaneOfKind(LobbyPaneKind kind, std::int32_t title, int slot, const char* key);
    void AddTab(Window* window, const SString& caption, Link::Function callback);
    void CreateWorldMap();
    void PlaceWindowsAfterLoad();
    void MovePaneToTab(int slot);
    void SetInterest(std::int32_t word, unsigned long delay);
    void CreateStreamingPane();
    void CreateEncoderPane();
    void AskForStream();
    static bool IsPagePlace(const SString& page);
    // A room's text as the Info page shows it: a page of one paragraph, in UTF-8.
    static SString TextPage(const SString& text);
    // The Info page while the lobby connects, in the program's resource folder.
    static constexpr const char* kConnectingPage = "/HTML/connecting.html";
    void RebuildWorldMap();
    bool IsSelectedTab(LobbyPaneKind kind);
    MediaTabPane* MediaPane(int slot) const;
    HTMLBrowserInGridWin* GetBrowser() const;
    static LobbyPaneKind KindOfSlot(int slot);
    Link::Function CallbackOfSlot(int slot) const;

    bool closeWithoutAsking_ = false;
    bool closeConfirmed_ = false;
    LobbyManager* manager_ = nullptr;
    // The room's welcome text last said in the chat.
    SString welcomeText_;
    std::unique_ptr<LobbyManagerWinLink> link_;
    std::unique_ptr<LobbyManager> ownManager_;
    SString creationError_;
    GameServerParams* settings_ = nullptr;
    EventCalendarWin* calendar_ = nullptr;
    std::unique_ptr<TabInGridWindow> central_;
    std::unique_ptr<Window> windows_[kLobbyPaneKinds];
    Window* keyTarget_ = nullptr;
    std::int32_t listInterest_ = 0;
    std::int32_t lastReported_ = -1;
    std::int32_t mapKind_ = 0;
    Timer interestTimer_;
    Timer mapKindTimer_;
    Timer connectTimer_;
};
