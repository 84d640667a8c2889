#pragma once
// LobbyManagerWinLink: what the lobby manager tells its lobby window. The window implements it;
// every notification does nothing here, and the own player is made from the logon identity.
#include "app/core/nations/geoposition.h"
#include "app/core/weather/weatherstation.h"
#include "app/online/groupitem.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbyroommodel.h"

#include "framework/base/link.h"

#include <memory>
#include <vector>

class GameSession;

class LobbyManagerWinLink {
public:
    virtual ~LobbyManagerWinLink() = default;

    // Makes the user's own player item from the logon identity.
    virtual std::unique_ptr<LocalPlayerItem> CreateLocalPlayerItem(const LogonIdentity& identity) {
        return std::make_unique<LocalPlayerItem>(identity);
    }
    // Brings the output tab to the front.
    virtual void ShowOutputTab() {}
    // Brings the chat tab to the front.
    virtual void SelectChat() {}
    // Shows a text or a page address in the lobby's page pane.
    virtual void ShowPage(const SString&, bool) {}
    // The text or address the page pane shows; refreshes it.
    virtual SString GetInfoPageLocation() const { return SString(); }
    virtual void RefreshPage() {}
    // The connect attempt is over; the connecting panel closes.
    virtual void CloseConnectingPanel() {}
    // The same operation under the connection's name for it.
    void EndConnectAttempt() { CloseConnectingPanel(); }
    virtual void OnLogonSucceeded() {}
    virtual void OnConnectionGone() {}
    virtual void OnConnectionStateChanged() {}
    // A player list for the window's lists.
    virtual void OnPlayerList(PlayerItemList&) {}
    // The user is in the room now.
    virtual void RoomChanged(const GroupItem&) {}
    // A trace route begins (the route shown so far is cleared), and the place of one of its
    // hops became known (the server's answer to the hop's address).
    virtual void BeginTraceRoute() {}
    virtual void AddTraceHop(const GeoPosition&) {}
    // The same two operations under the trace route's names for them.
    void ClearRoute() { BeginTraceRoute(); }
    void AddRoutePoint(const GeoPosition& position) { AddTraceHop(position); }
    virtual void ShowGeoPosition(std::int32_t) {}
    // Opens the many-boards frame of the event, maximised; whether it opened.
    virtual bool OpenEventBoards(const EventBoardList&) { return false; }
    // The weather stations of a map request: a begin, every station, an end.
    virtual void BeginGeoPlaces() {}
    virtual void AddGeoPlace(const WeatherStation&) {}
    virtual void EndGeoPlaces() {}
    // The weather picture's JPEG bytes for the globe.
    virtual void ShowMapPicture(const std::vector<std::uint8_t>&) {}
    // The same four operations under the weather data's names for them.
    void BeginWeatherStations() { BeginGeoPlaces(); }
    void AddWeatherStation(const WeatherStation& station) { AddGeoPlace(station); }
    void EndWeatherStations() { EndGeoPlaces(); }
    void ShowWeatherPicture(const std::vector<std::uint8_t>& jpeg) { ShowMapPicture(jpeg); }
    // Opens the window of a session the user joined.
    virtual void OpenSessionWindow(GameSession&) {}
    // The streaming pane shows the room's stream (asked for when the flag says so); true when
    // it is shown.
    virtual bool ShowStreaming(bool) { return false; }
    // The encoder pane, once the server allowed the user to send.
    virtual void ShowEncoder() {}
    // A callback that deletes the heap text (an SString) it is given; nothing for null.
    virtual Link GetTextDisposer() { return Link(); }
    // The tournament assistant's window: shown (made on first use), closed.
    virtual void* ShowTournamentWindow() { return nullptr; }
    virtual void CloseTournamentWindow() {}
    // The own record arrived in the room's client list.
    virtual void OwnDataChanged() {}
    // The connect step failed at once (a socket error); the connecting panel closes.
    virtual void CloseConnectingPanel2() {}
    // Whether the meeting pane is shown (no lobby of this program has one).
    virtual bool IsNetMeetingPaneShown() { return false; }
    virtual bool IsNetMeetingPaneShown2() { return false; }
    // The world map's connection arcs, handed on unchanged: the number of sources, the number
    // of targets of each, and the (latitude, longitude) pairs of the sources and the targets.
    virtual void TraceRouteOperation(std::int32_t, const std::int32_t*, const float*,
                                     const float*) {}
    // The event calendar arrived (message 230); the server accepted the calendar password.
    virtual void ShowEventCalendar(const class SocketsMessage&) {}
    virtual void AuthoriseEventCalendar() {}
};
