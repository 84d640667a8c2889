// A server-wide message between three real programs, each with a home of its own: once all
// three are logged on, the loopback server asks the staff member to write its message to all
// users (the mail record it sends after Tools › Admin › Message to All Users, which
// LobbyAdminPath walks); he writes it in the compose dialog and sends it, and the server hands
// it to every user. Each program, the writer's own too, says in its chat that new mail came, and
// its Inbox lists the message under its subject.
#include "desktop/tests/screentext.h"
#include "desktop/tests/servergametwoprograms.h"

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using servergame::Player;
using servergame::TwoProgramsTest;

// Where a lobby that is not looked at waits: mostly off the screen.
constexpr int kAsideX = 1560;
constexpr int kAsideY = 960;
// The lobby looked at, and its size.
constexpr int kLobbyWidth = 1200;
constexpr int kLobbyHeight = 900;
// The compose dialog's description: its size, its text field and its OK button.
constexpr int kComposeWidth = 300;
constexpr int kComposeHeight = 214;
constexpr std::pair<int, int> kComposeText{150, 120};
constexpr std::pair<int, int> kComposeOk{211, 201};
// The chat pane's Inbox tab, this far right of the pane's left edge and below its top, and
// the Subject column of the Inbox's first row.
constexpr int kInboxTabX = 114;
constexpr int kInboxTabY = 53;
constexpr int kFirstSubjectTop = 112;
constexpr int kSubjectWidth = 96;
constexpr int kRowHeight = 18;
constexpr const char* kSubject = "Server notice";

class ServerWideMessagePath : public TwoProgramsTest {
protected:
    ServerWideMessagePath() : thirdProgram(ARDENIX_PROGRAM) {
        white.name = "staff";
        black.name = "bob";
        carol.program = &thirdProgram;
        carol.name = "carol";
    }
    ~ServerWideMessagePath() override { thirdProgram.Stop(); }
    void SetUp() override {
        TwoProgramsTest::SetUp();
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        if (HasFailure() && !ServerSaid("\x01", std::chrono::seconds(2)))
            for (const std::string& line : said)
                std::cout << "server: " << line << "\n";
        std::cout << "[ figures  ] path took "
                  << std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " s\n";
    }
    std::vector<Player*> Everybody() { return {&white, &black, &carol}; }
    void PutAside(const Player& player) {
        desk.MoveWindow(player.lobby, kAsideX, kAsideY);
        desk.MoveWindow(player.portal, kAsideX, kAsideY);
    }
    // Brings the player's lobby into view, the others aside, and answers its chat pane.
    Rect LookAt(Player& player) {
        for (Player* other : Everybody())
            if (other != &player)
                PutAside(*other);
        desk.MoveWindow(player.lobby, 0, 0);
        desk.ResizeWindow(player.lobby, kLobbyWidth, kLobbyHeight);
        desk.WaitForRect(
            player.lobby, [](const Rect& rect) { return rect.x < 20 && rect.y < 40; }, kWait);
        Rect pane;
        Rect last;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                pane = lobbysession::FindChatPane(now, desk.WindowRect(player.lobby));
                const bool same = pane == last && !pane.Empty();
                last = pane;
                return same;
            },
            kWait);
        return pane;
    }
    // Waits until the area of the screen reads the words; the last reading otherwise.
    std::string ReadUntil(const std::function<Rect(const ScreenImage&)>& area,
                          const std::string& words) {
        std::string read;
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end) {
            const ScreenImage image = desk.Screen();
            read = ReadScreenText(image, area(image));
            if (HoldsWords(read, words))
                break;
        }
        return read;
    }

    DesktopProgram thirdProgram;
    Player carol;
    std::chrono::steady_clock::time_point started;
};

TEST_F(ServerWideMessagePath, TheStaffsMessageToAllUsersReachesEveryProgram) {
    StartServer({"--rooms", "--user", "staff:", "--user", "bob:", "--user", "carol:", "--staff",
                 "staff:10", "--then", "waitclients:3", "--then",
                 std::string("servermail:All:") + kSubject});
    for (Player* player : Everybody()) {
        ASSERT_NO_FATAL_FAILURE(LogOn(*player));
        PutAside(*player);
    }
    // The staff member's compose dialog: the message, OK.
    LookAt(white);
    const WindowId compose = WaitForOtherWindowOf(white, {white.portal, white.lobby});
    ASSERT_NE(compose, 0u) << desk.Shot("no-compose-dialog");
    // The dialog comes at the server's word, not the user's, so it need not take the keyboard
    // from the window the user works in: a click on its text gives it the keys.
    WaitForSettledWindow(compose);
    ClickDialogPlace(compose, kComposeText, kComposeWidth, kComposeHeight);
    ASSERT_TRUE(desk.WaitForActive(compose, kWait)) << desk.Shot("compose-inactive");
    desk.Type("The server restarts at noon");
    ClickDialogPlace(compose, kComposeOk, kComposeWidth, kComposeHeight);
    ASSERT_TRUE(desk.WaitForWindowGone(compose, kWait)) << desk.Shot("compose-stays");
    ASSERT_TRUE(ServerSaid("MAIL completed to=All")) << desk.Shot("message-not-sent");
    for (const char* name : {"staff", "bob", "carol"})
        ASSERT_TRUE(ServerSaid(std::string("SERVERWIDE to=") + name)) << name;
    // Every program says that mail came, and its Inbox lists the message.
    for (Player* player : Everybody()) {
        const Rect pane = LookAt(*player);
        const std::string chat =
            ReadUntil([&](const ScreenImage& image) { return ChatLines(image, pane); }, "mail");
        EXPECT_TRUE(HoldsWords(chat, "mail"))
            << player->name << ": " << chat << desk.Shot(player->name + "-no-mail-line");
        desk.Click(pane.x + kInboxTabX, pane.y + kInboxTabY);
        const Rect inbox{pane.x + 2, pane.y + kFirstSubjectTop, kSubjectWidth, kRowHeight};
        const std::string listed = ReadUntil([&](const ScreenImage&) { return inbox; }, kSubject);
        EXPECT_TRUE(HoldsWords(listed, kSubject))
            << player->name << ": " << listed << desk.Shot(player->name + "-not-in-inbox");
    }
}

} // namespace
} // namespace desktoptest
