#pragma once
// LobbyPaneFactory: where the lobby window gets each of its panes from. Every pane kind has a
// maker, a function that builds the pane for a lobby window; the libraries of the panes plug
// their makers in at start-up. A kind without a maker gets an empty pane that shows its title,
// so the layout stands whichever panes the program carries.
#include "app/core/nations/geoposition.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class LobbyWin;
class WeatherStation;

enum class LobbyPaneKind {
    Chat,
    Rooms,
    Challenges,
    PlayerList,
    GameList,
    WorldMap,
    Tournament,
    InfoBrowser,
    Streaming,
    Encoder,
};
constexpr int kLobbyPaneKinds = 10;

// A pane of a kind the program does not carry yet: its title and nothing else.
class EmptyLobbyPane : public InGridWindow {
public:
    EmptyLobbyPane(Window* parent, LobbyPaneKind kind, const SString& title);
    void ArrangeClient() override {}
    LobbyPaneKind GetKind() const { return kind_; }

private:
    LobbyPaneKind kind_;
};

// What the lobby window and its link ask of the world map pane: the weather stations of a
// map request, a player's place shown, the hidden flag while another tab is in front.
class LobbyMapPane {
public:
    virtual ~LobbyMapPane() = default;
    virtual void ClearWeatherStations() = 0;
    virtual void AddWeatherStation(const WeatherStation& station) = 0;
    // The last station of an answer arrived: the map is drawn again.
    virtual void EndWeatherStations() = 0;
    virtual void ShowPlayerLocation(const GeoPosition& position) = 0;
    // The server's weather picture (JPEG bytes) for the globe's clouds.
    virtual void ShowWeatherPicture(const std::vector<std::uint8_t>& jpeg) = 0;
    virtual void SetHidden(bool on) = 0;
    // Its tab came to the front: the map is laid out for the pane's size.
    virtual void OnTabSelected() = 0;
    // A route trace began: the route drawn so far goes. Then each hop's place extends the
    // route drawn on the map.
    virtual void BeginTraceRoute() = 0;
    virtual void AddTraceHop(const GeoPosition& place) = 0;
    // Great-circle arcs from each of the count sources to its targets ((latitude, longitude)
    // pairs of singles).
    virtual void SetArcs(std::int32_t count, const std::int32_t* counts, const float* from,
                         const float* to) = 0;
};

class LobbyPaneFactory {
public:
    // Builds a pane of a kind for the lobby window with the title; may answer null (the Info
    // browser when no browser can be made).
    using Maker = std::function<std::unique_ptr<Window>(LobbyWin& lobby, const SString& title)>;

    // Installs the maker of a kind; an empty maker brings the empty pane back.
    static void SetMaker(LobbyPaneKind kind, Maker maker);
    static bool HasMaker(LobbyPaneKind kind);
    // The pane of the kind: the maker's, else the lobby's own streaming and encoder panes,
    // else an empty pane (the Info browser: none).
    static std::unique_ptr<Window> Make(LobbyPaneKind kind, LobbyWin& lobby, const SString& title);
};
