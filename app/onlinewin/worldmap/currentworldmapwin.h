#pragma once
// CurrentWorldMapWin: the lobby's "Worldmap" pane. It holds the map window (the 2D map of
// MapWindowGDI, drawn as a flat map or a globe from space), puts the room's players on it as
// markers, shows the position under the pointer at the right of its tool row, offers the map,
// player and web-map commands in its context menu and its tool bar, and keeps the lobby's
// weather request in step with the part of the Earth in view.
//
// The markers are filled on a worker thread (at most one at a time, at most every 5 seconds,
// every 20 seconds for the lobby's player events); the redraw after it runs on the
// user-interface thread through the lobby manager.
#include "app/core/nations/geoposition.h"
#include "app/online/connection/messagekind.h"
#include "app/onlinewin/lobbywin/lobbypanefactory.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/toolkit/worldmap/mapwindow.h"
#include "framework/window/timer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ChessParams;
class FixedText;
class LobbyManager;
class LobbyWin;
class PlayerItem;
class RZPopupMenu;

class CurrentWorldMapWin : public InGridWindow, public MapWindowOwner, public LobbyMapPane {
public:
    // The pane's commands (menu and tool bar).
    enum Command : unsigned long {
        kCmdChallenge = 1008,
        kCmdRatings = 1021,
        kCmdPlayerInfo = 1023,
        kCmdFriend = 1035,
        kCmdFoe = 1036,
        kCmdZoomIn = 1175,
        kCmdZoomOut = 1176,
        kCmdOwnPosition = 1178,
        kCmdShadow = 1179,
        kCmdSwitchView = 1181,
        kCmdEmphasis = 1183,
        kCmdProjection = 1184,
        kCmdCityNames = 1188,
        kCmdAutoRotate = 1189,
        kCmdPlacesHere = 1190,
        kCmdOwnAreaAndMap = 1191,
        kCmdFirstWebMap = 1192,
        kCmdSecondWebMap = 1193,
        kCmdNewPlace = 1194,
    };
    // Map modes of "MapPresentationType".
    static constexpr std::int32_t kFlatMode = 0;
    static constexpr std::int32_t kGlobeMode = 1;
    // Markers are rebuilt at most this often, and for the lobby's player events less often.
    static constexpr std::uint32_t kMarkerRefreshMs = 5000;
    static constexpr std::uint32_t kEventRefreshMs = 20000;
    static constexpr unsigned long kAutoRotateMs = 100;
    // A visible area at least this wide asks for the weather around the own place instead.
    static constexpr double kWideAreaKm = 600;
    // A pane client of at most this size shows no weather.
    static constexpr std::int32_t kSmallClient = 50;
    // New-place requests one pane sends at most.
    static constexpr std::int32_t kMaxNewPlaces = 2;
    // The server message that tells of a switched projection.
    static constexpr std::uint16_t kProjectionMessage = Wire(MessageType::MapProjectionToggle);

    // Opens a document or address with the desktop's opener; the program installs its own.
    using DocumentOpener = std::function<bool(const SString&)>;
    // Runs the new-place dialog on a name and a position; true on OK.
    using NewPlaceDialog = std::function<bool(SString& name, GeoPosition& position)>;
    // Leaves a command's text ("WorldMap_1189") in the program's action trail.
    using ActionRecorder = std::function<void(const SString&)>;

    // The pane for the lobby window with the program's chess settings (not owned), its map
    // drawn from the layers; the mode comes from "MapPresentationType".
    CurrentWorldMapWin(LobbyWin& lobby, const SString& title, ChessParams& settings,
                       const MapLayerSettings& layers);
    ~CurrentWorldMapWin() override;

    static void SetDocumentOpener(DocumentOpener opener);
    static void SetNewPlaceDialog(NewPlaceDialog dialog);
    static void SetActionRecorder(ActionRecorder recorder);
    // The addresses of the two web maps, with their query added here ("WebMapAddress1",
    // "WebMapAddress2" in the settings; neutral defaults).
    SString FirstWebMapAddress(const GeoPosition& position) const;
    SString SecondWebMapAddress(const GeoPosition& position) const;

