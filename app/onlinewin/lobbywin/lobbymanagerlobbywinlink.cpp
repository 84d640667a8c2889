/*
 * Turns the calls of the lobby manager into operations on a LobbyWin. Operations on the window go
 * through window_ and have no effect once it is null, so ForgetWindow cuts the link without the
 * caller having to know. Calls for the map look up the world map pane afresh each time through
 * MapPaneOf. The selection source and the event boards opener are plugged in from outside; they
 * are static, so every link in the process shares them, and the calls that need them do nothing
 * until they are installed.
 */
#include "app/onlinewin/lobbywin/lobbymanagerlobbywinlink.h"

#include "app/online/connection/logonidentity.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/chatwin/lobbychattabwin.h"
#include "app/onlinewin/lobbywin/lobbywin.h"

std::unique_ptr<LocalPlayerItem>
LobbyManagerLobbyWinLink::CreateLocalPlayerItem(const LogonIdentity& identity) {
    // The caller owns the new player; the rank is set before it is handed out, so nobody sees it
    // without one.
    auto own = std::make_unique<LocalPlayerItem>(identity);
    SetInitialRank(*own, identity);
    return own;
}

void LobbyManagerLobbyWinLink::SetInitialRank(LocalPlayerItem& own, const LogonIdentity& identity) {
    // A firstValue of 1 gives the guest code, while 0 or 7 gives 1.
    const std::int32_t code = identity.firstValue == 1 ? MemberRank::kGuest : 1;
    // The code is stored in two places, in the data and through SetMemberRank, and both have to
    // agree.
    own.data.rank = MemberRank(code, 0);
    own.SetMemberRank(static_cast<std::int16_t>(code));
}

void LobbyManagerLobbyWinLink::ShowOutputTab() {
    if (window_)
        window_->SelectChatFirstTab();
}

void LobbyManagerLobbyWinLink::SelectChat() {
    if (window_)
        window_->SelectChatFirstTab();
}

void LobbyManagerLobbyWinLink::ShowPage(const SString& page, bool bringToFront) {
    if (window_)
        window_->ShowInfoPage(page, bringToFront);
}

SString LobbyManagerLobbyWinLink::GetInfoPageLocation() const {
    return window_ ? window_->GetBrowserLocation() : SString();
}

void LobbyManagerLobbyWinLink::RefreshPage() {
    if (window_)
        window_->RefreshInfoPage();
}

void LobbyManagerLobbyWinLink::CloseConnectingPanel() {
    if (window_)
        window_->ClosePanelAndRepaint();
}

void LobbyManagerLobbyWinLink::OnLogonSucceeded() {
    if (window_)
        window_->ShowOwnTitle();
}

void LobbyManagerLobbyWinLink::OnConnectionGone() {
    if (window_)
        window_->ClosePanelAndRepaint();
}

void LobbyManagerLobbyWinLink::OnConnectionStateChanged() {
    LobbyManager* manager = window_ ? window_->GetLobbyManager() : nullptr;
    const LobbyClientConnection* connection = manager ? manager->GetConnection() : nullptr;
    // A connection that no longer names this manager has been let go, so the panel closes. With no
    // connection at all nothing happens here.
    if (connection && connection->GetManager() != manager)
        CloseConnectingPanel2();
}

void LobbyManagerLobbyWinLink::RoomChanged(const GroupItem&) {
    if (!window_)
        return;
    // Only a games list standing as a pane asks at once. As a tab it asks when it is selected, in
    // LobbyWin::OnGameListTabSelected.
    if (window_->IsPaneShown(LobbyWin::kGamesPane))
        if (LobbyManager* manager = window_->GetLobbyManager())
            manager->RequestRoomData(false);
}

bool LobbyManagerLobbyWinLink::ShowStreaming(bool askForStream) {
    if (!window_)
        return false;
    // A pane that is already open must not reach the toggle below, which would hide it. In that
    // case askForStream is not used.
    if (window_->IsPaneShown(LobbyWin::kStreamingPane))
        return true;
    window_->ToggleStreamingPane(askForStream);
    // Read again after the toggle, so the answer tells whether the pane is really shown.
    return window_->IsPaneShown(LobbyWin::kStreamingPane);
}

void LobbyManagerLobbyWinLink::ShowEncoder() {
    if (window_)
        window_->ShowEncoderPane();
}

Link LobbyManagerLobbyWinLink::GetTextDisposer() {
    // The Link points at this object, so it may be called only while this object lives.
    return Link(this, static_cast<Link::Function>(&LobbyManagerLobbyWinLink::DisposeText));
}

long LobbyManagerLobbyWinLink::DisposeText(void* text) {
    // The pointer must come from a new SString and be passed only once, as ownership ends here.
    // Null is harmless.
    delete static_cast<SString*>(text);
    return 0;
}

void* LobbyManagerLobbyWinLink::ShowTournamentWindow() {
    return window_ ? window_->ShowTournamentTab() : nullptr;
}

