/*
 * Shows the players of the lobby on a world map pane, drawn either flat or as a 3-D globe, and
 * runs the commands of its tool bar and context menu. Lobby events and pane changes lead to
 * RefreshMarkers, which copies the player list into plain markers and hands them to a detached
 * worker thread; the worker fills the map and posts OnMarkersMade back to the UI thread. Timers
 * catch up refreshes that came too soon and drive the rotation. The destructor must wait for the
 * workers, because they use the map directly.
 */
#include "app/onlinewin/worldmap/currentworldmapwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/game/direct3d/dx3dwindow.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/geodatamanager.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/records/geoplaces.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/settings/chessparams.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/bitmap.h"
#include "framework/window/commandids.h"
#include "framework/window/fixedtext.h"
#include "framework/window/inputevent.h"
#include "framework/window/toolbar.h"
#include "platform/system/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>
#include <utility>

namespace {

// Message texts of the commands, the shadow button's two states and the projection button's.
constexpr std::int32_t kMsgZoomIn = 1942;
constexpr std::int32_t kMsgZoomOut = 1941;
constexpr std::int32_t kMsgOwnPosition = 2083;
constexpr std::int32_t kMsgShadowOff = 2001;
constexpr std::int32_t kMsgShadowOn = 2002;
constexpr std::int32_t kMsgEmphasis = 3365;
constexpr std::int32_t kMsgChallenge = 1156;
constexpr std::int32_t kMsgRatings = 1947;
constexpr std::int32_t kMsgPlayerInfo = 502;
constexpr std::int32_t kMsgFriend = 1948;
constexpr std::int32_t kMsgFoe = 1949;
constexpr std::int32_t kMsgSwitchView = 2179;
constexpr std::int32_t kMsgCityNames = 2081;
constexpr std::int32_t kMsgAutoRotate = 209;
constexpr std::int32_t kMsgPlacesHere = 3338;
constexpr std::int32_t kMsgFirstWebMap = 3339;
constexpr std::int32_t kMsgSecondWebMap = 3340;
constexpr std::int32_t kMsgNewPlace = 3366;
constexpr std::int32_t kMsgFlatGlobe = 2379;
constexpr std::int32_t kMsgRoundGlobe = 3623;
// The tool bar's pictures.
constexpr unsigned kZoomInPicture = 5103;
constexpr unsigned kZoomOutPicture = 5095;
constexpr unsigned kOwnPositionPicture = 5096;
constexpr unsigned kShadowPicture = 5097;
constexpr unsigned kEmphasisPicture = 25290;
// The lobby's player events that move markers: a list reset, a player added, changed, gone.
constexpr std::int32_t kPlayerEventKind = 1024;
// A place the context menu asks about: this many degrees around the pointer.
constexpr double kPlacesBox = 0.2;
// The first web map's span and the second's zoom level.
constexpr double kWebMapSpan = 0.05;
constexpr int kWebMapLevel = 10;
// Weather corners 25 pixels inside the map's edges.
constexpr std::int32_t kWeatherInset = 25;
// The auto rotation's step to the west.
constexpr double kRotateDegrees = 0.1;

// This slot and the two below hold one callback each for all panes of the program. A
// function-local static is made on first use, so setting a callback early does not depend on the
// order in which globals are initialised. Until one is set the std::function is empty and calling
// it would throw, which is why the users test it first.
CurrentWorldMapWin::DocumentOpener& OpenerSlot() {
    static CurrentWorldMapWin::DocumentOpener opener;
    return opener;
}

CurrentWorldMapWin::NewPlaceDialog& NewPlaceSlot() {
    static CurrentWorldMapWin::NewPlaceDialog dialog;
    return dialog;
}

CurrentWorldMapWin::ActionRecorder& RecorderSlot() {
    static CurrentWorldMapWin::ActionRecorder recorder;
    return recorder;
}

// Keeps other lobby events from rebuilding the markers: only these five kinds pass, and OnAppEvent
// ignores the rest.
bool IsPlayerEvent(std::int32_t detail) {
    return detail == 8 || detail == 9 || detail == 10 || detail == 15 || detail == 16;
}

void AppendMapItem(RZPopupMenu& menu, unsigned long command, std::int32_t text,
                   plat::UINT flags = 0) {
    menu.AppendMenu(flags, static_cast<plat::UINT>(command), GetUiMessageText(text, true).GetStr());
}

// Builds the part of the address after the host. For latitude 50.1109 and longitude 8.6821 the
// result is "/maps?ll=50.1109,8.6821&spn=0.05,0.05": latitude first, four decimals, and the same
// span in both directions.
SString FormatFirstWebMapQuery(double latitude, double longitude) {
    char text[160];
    std::snprintf(text, sizeof text, "/maps?ll=%3.4f,%3.4f&spn=%2.2f,%2.2f", latitude, longitude,
                  kWebMapSpan, kWebMapSpan);
    return SString(text);
}

} // namespace