    // ---- Operations for the lobby ----
    std::int32_t GetMode() const { return mode; }
    MapWindow* GetMap() const { return map.get(); }
    void ShowPlayerLocation(const GeoPosition& position) override;
    void CentreOnOwnPosition();
    void AttachAndShow();
    // The map attached and shown again, its markers rebuilt.
    void Reattach();
    void ResetTrack();
    void AddTrackPoint(const GeoPosition& position);
    // The route trace's track: cleared and drawn again, and one hop more.
    void BeginTraceRoute() override;
    void AddTraceHop(const GeoPosition& place) override { AddTrackPoint(place); }
    void SetArcs(std::int32_t count, const std::int32_t* counts, const float* from,
                 const float* to) override;
    void SetCloudImage(const Bitmap& picture);
    void ShowWeatherPicture(const std::vector<std::uint8_t>& jpeg) override;
    void ClearWeatherStations() override;
    void AddWeatherStation(const WeatherStation& station) override;
    void EndWeatherStations() override;
    void SetHidden(bool on) override { hidden = on; }
    void OnTabSelected() override;
    bool IsHidden() const { return hidden; }

    // ---- The map's callbacks ----
    void OnViewChanged() override;
    void ShowPointerPosition(const GeoPosition& position) override;
    bool ShowContextMenu(const GeoPosition& position, const Point& screenPoint) override;
    bool IsPaneShown() const override { return !hidden && IsVisible(); }
    // The context menu for the position (menuPosition and menuPlayer set by it).
    std::unique_ptr<RZPopupMenu> BuildContextMenu(const GeoPosition& position);
    bool CanSwitchView() const { return map && map->CanReplaceView(); }

    // ---- Overrides ----
    void ChangeBackgroundTexture(const Texture& texture) override;
    bool MouseWheel(const MouseEvent& event) override;
    // Keys go to the map (the globe's camera keys).
    bool KeyInput(const KeyEvent& event) override;
    bool ProcessMenuCommand(unsigned long command) override;
    void ArrangeClient() override;
    Size GetRightPartSize() override { return Size(kPositionTextWidth, 20); }
    void OnAppEvent(AppEvent& event) override;

    // Rebuilds the markers from the room's players (see the class comment).
    void RefreshMarkers();
    // Keeps the weather request in step with the visible area (flat map and "ShowWeather").
    void UpdateWeatherRequest();
    // One step of the auto rotation: 0.1 degree west.
    void AutoRotateStep();
    // Whether a marker worker runs or its redraw is still to come.
    bool IsFillingMarkers() const { return markersPending; }
    long OnAutoRotateTimer(void*);
    long OnMarkerTimer(void*);
    // Whether a refresh refused by the time limit waits for its end.
    bool IsMarkerRefreshWaiting() const { return markerTimer.IsActive(); }

    const GeoPosition& GetPointerPosition() const { return pointerPosition; }
    SString GetPositionText() const;
    bool IsShadowOn() const { return shadowOn; }
    bool IsAutoRotating() const { return autoRotate; }
    std::int32_t GetNewPlaceRequests() const { return newCityRequests; }
    const PlayerItem* GetMenuPlayer() const { return menuPlayer; }
    // The clock of the refresh limits (tick milliseconds); tests install their own.
    void SetTickClock(std::function<std::uint32_t()> clock) { tickClock = std::move(clock); }

private:
    static constexpr int kPositionTextWidth = 180;

    LobbyManager* Manager() const;
    bool HasOwnPosition() const;
    // Whether the program's 3-D data folder, where the globe's pictures lie, exists.
    static bool HasThreeDFolder();
    void CreateMapView(const MapLayerSettings& layers);
    void CreateToolBar();
    void CreatePositionText();
    void ApplyDisplaySettings();
    void SetShadow(bool on);
    void ToggleFriend(bool foe);
    void RequestNewPlace();
    bool OpenDocument(const SString& address) const;
    void StartMarkerWorker(std::vector<GeoMarker> markers);
    void OnMarkersMade(bool complete);
    std::uint32_t Now() const;

    LobbyWin& lobbyWindow;
    ChessParams& settings;
    std::unique_ptr<MapWindow> map;
    bool centreOnOwnPending = true;
    bool hidden = false;
    PlayerItem* menuPlayer = nullptr;
    bool shadowOn = false;
    bool autoRotate = false;
    Timer autoRotateTimer;
    Timer markerTimer;
    std::int32_t mode = kFlatMode;
    GeoPosition pointerPosition;
    GeoPosition menuPosition;
    std::int32_t newCityRequests = 0;
    FixedText* positionText = nullptr;
    bool projectionToggled = false;
    std::atomic<bool> closing{false};
    std::atomic<int> markerWorkers{0};
    bool markersPending = false;
    // A refresh was asked for while the markers were being made: it comes when they are.
    bool refreshAfterMarkers = false;
    std::uint32_t lastMarkerRefresh = 0;
    bool markersRefreshed = false;
    std::uint32_t lastEventRefresh = 0;
    std::function<std::uint32_t()> tickClock;
    // Shared with the posted redraws: false once the pane is gone.
    std::shared_ptr<std::atomic<bool>> alive;
};