void LobbyManagerLobbyWinLink::CloseTournamentWindow() {
    if (window_)
        window_->CloseTournamentTab();
}

void LobbyManagerLobbyWinLink::ShowEventCalendar(const SocketsMessage& message) {
    if (window_)
        window_->ShowEventCalendar(message);
}

void LobbyManagerLobbyWinLink::AuthoriseEventCalendar() {
    if (window_)
        window_->AuthoriseEventCalendar();
}

namespace {

LobbyManagerLobbyWinLink::SelectionSource& InstalledSelectionSource() {
    // Created on first use, so it is ready even for an installer that runs during static
    // initialisation. A later source replaces the earlier one, and an empty one switches the
    // feature off.
    static LobbyManagerLobbyWinLink::SelectionSource source;
    return source;
}

} // namespace

void LobbyManagerLobbyWinLink::SetSelectionSource(SelectionSource source) {
    InstalledSelectionSource() = std::move(source);
}

namespace {

LobbyManagerLobbyWinLink::EventBoardsOpener& InstalledEventBoardsOpener() {
    static LobbyManagerLobbyWinLink::EventBoardsOpener opener;
    return opener;
}

} // namespace

void LobbyManagerLobbyWinLink::SetEventBoardsOpener(EventBoardsOpener opener) {
    InstalledEventBoardsOpener() = std::move(opener);
}

bool LobbyManagerLobbyWinLink::OpenEventBoards(const EventBoardList& event) {
    // False when the window or the opener is absent; otherwise the opener's own answer.
    return window_ && InstalledEventBoardsOpener() && InstalledEventBoardsOpener()(event);
}

void LobbyManagerLobbyWinLink::OnPlayerList(PlayerItemList& players) {
    // Without a source the players list stays as the caller passed it.
    if (window_ && InstalledSelectionSource())
        InstalledSelectionSource()(*window_, players);
}

void LobbyManagerLobbyWinLink::SelectWorldMapAt(const GeoPosition& position) {
    if (window_)
        window_->SelectWorldMapAt(position);
}

bool LobbyManagerLobbyWinLink::IsNetMeetingPaneShown() {
    return window_ && window_->IsPaneShown(LobbyWin::kNetMeetingPane);
}

namespace {

LobbyMapPane* MapPaneOf(LobbyWin* window) {
    // The cast also gives null for the EmptyLobbyPane that stands in when no map maker is
    // installed, so map calls are then dropped.
    return window ? dynamic_cast<LobbyMapPane*>(window->GetPaneWindow(LobbyPaneKind::WorldMap))
                  : nullptr;
}

} // namespace

void LobbyManagerLobbyWinLink::BeginGeoPlaces() {
    // A set of stations arrives as one BeginGeoPlaces, an AddGeoPlace for each station and a
    // closing EndGeoPlaces, which has the map drawn again.
    if (LobbyMapPane* pane = MapPaneOf(window_))
        pane->ClearWeatherStations();
}

void LobbyManagerLobbyWinLink::AddGeoPlace(const WeatherStation& station) {
    if (LobbyMapPane* pane = MapPaneOf(window_))
        pane->AddWeatherStation(station);
}

void LobbyManagerLobbyWinLink::EndGeoPlaces() {
    if (LobbyMapPane* pane = MapPaneOf(window_))
        pane->EndWeatherStations();
}

void LobbyManagerLobbyWinLink::ShowMapPicture(const std::vector<std::uint8_t>& jpeg) {
    if (LobbyMapPane* pane = MapPaneOf(window_))
        pane->ShowWeatherPicture(jpeg);
}

void LobbyManagerLobbyWinLink::BeginTraceRoute() {
    if (LobbyMapPane* pane = MapPaneOf(window_))
        pane->BeginTraceRoute();
}

void LobbyManagerLobbyWinLink::AddTraceHop(const GeoPosition& place) {
    if (LobbyMapPane* pane = MapPaneOf(window_))
        pane->AddTraceHop(place);
}

void LobbyManagerLobbyWinLink::TraceRouteOperation(std::int32_t count, const std::int32_t* counts,
                                                   const float* from, const float* to) {
    if (LobbyMapPane* pane = MapPaneOf(window_))
        pane->SetArcs(count, counts, from, to);
}

void LobbyManagerLobbyWinLink::OwnDataChanged() {
    auto* chat = window_
                     ? dynamic_cast<LobbyChatTabWin*>(window_->GetPaneWindow(LobbyPaneKind::Chat))
                     : nullptr;
    // Without a real chat pane there is nothing to update, and the record gets no note either.
    if (!chat)
        return;
    window_->record.Note("OwnDataChanged");
    // The room entry of the chat's receivers is offered where the user may write to the room.
    const LobbyManager* manager = window_->GetLobbyManager();
    chat->SetBroadcastAllowed(manager && manager->MayBroadcastChat());
}
