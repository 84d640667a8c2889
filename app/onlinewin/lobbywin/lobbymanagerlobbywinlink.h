#pragma once
// LobbyManagerLobbyWinLink: the lobby window's side of the window link. Each notification of
// the lobby manager becomes an operation of the lobby window; with no window (gone, or never
// made) every operation does nothing and answers its empty value.
#include "app/online/lobby/lobbymanagerwinlink.h"

#include <functional>

class LobbyWin;

class LobbyManagerLobbyWinLink : public LobbyManagerWinLink, public LinkHdl {
public:
    explicit LobbyManagerLobbyWinLink(LobbyWin* window) : window_(window) {}

    // The own player of the logon, a guest (rank 0) for a guest logon, else of the lowest
    // member rank (1) until the server sends the real one.
    std::unique_ptr<LocalPlayerItem> CreateLocalPlayerItem(const LogonIdentity& identity) override;
    // The rank of a new own player: 0 when the logon's first number is 1, else 1.
    static void SetInitialRank(LocalPlayerItem& own, const LogonIdentity& identity);
    // The output and the chat share the chat pane's first tab: both bring it to the front.
    void ShowOutputTab() override;
    void SelectChat() override;
    void ShowPage(const SString& page, bool bringToFront) override;
    SString GetInfoPageLocation() const override;
    void RefreshPage() override;
    void CloseConnectingPanel() override;
    void OnLogonSucceeded() override;
    void OnConnectionGone() override;
    // The connect step ended: when it failed at once (the manager let go of the new
    // connection), the connecting panel closes as after a refused logon.
    void OnConnectionStateChanged() override;
    void RoomChanged(const GroupItem& room) override;
    bool ShowStreaming(bool askForStream) override;
    void ShowEncoder() override;
    Link GetTextDisposer() override;
    void* ShowTournamentWindow() override;
    void CloseConnectingPanel2() override { CloseConnectingPanel(); }
    // Pane 6 of the lobby holds no window in this program.
    bool IsNetMeetingPaneShown() override;
    bool IsNetMeetingPaneShown2() override { return IsNetMeetingPaneShown(); }
    // The own record: the chat pane learns whether the user may broadcast chat lines.
    void OwnDataChanged() override;
    void CloseTournamentWindow() override;
    // The calendar answer and the password confirmation go to the lobby's calendar page.
    void ShowEventCalendar(const SocketsMessage& message) override;
    void AuthoriseEventCalendar() override;
    // The world map tab, centred on the position.
    void SelectWorldMapAt(const GeoPosition& position);
    // The weather stations of a map request go to the lobby's world map pane.
    void BeginGeoPlaces() override;
    void AddGeoPlace(const WeatherStation& station) override;
    void EndGeoPlaces() override;
    void ShowMapPicture(const std::vector<std::uint8_t>& jpeg) override;
    // The route trace is drawn on the lobby's world map: cleared when it begins, extended by
    // each hop's place; the connection arcs go to the map as well.
    void BeginTraceRoute() override;
    void AddTraceHop(const GeoPosition& place) override;
    void TraceRouteOperation(std::int32_t count, const std::int32_t* counts, const float* from,
                             const float* to) override;
    // The lobby's dialogs ask for the players selected in the room's player list: the
    // installed source appends copies of them (the player list lies above this window).
    void OnPlayerList(PlayerItemList& players) override;
    using SelectionSource = std::function<void(LobbyWin& window, PlayerItemList& players)>;
    static void SetSelectionSource(SelectionSource source);

    // The boards of the invited event open in the program's many-boards frame, which lies
    // above this window: the installed opener makes it (maximised); without one nothing opens.
    bool OpenEventBoards(const EventBoardList& event) override;
    using EventBoardsOpener = std::function<bool(const EventBoardList& event)>;
    static void SetEventBoardsOpener(EventBoardsOpener opener);

    // The window is gone: the link does nothing from now on.
    void ForgetWindow() { window_ = nullptr; }
    LobbyWin* GetWindow() const { return window_; }
    // The disposer's function: deletes the SString it is given.
    long DisposeText(void* text);

private:
    LobbyWin* window_;
};
