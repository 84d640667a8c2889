/*
 * Connects the lobby's world map pane to the program by setting three callbacks on the pane's
 * class and giving the lobby's factory a maker for the pane. The callbacks belong to the class
 * rather than to one pane, and they are set before the maker is.
 */
#include "app/shell/frames/worldmappanemaker.h"

#include "app/dialogs/geo/cgeocoordinatesdia.h"
#include "app/looks/worldmap/shapefileloader.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/worldmap/currentworldmapwin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/command.h"
#include "app/shell/rzapp.h"

namespace {

// The chess settings the pane reads and writes; a set of its own without the program's.
ChessParams& WorldMapSettings() {
    if (ChessParams* chess = GetChessSettings())
        return *chess;
    // Being static, the fallback outlives the call, and all panes made without the program's
    // settings share it.
    static ChessParams fallback;
    return fallback;
}

} // namespace

void InstallWorldMapPaneMaker() {
    CurrentWorldMapWin::SetDocumentOpener(&RZApp::RunDocument);
    CurrentWorldMapWin::SetNewPlaceDialog([](SString& name, GeoPosition& position) {
        return RequestNewCity(nullptr, name, position);
    });
    CurrentWorldMapWin::SetActionRecorder(&Command::SetCurrentText);
    LobbyPaneFactory::SetMaker(
        LobbyPaneKind::WorldMap,
        [](LobbyWin& lobby, const SString& title) -> std::unique_ptr<Window> {
            // Looked up at each making, not at installation, so a pane gets the settings that
            // exist by then; pane and map layers use the same object.
            ChessParams& settings = WorldMapSettings();
            return std::make_unique<CurrentWorldMapWin>(lobby, title, settings,
                                                        MapLayerSettings::FromProgram(settings));
        });
}
