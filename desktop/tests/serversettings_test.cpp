// A server entered where the program says: a fresh home has no server, so the portal's Online
// item says that none is set up and opens the online settings on their Servers page; the host
// and port typed there log on to the loopback server at once, and the settings file holds them
// for the next start, whose log-on dialog opens the same page with its Servers button. The
// certificate authorities' file is typed there too.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The fields of the Servers page, in thousandths of the settings dialog's width and height:
// the first host and its port.
constexpr std::pair<int, int> kFirstHost{780, 176};
constexpr std::pair<int, int> kFirstPort{880, 232};

class ServerSettingsPath : public LobbySessionTest {
protected:
    // The log-on name and the certificate authorities, as a user who trusts the server's
    // certificate has them; no server.
    void WriteNameAndTrustOnly() const {
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("GameServer"));
        config.WriteString(SString("ServerTrustFile"), SString(certificate.c_str()));
        config.ResetGroup(SString("General"));
        config.WriteCrypted(SString("LoginName"), SString("tester"));
        config.Save();
    }
    // The certificate authorities' file of the settings file.
    std::string StoredTrustFile() const {
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        SString file;
        if (config.OpenGroup(SString("GameServer")))
            config.ReadString(SString("ServerTrustFile"), file);
        return file.GetStr();
    }
    // The place of the dialog's client area at the thousandths.
    void ClickAt(WindowId dialog, std::pair<int, int> place) {
        const Rect area = desk.WindowRect(dialog);
        desk.Click(area.x + area.width * place.first / 1000,
                   area.y + area.height * place.second / 1000);
    }
    // Replaces the text of the field at the place.
    void TypeInto(WindowId dialog, std::pair<int, int> place, const std::string& text) {
        ClickAt(dialog, place);
        desk.Key("ctrl+a");
        desk.Key("BackSpace");
        desk.Type(text);
    }
    // The servers of the settings file, as "host:port" separated by blanks.
    std::string StoredServers() const {
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        std::string servers;
        std::int32_t count = 0;
        if (!config.OpenGroup(SString("GameServer")) ||
            !config.ReadInt(SString("ServerCount"), count))
            return servers;
        for (std::int32_t k = 1; k <= count; ++k) {
            SString host;
            std::int32_t port = 0;
            config.ReadString(SString("ServerHost") + SString(k), host);
            config.ReadInt(SString("ServerPort") + SString(k), port);
            servers += std::string(host.GetStr()) + ":" + std::to_string(port) + " ";
        }
        return servers;
    }
};

TEST_F(ServerSettingsPath, TheServerEnteredOnTheServersPageIsLoggedOnToAndKept) {
    StartServer({"--user", "tester:"});
    WriteNameAndTrustOnly();
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + lobbysession::kOnlineItemX, at.y + lobbysession::kOnlineItemY);

    // The program says that no server is set up and where to enter one.
    const WindowId message = WaitForOtherWindow({portal});
    ASSERT_NE(message, 0u) << desk.Shot("no-message");
    WaitForSettledWindow(message);
    desk.Shot("no-server-message", desk.SettledScreen(kWait, desk.WindowRect(message)));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("message-stays");

    // The online settings open on their Servers page.
    const WindowId settings = WaitForTitled("Settings");
    ASSERT_NE(settings, 0u) << desk.Shot("no-online-settings");
    WaitForSettledWindow(settings);
    TypeInto(settings, kFirstHost, "localhost");
    TypeInto(settings, kFirstPort, std::to_string(port));
    desk.Shot("servers-page", desk.SettledScreen(kWait, desk.WindowRect(settings)));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(settings, kWait)) << desk.Shot("settings-stay");
    EXPECT_TRUE(WaitUntil([&] {
        return StoredServers() == "localhost:" + std::to_string(port) + " ";
    })) << "stored: "
        << StoredServers();

    // The log-on follows with the server just entered.
    ASSERT_NO_FATAL_FAILURE(ConfirmLogOnDialog(portal));
    EXPECT_TRUE(ServerSaid("ACCEPTED tester")) << desk.Shot("no-log-on");
    lobby = WaitForTitled("Lobby");
    ASSERT_NE(lobby, 0u) << desk.Shot("no-lobby-window");
    desk.Shot("lobby", desk.SettledScreen(kWait, desk.WindowRect(lobby)));
}