// The order of the calls matters. The map comes first, because the tool bar asks it which buttons
// it supports; the tool bar comes before the display settings, because SetShadow also changes the
// text of a button.
CurrentWorldMapWin::CurrentWorldMapWin(LobbyWin& lobby, const SString& title,
                                       ChessParams& settingsIn, const MapLayerSettings& layers)
    : InGridWindow(&lobby, title, 0), lobbyWindow(lobby), settings(settingsIn),
      alive(std::make_shared<std::atomic<bool>>(true)) {
    mode = settings.MapPresentationType;
    // Without the 3-D device library or the program's 3-D data folder the globe cannot be made.
    if (!IsDirect3DAvailable() || !HasThreeDFolder()) {
        // Both the setting and the mode change, so that the menu's view switch, which computes
        // from the setting, starts from the view really shown.
        settings.MapPresentationType = kFlatMode;
        mode = kFlatMode;
    }
    CreateMapView(layers);
    CreateToolBar();
    CreatePositionText();
    RefreshMarkers();
    ApplyDisplaySettings();
    autoRotateTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&CurrentWorldMapWin::OnAutoRotateTimer)));
    markerTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&CurrentWorldMapWin::OnMarkerTimer)));
}

// Takes the pane down while a worker may still be filling the map. The closing flag makes the
// worker leave its loop at the next marker, and clearing the shared alive token makes reports
// already queued for the UI thread do nothing when they run later.
CurrentWorldMapWin::~CurrentWorldMapWin() {
    closing = true;
    *alive = false;
    // The worker calls the map through this pane, so neither may go before the count is zero. The
    // wait is short, since the closing flag is already set.
    while (markerWorkers.load() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    autoRotateTimer.Stop();
    markerTimer.Stop();
    // The map goes explicitly, while the pane it has as parent and callback target is still whole.
    map.reset();
}

void CurrentWorldMapWin::SetDocumentOpener(DocumentOpener opener) {
    OpenerSlot() = std::move(opener);
}

void CurrentWorldMapWin::SetNewPlaceDialog(NewPlaceDialog dialog) {
    NewPlaceSlot() = std::move(dialog);
}

void CurrentWorldMapWin::SetActionRecorder(ActionRecorder recorder) {
    RecorderSlot() = std::move(recorder);
}

SString CurrentWorldMapWin::FirstWebMapAddress(const GeoPosition& position) const {
    return settings.WebMapAddress1 + FormatFirstWebMapQuery(position.latitude, position.longitude);
}

// The second service's form of the address, with a tilde between the coordinates and a zoom level
// instead of a span: 50.1109 and 8.6821 give "/default.aspx?cp=50.1109~8.6821&lvl=10&style=a&v=2".
SString CurrentWorldMapWin::SecondWebMapAddress(const GeoPosition& position) const {
    char query[160];
    std::snprintf(query, sizeof query, "/default.aspx?cp=%3.4f~%3.4f&lvl=%d&style=a&v=2",
                  position.latitude, position.longitude, kWebMapLevel);
    return settings.WebMapAddress2 + SString(query);
}

LobbyManager* CurrentWorldMapWin::Manager() const {
    return lobbyWindow.GetLobbyManager();
}

// The clock of the refresh limits, replaceable through tickClock. A 32-bit millisecond count wraps
// after about 49.7 days, so callers compare unsigned differences and not the times themselves.
std::uint32_t CurrentWorldMapWin::Now() const {
    return tickClock ? tickClock() : plat::GetTickCount();
}

// Tries the globe when it is chosen and falls back to the flat map, so the mode can differ
// afterwards from what it was on entry. Callers must read the mode and the map's kind after this
// call.
void CurrentWorldMapWin::CreateMapView(const MapLayerSettings& layers) {
    if (mode == kGlobeMode && !settings.DxGlobeCloseOk) {
        // The globe did not close properly last time: the 2D map this time.
        settings.DxGlobeCloseOk = true;
        // Setting the flag again above limits the fallback to this once: the user can choose the
        // globe later and it will be tried.
        settings.MapPresentationType = kFlatMode;
        mode = kFlatMode;
    }
    if (mode == kGlobeMode) {
        try {
            map = std::make_unique<MapWindowDX>(this, *this, settings);
        } catch (const std::exception&) {
            // The globe's device cannot be made: the 2D map, and the choice stored.
            settings.DxGlobeCloseOk = true;
            settings.MapPresentationType = kFlatMode;
            // Changing the mode here is what lets the flat branch below run after a failed globe;
            // without it the pane would be left with no map.
            mode = kFlatMode;
        }
    }
    if (mode == kFlatMode)
        map = std::make_unique<MapWindowGDI>(this, *this, layers);
    if (map)
        map->Show();
}

// Checks only the first media folder. The error_code form of is_directory reports a missing or
// unreadable path as false instead of throwing, which matters because the constructor calls this.
bool CurrentWorldMapWin::HasThreeDFolder() {
    const std::vector<std::filesystem::path>& folders = GetMediaFolders();
    std::error_code error;
    return !folders.empty() && std::filesystem::is_directory(folders.front(), error);
}

bool CurrentWorldMapWin::KeyInput(const KeyEvent& event) {
    return map && map->HandleKey(event);
}

// Adds buttons by the kind of map: zoom and own position for both, projection, shadow and emphasis
// for the flat map only. A map without tool buttons, or no map, leaves the pane without a bar, so
// other code must test GetToolBar.
void CurrentWorldMapWin::CreateToolBar() {
    if (!map || !map->HasToolButtons())
        return;
    auto* bar = new ToolBar(this, 0);
    CommandIds ids;
    const auto add = [&ids](unsigned long command, unsigned picture, std::int32_t text) {
        ids.Add(static_cast<unsigned>(command), GetPlainMessageText(text), Bitmap(picture),
                GetPlainMessageText(text));
    };
    add(kCmdZoomIn, kZoomInPicture, kMsgZoomIn);
    add(kCmdZoomOut, kZoomOutPicture, kMsgZoomOut);
    // The switch between the flat map and the globe from space (its text names the other).
    if (!map->IsGlobe())
        ids.Add(static_cast<unsigned>(kCmdProjection), GetPlainMessageText(kMsgFlatGlobe), Bitmap(),
                GetPlainMessageText(kMsgFlatGlobe));
    add(kCmdOwnPosition, kOwnPositionPicture, kMsgOwnPosition);
    if (!map->IsGlobe()) {
        add(kCmdShadow, kShadowPicture, kMsgShadowOff);
        add(kCmdEmphasis, kEmphasisPicture, kMsgEmphasis);
    }
    bar->AddCommandIds(ids);
    SetToolBar(bar);
}

void CurrentWorldMapWin::CreatePositionText() {
    positionText = new FixedText(this, 0);
    positionText->Show();
    SetRightPart(positionText);
}

// Brings the map in line with the stored settings, both after construction and when the lobby
// announces a change of the map kind. Only the flat map takes the settings object as a whole,
// hence the cast; the remaining switches go through the common interface.
void CurrentWorldMapWin::ApplyDisplaySettings() {
    if (!map)
        return;
    if (auto* flat = dynamic_cast<MapWindowGDI*>(map.get()))
        flat->TakeSettings(settings);
    map->SetShowCityNames(settings.ShowCityNames);
    SetShadow(settings.ShowShadow);
    map->SetShowSun(settings.ShowSun);
    map->SetShowMoon(settings.ShowMoon);
}

// Remembers the state even without a map, since the shadow command toggles from shadowOn and not
// from the map.
void CurrentWorldMapWin::SetShadow(bool on) {
    shadowOn = on;
    if (map)
        map->SetShowShadow(on);
    if (ToolBar* bar = GetToolBar())
        bar->ChangeButtonText(kCmdShadow, GetUiMessageText(on ? kMsgShadowOn : kMsgShadowOff));
}

// ---- Operations for the lobby ----

void CurrentWorldMapWin::ShowPlayerLocation(const GeoPosition& position) {
    if (map)
        map->ShowLocation(position, 16);
    // Drops a centring still waiting for the user's own place; otherwise the next layout or player
    // event would pull the view away from the player just shown.
    centreOnOwnPending = false;
}

void CurrentWorldMapWin::CentreOnOwnPosition() {
    LobbyManager* manager = Manager();
    if (map && manager && manager->GetLocalPlayer()) {
        map->ResetView(manager->GetLocalPlayer()->data.GetGeoPosition());
        if (GeoDataManager* geo = manager->GetGeoData())
            geo->RequestOwnWeather();
    }
    OnViewChanged();
    // Sets the waiting flag last, so a caller that wants the centring to count as done, as
    // ArrangeClient does, has to clear the flag after this call and not before.
    centreOnOwnPending = true;
}

// Tells whether centring makes sense yet. Before the log-on there may be no manager, no local
// player or no position, and each of these gives false.
bool CurrentWorldMapWin::HasOwnPosition() const {
    LobbyManager* manager = Manager();
    return manager && manager->GetLocalPlayer() &&
           manager->GetLocalPlayer()->data.GetGeoPosition().IsSet();
}

void CurrentWorldMapWin::OnTabSelected() {
    // Must be cleared before the layout, because ArrangeClient returns at once for a hidden pane.
    hidden = false;
    ArrangeClient();
}

void CurrentWorldMapWin::AttachAndShow() {
    if (!map)
        return;
    map->AttachToWindow(map.get());
    map->Show();
    // The globe's clouds: the server's weather picture.
    LobbyManager* manager = Manager();
    if (map->IsGlobe() && manager && manager->IsLoggedOn() && manager->GetGeoData())
        manager->GetGeoData()->GetPictures().RequestPicture();
}

// Only the globe has use for the picture. Data that cannot be decoded leaves no bitmap handle, and
// the clouds already shown then stay.
void CurrentWorldMapWin::ShowWeatherPicture(const std::vector<std::uint8_t>& jpeg) {
    if (!map || !map->IsGlobe() || jpeg.empty())
        return;
    Bitmap picture;
    picture.ConstructFromJPEGData(jpeg.data(), int(jpeg.size()));
    if (picture.GetHBitmap())
        SetCloudImage(picture);
}

// Forgets the last refresh first, so that the time limit does not hold back the markers of the
// reattached map.
void CurrentWorldMapWin::Reattach() {
    markersRefreshed = false;
    RefreshMarkers();
    AttachAndShow();
}

void CurrentWorldMapWin::ResetTrack() {
    if (map)
        map->ResetTrack();
}

void CurrentWorldMapWin::AddTrackPoint(const GeoPosition& position) {
    if (!map)
        return;
    map->AddTrackPoint(position);
    // The track is drawn over the cached map on every paint: the new segment shows with the
    // next one, without waiting for the markers.
    map->Invalidate();
    RefreshMarkers();
}

void CurrentWorldMapWin::BeginTraceRoute() {
    if (!map)
        return;
    map->ResetTrack();
    // The track is drawn over the cached map on every paint: the old route goes with the next.
    map->Invalidate();
}

void CurrentWorldMapWin::SetArcs(std::int32_t count, const std::int32_t* counts, const float* from,
                                 const float* to) {
    if (!map)
        return;
    map->SetArcs(count, counts, from, to);
    RefreshMarkers();
}

void CurrentWorldMapWin::SetCloudImage(const Bitmap& picture) {
    if (map)
        map->SetCloudImage(picture);
}

void CurrentWorldMapWin::ClearWeatherStations() {
    if (map)
        map->ClearWeatherStations();
}

void CurrentWorldMapWin::AddWeatherStation(const WeatherStation& station) {
    if (map)
        map->AddWeatherStation(station);
}

// Stations arrive one at a time without a redraw here; this single refresh shows them together. A
// hidden pane skips it.
void CurrentWorldMapWin::EndWeatherStations() {
    if (map && !hidden)
        map->Refresh();
}

// ---- The map's callbacks ----

void CurrentWorldMapWin::OnViewChanged() {
    if (!map)
        return;
    GeoPosition centre;
    map->GetCenter(centre);
    map->SetCenter(centre);
    UpdateWeatherRequest();
}

// Called as the pointer moves over the map. The position is kept as well as shown, since the
// search for nearby places is centred on it.
void CurrentWorldMapWin::ShowPointerPosition(const GeoPosition& position) {
    pointerPosition = position;
    if (positionText)
        positionText->SetText(position.FormatDegMinSec());
}

SString CurrentWorldMapWin::GetPositionText() const {
    return positionText ? positionText->GetText() : SString();
}

// Returns true once a menu was shown, even if the user dismissed it; a choice of 0 means that
// nothing was picked and no command runs.
bool CurrentWorldMapWin::ShowContextMenu(const GeoPosition& position, const Point& screenPoint) {
    std::unique_ptr<RZPopupMenu> menu = BuildContextMenu(position);
    if (!menu || menu->GetMenuItemCount() == 0)
        return false;
    // The map window does not route the chosen command back: it is run here.
    if (const plat::UINT chosen = menu->TrackForCommand(GetHWND(), screenPoint); chosen != 0)
        ProcessMenuCommand(chosen);
    return true;
}

// Builds the menu for the clicked spot and keeps what its commands will need later: the position
// for the web maps and the player under the pointer. The player is found by taking the map's tool
// tip as a name and looking it up in the lobby, so a tip that is no player's name adds no player
// entries.
std::unique_ptr<RZPopupMenu> CurrentWorldMapWin::BuildContextMenu(const GeoPosition& position) {
    menuPosition = position;
    auto menu = std::make_unique<RZPopupMenu>();
    AppendMapItem(*menu, kCmdZoomIn, kMsgZoomIn);
    AppendMapItem(*menu, kCmdZoomOut, kMsgZoomOut);
    if (mode == kFlatMode)
        AppendMapItem(*menu, kCmdCityNames, kMsgCityNames,
                      settings.ShowCityNames ? plat::MF_CHECKED : 0);
    AppendMapItem(*menu, kCmdAutoRotate, kMsgAutoRotate, autoRotate ? plat::MF_CHECKED : 0);
    AppendMapItem(*menu, kCmdPlacesHere, kMsgPlacesHere);
    LobbyManager* manager = Manager();
    SString name;
    if (map && map->GetToolTip(name) && manager) {
        menuPlayer = manager->FindPlayerByName(name);
        if (menuPlayer) {
            menu->AddSeparator();
            AppendMapItem(*menu, kCmdChallenge, kMsgChallenge);
            // A player of rank 0 can only be challenged. For the others, ratings and info are
            // greyed for a guest, matching the member test that ProcessMenuCommand makes for the
            // same commands.
            if (menuPlayer->GetMemberRank() != 0) {
                const plat::UINT guestFlags =
                    manager->IsGuest() ? plat::MF_DISABLED | plat::MF_GRAYED : 0;
                FriendsFoes& relations = manager->GetFriendsFoes();
                menu->AddSeparator();
                AppendMapItem(*menu, kCmdRatings, kMsgRatings, guestFlags);
                AppendMapItem(*menu, kCmdPlayerInfo, kMsgPlayerInfo, guestFlags);
                menu->AddSeparator();
                AppendMapItem(*menu, kCmdFriend, kMsgFriend,
                              relations.IsFriend(menuPlayer->GetName()) ? plat::MF_CHECKED : 0);
                AppendMapItem(*menu, kCmdFoe, kMsgFoe,
                              relations.IsFoe(menuPlayer->GetName()) ? plat::MF_CHECKED : 0);
            }
        }
    }
    menu->AddSeparator();
    plat::UINT switchFlags = mode == kGlobeMode ? plat::MF_CHECKED : 0;
    if (!CanSwitchView())
        switchFlags |= plat::MF_DISABLED | plat::MF_GRAYED;
    AppendMapItem(*menu, kCmdSwitchView, kMsgSwitchView, switchFlags);
    menu->AddSeparator();
    AppendMapItem(*menu, kCmdFirstWebMap, kMsgFirstWebMap);
    AppendMapItem(*menu, kCmdSecondWebMap, kMsgSecondWebMap);
    menu->AddSeparator();
    AppendMapItem(*menu, kCmdNewPlace, kMsgNewPlace);
    return menu;
}

// ---- Overrides ----

void CurrentWorldMapWin::ChangeBackgroundTexture(const Texture& texture) {
    InGridWindow::ChangeBackgroundTexture(texture);
    if (map)
        map->ChangeBackgroundTexture(texture);
}

bool CurrentWorldMapWin::MouseWheel(const MouseEvent& event) {
    if (!map)
        return true;
    if (event.GetWheelDelta() < 0)
        map->ZoomIn(true);
    else
        map->ZoomOut(true);
    return true;
}

// Runs a command from the tool bar or the context menu. A command of this pane returns true even
// when it could do nothing, for example without a manager or a chosen player, so the base class
// does not get it; unknown commands go there.
bool CurrentWorldMapWin::ProcessMenuCommand(unsigned long command) {
    // The longest text fits: 9 characters for the prefix, at most 20 digits for a 64-bit number
    // and the ending zero make 30.
    char trail[32];
    std::snprintf(trail, sizeof trail, "WorldMap_%lu", command);
    if (RecorderSlot())
        RecorderSlot()(SString(trail));
    LobbyManager* manager = Manager();
    const bool member = manager && !manager->IsGuest();
    switch (command) {
    case kCmdChallenge:
        if (manager && menuPlayer)
            manager->ChallengePlayer(menuPlayer);
        return true;
    case kCmdRatings:
        if (member && menuPlayer)
            manager->ShowPlayerRatings(menuPlayer->userId, SString());
        return true;
    case kCmdPlayerInfo:
        if (member && menuPlayer)
            manager->QueryPlayerById(menuPlayer->userId);
        return true;
    case kCmdFriend:
    case kCmdFoe:
        if (member)
            ToggleFriend(command == kCmdFoe);
        return true;
    case kCmdZoomIn:
    case kCmdZoomOut:
        UpdateWeatherRequest();
        if (map && command == kCmdZoomIn)
            map->ZoomIn(true);
        else if (map)
            map->ZoomOut(true);
        if (map)
            map->Refresh();
        centreOnOwnPending = false;
        return true;
    case kCmdOwnPosition:
        CentreOnOwnPosition();
        return true;
    case kCmdShadow:
        SetShadow(!shadowOn);
        return true;
    case kCmdSwitchView:
        // The subtraction swaps the values 0 and kGlobeMode. The mode of this pane stays as it is;
        // the lobby window is told to carry out the change.
        settings.MapPresentationType = kGlobeMode - settings.MapPresentationType;
        lobbyWindow.ToggleWorldMapKind();
        return true;
    case kCmdEmphasis:
        if (map)
            map->ToggleEmphasis();
        // Lifts the time limit, so the markers are made again at once in the new style, unless a
        // worker is still busy; then they follow when it ends.
        markersRefreshed = false;
        RefreshMarkers();
        return true;
    case kCmdProjection:
        // The server is told about the switch, and the map then changes locally without waiting
        // for an answer. projectionToggled mirrors the state for the button text alone.
        if (manager)
            manager->Send(SocketsMessage(kProjectionMessage, manager->GetOwnId(), 1), 0);
        if (map)
            map->ToggleProjection();
        projectionToggled = !projectionToggled;
        // The button names the view its next press gives.
        if (ToolBar* bar = GetToolBar())
            bar->ChangeButtonText(
                kCmdProjection,
                GetUiMessageText(projectionToggled ? kMsgRoundGlobe : kMsgFlatGlobe));
        return true;
    case kCmdCityNames:
        settings.ShowCityNames = !settings.ShowCityNames;
        if (map)
            map->SetShowCityNames(settings.ShowCityNames);
        return true;
    case kCmdAutoRotate:
        autoRotate = !autoRotate;
        if (autoRotate)
            autoRotateTimer.Start(kAutoRotateMs);
        else
            autoRotateTimer.Stop();
        return true;
    case kCmdPlacesHere:
        // Asks for the places in a box around the pointer's last position, not the menu's. With
        // the pointer at 50.0, 8.0 it runs from 49.8, 7.8 to 50.2, 8.2.
        if (manager)
            manager->SendGeoRequest(GeoPosition{pointerPosition.latitude - kPlacesBox,
                                                pointerPosition.longitude - kPlacesBox, 0},
                                    GeoPosition{pointerPosition.latitude + kPlacesBox,
                                                pointerPosition.longitude + kPlacesBox, 0});
        return true;
    case kCmdOwnAreaAndMap:
        if (manager)
            manager->RequestGeoData(0, 1);
        OpenDocument(FirstWebMapAddress(menuPosition));
        return true;
    case kCmdFirstWebMap:
        OpenDocument(FirstWebMapAddress(menuPosition));
        return true;
    case kCmdSecondWebMap:
        OpenDocument(SecondWebMapAddress(menuPosition));
        return true;
    case kCmdNewPlace:
        RequestNewPlace();
        return true;
    // These commands are accepted without any effect, so they do not reach the base class.
    case 1180:
    case 1182:
    case 1296:
        return true;
    default:
        return InGridWindow::ProcessMenuCommand(command);
    }
}

// Adds or removes the player of the last context menu, by the list he is on now: the same command
// does both. The limit on foes is reported only after an addition, and the marker is refreshed in
// each case because his standing may show in it.
void CurrentWorldMapWin::ToggleFriend(bool foe) {
    LobbyManager* manager = Manager();
    if (!manager || !menuPlayer)
        return;
    FriendsFoes& relations = manager->GetFriendsFoes();
    const SString name = menuPlayer->GetName();
    if (!foe) {
        if (relations.IsFriend(name))
            relations.RemoveFriend(name);
        else
            relations.AddFriend(name, -1);
    } else if (relations.IsFoe(name)) {
        relations.RemoveFoe(name);
    } else {
        relations.AddFoe(name, -1);
        manager->ReportFoeLimit();
    }
    manager->RefreshFriendMarker(menuPlayer->userId);
}

// Asks for a name and a position and sends them as a new place. A guest's entry, an empty name or
// an unset position is dropped silently.
void CurrentWorldMapWin::RequestNewPlace() {
    LobbyManager* manager = Manager();
    if (!manager || !NewPlaceSlot())
        return;
    SString name;
    GeoPosition position;
    if (!NewPlaceSlot()(name, position))
        return;
    if (manager->IsGuest() || newCityRequests >= kMaxNewPlaces || name.Len() == 0 ||
        !position.IsSet())
        return;
    manager->SendGeoRecord(GeoPlaceRecord(
        name, position,
        manager->GetLocalPlayer() ? manager->GetLocalPlayer()->GetName() : SString()));
    // Counts only places really sent, so a cancelled dialog does not use up any of the pane's
    // kMaxNewPlaces.
    ++newCityRequests;
}

// False when no opener is set or the opener itself reports failure.
bool CurrentWorldMapWin::OpenDocument(const SString& address) const {
    return OpenerSlot() && OpenerSlot()(address);
}

// Lays the map out in the client area and does the work that had to wait until the pane is seen.
// The map gets its size before it is centred, and markers are asked for after that.
void CurrentWorldMapWin::ArrangeClient() {
    if (!map)
        return;
    if (hidden)
        return;
    UpdateWeatherRequest();
    map->SetPosSizePixel(GetClientOrigin(), GetClientSize());
    map->Resize();
    // The lobby makes its panes before the log-on: the map is centred once the pane shows
    // and the own place is known.
    if (centreOnOwnPending && IsVisible() && HasOwnPosition()) {
        // The next line has to follow this call, which sets the waiting flag again; in the other
        // order each later layout would centre the map anew and undo the user's moves.
        CentreOnOwnPosition();
        centreOnOwnPending = false;
    }
    RefreshMarkers();
    AttachAndShow();
}

// Player events can bring the user's own position, so a waiting centring is tried first, whatever
// the event's detail. Marker refreshes are then limited in time, because a filling room sends many
// events in a row.
void CurrentWorldMapWin::OnAppEvent(AppEvent& event) {
    if (event.kind == kPlayerEventKind) {
        const auto* lobbyEvent = dynamic_cast<LobbyEvent*>(&event);
        if (lobbyEvent && centreOnOwnPending && IsVisible() && HasOwnPosition())
            ArrangeClient();
        if (lobbyEvent && IsPlayerEvent(lobbyEvent->lobbyKind) && !hidden) {
            const std::uint32_t now = Now();
            // The unsigned difference stays right across a wrap of the clock: from 0xFFFFFFF0 to
            // 0x10 it is 32. A difference of 0x80000000 or more is taken as a clock that went
            // back, and then the full limit is waited.
            const std::uint32_t since = now - lastEventRefresh;
            if (since > kEventRefreshMs && since < 0x80000000u) {
                lastEventRefresh = now;
                RefreshMarkers();
            } else if (!markerTimer.IsActive()) {
                // A change inside the limit comes when the limit ends: a list refilled just
                // after a refresh must not leave the map with the markers of the empty list.
                markerTimer.Start(since < 0x80000000u ? kEventRefreshMs - since : kEventRefreshMs);
            }
        }
        return;
    }
    if (event.kind == LobbyWin::kWorldMapKindEvent) {
        ApplyDisplaySettings();
        RefreshMarkers();
        return;
    }
    InGridWindow::OnAppEvent(event);
}

// ---- Markers, weather, rotation ----

void CurrentWorldMapWin::RefreshMarkers() {
    if (!map || !map->IsReady())
        return;
    const std::uint32_t now = Now();
    if (markersRefreshed && now - lastMarkerRefresh < kMarkerRefreshMs) {
        // A refresh asked for too soon comes when the limit ends: the players of the room
        // that arrive just after the pane was made are not left off the map.
        if (!markerTimer.IsActive())
            markerTimer.Start(kMarkerRefreshMs - (now - lastMarkerRefresh));
        return;
    }
    // While markers are being made, the refresh waits for them instead of being lost.
    if (markersPending) {
        refreshAfterMarkers = true;
        return;
    }
    markersRefreshed = true;
    lastMarkerRefresh = now;
    LobbyManager* manager = Manager();
    if (!manager || !manager->GetPlayerList())
        return;
    std::vector<GeoMarker> markers;
    const PlayerItemList& players = *manager->GetPlayerList();
    const FriendsFoes& relations = manager->GetFriendsFoes();
    for (std::int32_t row = 0; row < players.GetCount(); ++row) {
        const PlayerItem* player = players.GetItem(row);
        // Players in state 1 and those of rank 0 get no marker.
        if (!player || player->GetState() == 1 || player->GetMemberRank() == 0)
            continue;
        markers.emplace_back(player->data.GetGeoPosition(), player->GetName(),
                             player->GetMemberRank(), relations.IsFriend(player->GetName()));
    }
    // The worker gets its own list by move, so it does not read the player list or the friends
    // while the UI thread changes them.
    StartMarkerWorker(std::move(markers));
}

void CurrentWorldMapWin::StartMarkerWorker(std::vector<GeoMarker> markers) {
    // Counted before the thread exists, so a destructor that starts right after this still sees
    // the worker and waits for it.
    ++markerWorkers;
    markersPending = true;
    LobbyManager* manager = Manager();
    // The thread is detached, so the count is the only way to know that it has ended its work. It
    // holds its own share of the alive token, which therefore outlives the pane and can be tested
    // by a report that runs after the pane is gone.
    std::thread([this, manager, markers = std::move(markers), token = alive] {
        bool complete = false;
        try {
            map->ClearMarkers();
            for (const GeoMarker& marker : markers) {
                if (closing)
                    break;
                map->AddMarker(marker.position, marker.text, marker.value, marker.emphasised);
            }
            complete = !closing;
            // The sky is updated only after a full set of markers, not after one cut short by
            // closing.
            if (complete)
                map->UpdateSky();
        } catch (...) {
            complete = false;
        }
        // Also a making that failed reports, so that the markers are no longer waited for.
        if (manager)
            manager->PostToUiThread([this, token, complete](LobbyManager&) {
                if (*token)
                    OnMarkersMade(complete);
            });
        // The count falls last, after the map's final use and after the report is posted. Lowering
        // it earlier would let the destructor free the map under the worker.
        --markerWorkers;
    }).detach();
}

// Runs on the UI thread through the lobby manager. The pending flag is cleared before anything
// else, or the refresh started below would only queue itself again.
void CurrentWorldMapWin::OnMarkersMade(bool complete) {
    markersPending = false;
    if (complete && !hidden && map)
        map->Redraw();
    // The thread that made them has no more to do with the map: the next can start.
    if (std::exchange(refreshAfterMarkers, false))
        RefreshMarkers();
}

// Asks for the weather of the area in view, on the flat map only. A client area that is too small
// shows no stations, so those present are cleared.
void CurrentWorldMapWin::UpdateWeatherRequest() {
    if (mode != kFlatMode || !settings.ShowWeather || !map)
        return;
    const Size client = GetClientSize();
    if (client.Width() <= kSmallClient || client.Height() <= kSmallClient) {
        map->ClearWeatherStations();
        return;
    }
    GeoPosition lowerLeft;
    GeoPosition upperRight;
    // Screen rows count downwards, so the lower left corner takes the large y. In a client of 800
    // by 600 the corners are the pixels 25, 575 and 775, 25.
    map->ScreenToGeo(kWeatherInset, client.Height() - kWeatherInset, lowerLeft);
    map->ScreenToGeo(client.Width() - kWeatherInset, kWeatherInset, upperRight);
    LobbyManager* manager = Manager();
    GeoDataManager* geo = manager ? manager->GetGeoData() : nullptr;
    if (!geo)
        return;
    // The distance is the diagonal of the view. From kWideAreaKm upwards only the weather for the
    // user's own place is asked for, not that of the whole area.
    if (lowerLeft.DistanceKm(upperRight) >= kWideAreaKm)
        geo->RequestOwnWeather();
    else
        geo->RequestAreaWeather(lowerLeft, upperRight);
}

long CurrentWorldMapWin::OnMarkerTimer(void*) {
    // Makes the timer fire once. It must stop before the refresh, which starts it again only if it
    // is inactive; stopping afterwards would cancel a wait just begun.
    markerTimer.Stop();
    RefreshMarkers();
    return 0;
}

long CurrentWorldMapWin::OnAutoRotateTimer(void*) {
    AutoRotateStep();
    return 0;
}

// Moves the centre one step west and arms the timer for the next; at 0.1 degrees a step, a full
// turn takes 3600 steps. While the pane is hidden the map rests but the timer goes on, so the
// rotation resumes by itself when the pane is shown.
void CurrentWorldMapWin::AutoRotateStep() {
    if (!autoRotate) {
        autoRotateTimer.Stop();
        return;
    }
    if (!hidden && map) {
        GeoPosition centre;
        map->GetCenter(centre);
        centre.longitude -= kRotateDegrees;
        map->SetCenter(centre);
    }
    autoRotateTimer.Start(kAutoRotateMs);
}
