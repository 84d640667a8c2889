#pragma once
// What the online window's paths on the chat share: the project's loopback playing server over
// TLS (started on a free port with a certificate of its own), the online settings that name it,
// its report lines, and the way from the portal's Online item through the log-on dialog to the
// online window laid out with its chat pane.
#include "desktop/harness/menulayout.h"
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
// A place inside the chat list, this far above the chat pane's bottom edge.
constexpr int kListFromBottom = 260;
// The strip at the window's right edge that holds the chat pane's emoticon button, and the
// corner of the chat pane around it.
constexpr int kButtonCorner = 60;
// The chat pane's bottom edge lies this far below the emoticon's lowest yellow row, its left
// edge this far left of the chat list's ground.
constexpr int kBelowEmoticon = 37;
constexpr int kLeftOfList = 5;
// The row of the chat list's ground, this far above the emoticon.
constexpr int kListAboveEmoticon = 75;
// The loopback server numbers its sessions from 5001.
constexpr std::int32_t kOwnSession = 5001;

// Pixels of the area in the emoticons' yellow.
int CountYellow(const ScreenImage& image, const Rect& area);
// Pixels of the area in a dark colour (text, the chat list's ground).
int CountDark(const ScreenImage& image, const Rect& area);
// The lobby's chat pane in the window, found by its emoticon button at the window's right edge
// and its list's ground: from the window's top to the chat's bottom; empty when it does not
// show.
Rect FindChatPane(const ScreenImage& image, const Rect& window);
// The chat pane's list of lines (its ground left of the scroll bar); empty when the chat pane
// does not show.
Rect FindChatList(const ScreenImage& image, const Rect& window);

// The lobby frame's menus, from the program's menu resource.
const MenuLayout& LobbyMenus();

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
    // the server's acceptance of the user and the chat pane laid out at its right.
    void OpenLobby();
    // The chat pane's part of the online window, as OpenLobby found it.
    Rect ChatPane() const { return chatPane; }

    plat::ChildProcess server;
    std::filesystem::path certificate;
    std::vector<std::string> said;
    int port = 0;
    WindowId portal = 0;
    WindowId lobby = 0;
    Rect chatPane;
};

} // namespace lobbysession
} // namespace desktoptest