// A server stored before is the one the next start logs on to, and the log-on dialog's Servers
// button opens the same page with it.
TEST_F(ServerSettingsPath, TheLogOnDialogOpensTheServersPage) {
    StartServer({"--user", "tester:"});
    WriteOnlineSettings("tester");
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + lobbysession::kOnlineItemX, at.y + lobbysession::kOnlineItemY);
    const WindowId logon = WaitForOtherWindow({portal});
    ASSERT_NE(logon, 0u) << desk.Shot("no-logon-dialog");
    WaitForSettledWindow(logon);
    // Servers... is the dialog's last button, below the others (its description is 232 by 136).
    ClickDialogPlace(logon, {62, 121}, 232, 136);
    const WindowId settings = WaitForTitled("Settings");
    ASSERT_NE(settings, 0u) << desk.Shot("no-online-settings");
    WaitForSettledWindow(settings);
    const ScreenImage page = desk.SettledScreen(kWait, desk.WindowRect(settings));
    desk.Shot("servers-page-from-logon", page);
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(settings, kWait)) << desk.Shot("settings-stay");
    WaitForSettledWindow(logon);
    // OK logs on (Return would press Servers... again, which has the keyboard since its click).
    ASSERT_TRUE(PressButton(logon, "OK"));
    ASSERT_TRUE(desk.WaitForWindowGone(logon, kWait)) << desk.Shot("logon-dialog-stays");
    EXPECT_TRUE(ServerSaid("ACCEPTED tester")) << desk.Shot("no-log-on");
}

// The certificate authorities' file typed on the Servers page: the settings name a file that
// other users may write, which the field shows; the user types a copy only he writes over it,
// and the log-on goes through with it, kept in the settings file.
TEST_F(ServerSettingsPath, TheTrustFileTypedOnTheServersPageIsUsedAndKept) {
    StartServer({"--user", "tester:"});
    WriteOnlineSettings("tester");
    // The stored file is open to other users' writing; a copy of it only its owner writes.
    const std::filesystem::path shared = certificate;
    const std::filesystem::path trusted = certificate.parent_path() / "trusted-authorities.pem";
    std::filesystem::copy_file(certificate, trusted);
    std::filesystem::permissions(shared, std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + lobbysession::kOnlineItemX, at.y + lobbysession::kOnlineItemY);
    const WindowId logon = WaitForOtherWindow({portal});
    ASSERT_NE(logon, 0u) << desk.Shot("no-logon-dialog");
    WaitForSettledWindow(logon);
    ClickDialogPlace(logon, {62, 121}, 232, 136);
    const WindowId settings = WaitForTitled("Settings");
    ASSERT_NE(settings, 0u) << desk.Shot("no-online-settings");
    WaitForSettledWindow(settings);

    // The field holds the stored path whole; the trusted file is typed over it.
    Accessible field;
    ASSERT_TRUE(WaitUntil([&] {
        for (const Accessible& text : Tree().FindAll("text", ".*"))
            if (Tree().Info(text).text == shared.string())
                field = text;
        return bool(field);
    })) << Tree().Describe()
        << desk.Shot("no-trust-field");
    ASSERT_TRUE(Tree().Focus(field));
    desk.Key("ctrl+a");
    desk.Key("BackSpace");
    desk.Type(trusted.string());
    ASSERT_TRUE(WaitUntil([&] { return Tree().Info(field).text == trusted.string(); }))
        << Tree().Info(field).text;
    desk.Shot("trust-typed", desk.SettledScreen(kWait, desk.WindowRect(settings)));
    ASSERT_TRUE(PressButton(settings, "OK"));
    ASSERT_TRUE(desk.WaitForWindowGone(settings, kWait)) << desk.Shot("settings-stay");
    EXPECT_TRUE(WaitUntil([&] { return StoredTrustFile() == trusted.string(); }))
        << "stored: " << StoredTrustFile();

    // The log-on goes through over the typed file.
    WaitForSettledWindow(logon);
    ASSERT_TRUE(PressButton(logon, "OK"));
    ASSERT_TRUE(desk.WaitForWindowGone(logon, kWait)) << desk.Shot("logon-dialog-stays");
    EXPECT_TRUE(ServerSaid("ACCEPTED tester")) << desk.Shot("no-log-on");
}

} // namespace
} // namespace desktoptest
