#include "app/onlinewin/lobbywin/lobbywin.h"

#include <cstdio>

LobbyWin::LobbyWin(Window* parent) : Window(parent, 0, 0) {}

LobbyWin::~LobbyWin() = default;

void LobbyWin::SelectWorldMapAt(const GeoPosition& position) {
    char text[64];
    std::snprintf(text, sizeof text, "SelectWorldMapAt %.4f %.4f", position.latitude,
                  position.longitude);
    record.Note(text);
}
