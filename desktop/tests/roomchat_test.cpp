// Room chat between three real programs, each with a home of its own, in the loopback server's
// Main Hall (a room that takes room lines): a line alice types to the room reaches bob's and
// carol's chat under her name, "alice (all): ...". Then the server logs everybody off and each
// name logs on again under an id another of them had before (the ids a new log-on hands out):
// each program's room list names the players as their records do now, its own row under its own
// name, and alice's next room line still reaches the others under her name.
#include "desktop/tests/servergametwoprograms.h"

#include <algorithm>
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
// The chat's input line, this far above the chat pane's bottom edge.
constexpr int kInputFromBottom = 44;
// The lobby's Players tab, from the window's corner.
constexpr int kPlayersTabX = 55;
constexpr int kPlayersTabY = 39;

class RoomChatPath : public TwoProgramsTest {
protected:
    RoomChatPath() : thirdProgram(ARDENIX_PROGRAM) {
        white.name = "alice";
        black.name = "bob";
        carol.program = &thirdProgram;
        carol.name = "carol";
    }
    ~RoomChatPath() override { thirdProgram.Stop(); }
    void SetUp() override {
        TwoProgramsTest::SetUp();
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        // What the server said after the last line the path waited for, too.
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
    // Logs the three on in turn, each lobby put aside once it stands.
    void LogOnEverybody() {
        for (Player* player : Everybody()) {
            ASSERT_NO_FATAL_FAILURE(LogOn(*player));
            ASSERT_TRUE(ServerSaid("ENTER 10")) << desk.Shot(player->name + "-not-in-the-hall");
            PutAside(*player);
        }
    }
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
    // Types the line into the player's chat and sends it.
    void Say(Player& player, const std::string& text) {
        const Rect pane = LookAt(player);
        ASSERT_FALSE(pane.Empty()) << desk.Shot(player.name + "-no-chat");
        desk.Click(pane.x + pane.width / 2, pane.Bottom() - kInputFromBottom);
        desk.Type(text);
        desk.Key("Return");
    }
    // The row of the player's lobby chat that holds the text, as a screen reader reads the
    // chat list, once it shows; the rows read last otherwise.
    std::string ChatLineWith(Player& player, const std::string& text) {
        LookAt(player);
        AccessibilityDriver& tree = Tree(*player.program);
        std::string read;
        WaitUntil([&] {
            read.clear();
            for (const Accessible& chat : tree.FindAll("list", "Chat"))
                for (const Accessible& row : tree.Children(chat)) {
                    if (row.name.find(text) != std::string::npos) {
                        read = row.name;
                        return true;
                    }
                    read += row.name + " | ";
                }
            return false;
        });
        return read;
    }
    // The names of the player's room list, as a screen reader reads the rows of his lobby's
    // Players page (the page's tab is the second of the tabs below the menu bar, left of the
    // chat pane): each row's first field, in the list's order, once they are the names.
    std::vector<std::string> RoomListOf(Player& player, std::vector<std::string> names) {
        LookAt(player);
        const Rect lobby = desk.WindowRect(player.lobby);
        desk.Click(lobby.x + kPlayersTabX, lobby.y + kPlayersTabY);
        std::sort(names.begin(), names.end());
        std::vector<std::string> read;
        WaitUntil([&] {
            read.clear();
            for (const std::string& row : RowsOfPage(Tree(*player.program), "Players"))
                read.push_back(row.substr(0, row.find(',')));
            std::vector<std::string> sorted = read;
            std::sort(sorted.begin(), sorted.end());
            return sorted == names;
        });
        return read;
    }
    // The room line reached the player under alice's name.
    void ExpectFromAlice(Player& player, const std::string& text) {
        const std::string line = ChatLineWith(player, text);
        EXPECT_EQ(line, "alice (all): " + text)
            << player.name << " read: " << line << desk.Shot(player.name + "-chat");
    }

    DesktopProgram thirdProgram;
    Player carol;
    std::chrono::steady_clock::time_point started;
};

TEST_F(RoomChatPath, ARoomLineReachesEveryProgramInTheRoomUnderItsSendersName) {
    StartServer({"--rooms", "--user", "alice:", "--user", "bob:", "--user", "carol:"});
    ASSERT_NO_FATAL_FAILURE(LogOnEverybody());
    ASSERT_NO_FATAL_FAILURE(Say(white, "hello room"));
    ASSERT_TRUE(ServerSaid("CHAT type=900 user=5001")) << desk.Shot("alice-line-not-sent");
    ExpectFromAlice(black, "hello room");
    ExpectFromAlice(carol, "hello room");
}

TEST_F(RoomChatPath, NamesFollowTheRecordsAfterANewLogOnHandsOutOtherIds) {
    StartServer({"--rooms", "--user", "alice:", "--user", "bob:", "--user", "carol:", "--then",
                 "rotate-ids:3:1"});
    ASSERT_NO_FATAL_FAILURE(LogOnEverybody());
    ASSERT_NO_FATAL_FAILURE(Say(white, "before"));
    ExpectFromAlice(black, "before");
    ASSERT_TRUE(ServerSaid("ROTATED")) << desk.Shot("ids-not-rotated");
    // Each logs on again (the keep-alive finds the lost connection) under another's old id, in
    // the order the three find the loss, and enters the hall.
    const std::size_t rotated = said.size();
    const auto back = [&] {
        const auto holds = [&](const std::string& prefix) {
            return std::count_if(
                said.begin() + static_cast<std::ptrdiff_t>(rotated), said.end(),
                [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        };
        return holds("ACCEPTED alice id=5002") == 1 && holds("ACCEPTED bob id=5003") == 1 &&
               holds("ACCEPTED carol id=5001") == 1 && holds("ENTER 10") == 3;
    };
    const auto end = std::chrono::steady_clock::now() + 3 * kWait;
    while (!back() && std::chrono::steady_clock::now() < end)
        ServerSaid("ENTER 10", std::chrono::seconds(1));
    ASSERT_TRUE(back()) << desk.Shot("not-back");
    ASSERT_NO_FATAL_FAILURE(Say(white, "after"));
    ASSERT_TRUE(ServerSaid("CHAT type=900 user=5002")) << desk.Shot("alice-line-not-sent");
    ExpectFromAlice(black, "after");
    ExpectFromAlice(carol, "after");
    // Carol's room list names each player once, herself among them.
    const std::vector<std::string> players = {"alice", "bob", "carol"};
    std::vector<std::string> names = RoomListOf(carol, players);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, players) << Tree(thirdProgram).Describe() << desk.Shot("carol-room-list");
}

} // namespace
} // namespace desktoptest
