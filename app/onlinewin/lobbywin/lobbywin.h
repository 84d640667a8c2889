#pragma once
// LobbyWin: the one window of the online lobby. So far it is the parent of the lobby's panes:
// it holds the lobby manager of the frame (not owned) and writes what the panes ask of it (the
// world map's centring) into its record; the grid of panes, the tabs and the world map come
// with the lobby window proper.
#include "app/core/nations/geoposition.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "framework/window/window.h"

class LobbyManager;

class LobbyWin : public Window {
public:
    explicit LobbyWin(Window* parent);
    ~LobbyWin() override;

    // The lobby manager of the window's frame; none while offline.
    LobbyManager* GetLobbyManager() const { return manager_; }
    // The manager the frame made (not owned), or none once it is gone.
    virtual void SetLobbyManager(LobbyManager* manager) { manager_ = manager; }
    // Selects the world map and centres it on the position: recorded as
    // "SelectWorldMapAt <latitude> <longitude>" until the lobby has its world map.
    void SelectWorldMapAt(const GeoPosition& position);

    CallRecord record;

private:
    LobbyManager* manager_ = nullptr;
};
