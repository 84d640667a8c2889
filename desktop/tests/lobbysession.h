#pragma once
// What the online window's paths on the chat share: the project's loopback playing server over
// TLS (started on a free port with a certificate of its own), the online settings that name it,
// its report lines, and the way from the portal's Online item through the log-on dialog to the
// online window laid out with its chat pane.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/process.h"

class RZConfig;

namespace desktoptest {
namespace lobbysession {

// The portal's Online item, from the client area's corner.
constexpr int kOnlineItemX = 160;
constexpr int kOnlineItemY = 376;
// The chat pane's width at the right of the online window's client area.
constexpr int kChatPaneWidth = 460;
// A place inside the chat list, this far above the window's bottom edge.
constexpr int kListFromBottom = 260;
// The corner of the window that holds the chat pane's emoticon button.
constexpr int kButtonCorner = 60;
// The loopback server numbers its sessions from 5001.
constexpr std::int32_t kOwnSession = 5001;

// Pixels of the area in the emoticons' yellow.
int CountYellow(const ScreenImage& image, const Rect& area);
// Pixels of the area in a dark colour (text, the chat list's ground).
int CountDark(const ScreenImage& image, const Rect& area);

class LobbySessionTest : public DesktopTest {
protected:
    ~LobbySessionTest() override;

    // Makes a certificate and starts the loopback server over TLS with the arguments.
    void StartServer(const std::vector<std::string>& arguments);
    // The server as the online settings' only server and the log-on name; the caller may add
    // keys of the group "GameServer".
    void WriteOnlineSettings(const char* user,
                             const std::function<void(RZConfig&)>& more = {}) const;
    // The server's report lines until one starts with the prefix (true) or the wait ends;
    // every line read is kept in said.
    bool ServerSaid(const std::string& prefix, std::chrono::milliseconds wait = kWait);
    // Clicks Online on the portal, confirms the log-on dialog and waits for the online window,
    // the server's acceptance of the user and the chat pane laid out at its bottom right.
    void OpenLobby();
    // The chat pane's part of the online window (its full height).
    Rect ChatPane() const;

    plat::ChildProcess server;
    std::filesystem::path certificate;
    std::vector<std::string> said;
    int port = 0;
    WindowId portal = 0;
    WindowId lobby = 0;
};

} // namespace lobbysession
} // namespace desktoptest
